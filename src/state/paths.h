#pragma once
// The file names found at start-up (DOS names, as the BBS wrote them).
#include <string>

#include "platform/dos_names.h"

namespace tev {

struct Paths {
  std::string PrmPath;
  std::string ConfigPath;
  std::string HelpPath;
  // The help text installed with the program (a host path), used when the
  // BBS has none of its own; empty for none.
  std::string InstalledHelpPath;
  std::string UserFileBase;
  std::string UserFilePath;
  std::string TagDataPath;
  std::string AreaDataPath;
};

// The purged-users file beside the user file: the records the purge took
// out, back to back without a header, each an image of the user file's
// layout (460 bytes for the DOS layout, 468 for the Linux one).
inline std::string PurgedUsersPath(const Paths& paths) {
  return CompanionName(paths.UserFileBase, ".PRG");
}

}  // namespace tev
