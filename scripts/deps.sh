# Sourced by the scripts: installs what a fresh Debian machine lacks, or says
# exactly what to install.
tev_require_packages() {
  local missing=()
  command -v cmake >/dev/null || missing+=(cmake)
  command -v g++ >/dev/null || missing+=(g++)
  command -v ninja >/dev/null || missing+=(ninja-build)
  [ -e /usr/include/ncursesw/curses.h ] || [ -e /usr/include/curses.h ] || missing+=(libncurses-dev)
  [ -e /usr/include/md5.h ] || missing+=(libmd-dev)
  [ -e /usr/include/nlohmann/json.hpp ] || missing+=(nlohmann-json3-dev)
  # The test-support library, which the fuzz targets link too, is built on
  # GoogleTest.
  if [ "${1:-}" = test ] || [ "${1:-}" = fuzz ]; then
    [ -e /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
  fi
  if [ "${1:-}" = test ]; then
    command -v tmux >/dev/null || missing+=(tmux)
    command -v groff >/dev/null || missing+=(groff-base)
    # Kills at chosen system calls, for the tests of interrupted jobs.
    command -v strace >/dev/null || missing+=(strace)
  fi
  # The fuzzer's runtime comes with Debian's clang.
  if [ "${1:-}" = test ] || [ "${1:-}" = fuzz ]; then
    command -v clang++ >/dev/null || missing+=(clang)
  fi
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "TEV needs these Debian packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
}
