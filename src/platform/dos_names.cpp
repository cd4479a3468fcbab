/*
 * Turns DOS names into host paths in two steps: a name is split into a root folder and a rest,
 * then both are walked component by component, taking a directory entry of another case where the
 * exact spelling is missing. Relative names start from the stored current directory, which a
 * successful change of folder replaces for later lookups. Wildcard matching and companion names
 * work on the strings alone and never touch the disk.
 */
#include "platform/dos_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace tev {
namespace {

bool PathExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts keep bytes above 127 from reaching toupper as negative values, for which it is
    // undefined.
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// The entry of a directory whose name equals the component in any case.
std::optional<std::string> FindIgnoringCase(const std::string& directory,
                                            const std::string& component) {
  // HostPath builds paths without a trailing slash, so the root folder arrives here as an empty
  // string.
  DIR* dir = ::opendir(directory.empty() ? "/" : directory.c_str());
  if (!dir) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (SameIgnoringCase(name, component)) {
      // Of several entries that differ only in case, the first one readdir yields wins.
      found = name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '/') {
      // Empty parts are dropped, so leading, doubled and trailing slashes make no difference.
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

}  // namespace

Environment ProcessEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  };
}

DosNames::DosNames(Environment environment, std::string current_directory)
    : environment_(std::move(environment)), current_directory_(std::move(current_directory)) {}

bool DosNames::ChangeDirectory(const std::string& dos_name) {
  const std::string path = HostPath(dos_name);
  struct stat st;
  if (path.empty()) {
    // No system call has failed at this point, so errno is set by hand.
    errno = ENOENT;  // a drive without a folder
    return false;
  }
  if (::stat(path.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  // Assigned only after the checks, so a failed change leaves relative names where they were.
  current_directory_ = path;
  return true;
}

bool DosNames::IsAbsolute(const std::string& name) {
  if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':')
    return true;
  return !name.empty() && (name[0] == '/' || name[0] == '\\');
}

DosNames::Rooted DosNames::Root(const std::string& dos_name) const {
  std::string name = dos_name;
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') {
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    auto root = environment_(std::string("TEV_DRIVE_") + letter);
    // An unset and an empty variable both mean no mapping; the empty root makes HostPath return an
    // empty path.
    if (!root || root->empty()) return {};
    return {*root, name.substr(2)};
  }
  if (!name.empty() && name[0] == '/') return {"/", name};
  return {"/", current_directory_ + "/" + name};
}

std::string DosNames::HostPath(const std::string& dos_name) const {
  const Rooted rooted = Root(dos_name);
  if (rooted.root.empty()) return {};
  std::string path;
  // Cleared at the first component without a matching entry: nothing can exist below it, so later
  // components are appended as spelled, without searching directories.
  bool matching = true;
  // ".." never climbs above the drive's folder, as "C:\.." is "C:\" on DOS.
  std::size_t floor = 0;
  auto walk = [&](const std::string& part) {
    for (const std::string& component : Components(part)) {
      if (component == ".") continue;
      if (component == "..") {
        auto slash = path.rfind('/');
        // With a drive folder of /bbs, floor is 4: /bbs/files is cut to /bbs, and a further ".."
        // leaves /bbs.
        path = slash == std::string::npos || slash < floor ? path.substr(0, floor)
                                                           : path.substr(0, slash);
        continue;
      }
      std::string candidate = path + "/" + component;
      if (matching && !PathExists(candidate)) {
        if (auto found = FindIgnoringCase(path, component)) {
          candidate = path + "/" + *found;
        } else {
          matching = false;
        }
      }
      path = candidate;
    }
  };
  walk(rooted.root);
  // During the first walk floor is 0, so a ".." inside the root folder's own path is resolved;
  // from here on the root is the limit.
  floor = path.size();
  walk(rooted.rest);
  return path.empty() ? "/" : path;
}

bool MatchesWildcard(const std::string& pattern, const std::string& name) {
  // star is the place of the last * and resume the end of what it has swallowed. On a mismatch it
  // swallows one character more and matching restarts behind it: for *.BAK on A.B.BAK it grows
  // until it covers A.B.
  std::size_t p = 0, n = 0, star = std::string::npos, resume = 0;
  auto same = [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) ==
           std::toupper(static_cast<unsigned char>(b));
  };
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Whatever is left besides trailing stars needs characters that the name no longer has.
  return p == pattern.size();
}

std::string CompanionName(std::string_view base, std::string_view extension) {
  const std::size_t cut = base.find_last_of("\\/:");
  const std::string_view last = cut == std::string_view::npos ? base : base.substr(cut + 1);
  // At least one small letter and no capital: user with .BAK gives user.bak, but User gives
  // User.BAK.
  const bool lower =
      std::any_of(last.begin(), last.end(), [](char c) { return c >= 'a' && c <= 'z'; }) &&
      std::none_of(last.begin(), last.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  std::string name(base);
  for (const char c : extension) {
    name += lower && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return name;
}

}  // namespace tev
