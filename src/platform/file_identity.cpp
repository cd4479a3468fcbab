/*
 * Reads a file's identity and length by name or by open descriptor, finds where symbolic links
 * lead, and splits host paths at their last slash.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <memory>

namespace tev {
namespace {

std::optional<FileIdentity> IdentityOf(const struct stat& st) {
  // Folders, pipes and devices are turned away here for both lookups below.
  if (!S_ISREG(st.st_mode)) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                      static_cast<std::uint64_t>(st.st_size)};
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::string& host_path) {
  struct stat st;
  if (::stat(host_path.c_str(), &st) != 0) return std::nullopt;
  return IdentityOf(st);
}

std::optional<FileIdentity> IdentityOf(int descriptor) {
  struct stat st;
  if (::fstat(descriptor, &st) != 0) return std::nullopt;
  return IdentityOf(st);
}

std::string LinkTarget(const std::string& host_path) {
  struct stat st;
  // lstat looks at the link itself, so a path that is no link comes back as given, without
  // realpath rewriting its folders.
  if (::lstat(host_path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return host_path;
  const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(host_path.c_str(), nullptr),
                                                             &std::free);
  // realpath fails on a link that leads nowhere, and then the link's own path is kept.
  return resolved ? std::string(resolved.get()) : host_path;
}

std::string FolderOf(const std::string& host_path) {
  const auto slash = host_path.rfind('/');
  if (slash == std::string::npos) return ".";
  // /USER.BBS lies in the root, where cutting at 0 would leave an empty name.
  return slash == 0 ? "/" : host_path.substr(0, slash);
}

std::string LastComponent(const std::string& host_path) {
  const auto slash = host_path.rfind('/');
  return slash == std::string::npos ? host_path : host_path.substr(slash + 1);
}

}  // namespace tev
