#pragma once
// DOS file names on the host: backslashes are separators, a drive letter X:
// maps to the folder named by the variable TEV_DRIVE_X, and every component
// is looked up without regard to case when the exact name does not exist, so
// that a BBS tree written under DOS works as it stands.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tev {

using Environment = std::function<std::optional<std::string>(const std::string&)>;

// The process environment.
Environment ProcessEnvironment();

class DosNames {
 public:
  // Relative names are taken relative to current_directory (a host path).
  DosNames(Environment environment, std::string current_directory);

  // The host path of a DOS name; empty when its drive has no mapping. The
  // last component keeps its spelling when no file matches it, so new files
  // get the name the program gave them.
  std::string HostPath(const std::string& dos_name) const;

  // Takes relative names from the folder from now on, as a change of the
  // current folder does (a relative name of it is taken from the folder
  // before); false, with errno saying why, when the name is no folder.
  bool ChangeDirectory(const std::string& dos_name);

  static bool IsAbsolute(const std::string& dos_name);
  const std::string& CurrentDirectory() const { return current_directory_; }
  const Environment& environment() const { return environment_; }

 private:
  // The host folder a name cannot climb above ("/", or the folder of its
  // drive) and the rest of the name.
  struct Rooted {
    std::string root;  // empty when the drive has no mapping
    std::string rest;
  };
  Rooted Root(const std::string& dos_name) const;

  Environment environment_;
  std::string current_directory_;
};

// The name of a file beside the user file: its base and an extension such
// as ".BAK", the extension in lower case when the base's last component is
// written in lower case (a tree the BBS's Linux build wrote), so that new
// files take the case of the files around them.
std::string CompanionName(std::string_view base, std::string_view extension);

// Case-insensitive match of a name against a DOS pattern with * and ?.
bool MatchesWildcard(const std::string& pattern, const std::string& name);

}  // namespace tev
