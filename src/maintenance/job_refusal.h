#pragma once
// Why a job that replaces the user file will not start: the file is not
// there, or a BBS node is on line (its ACTIVExx.BBS in the system folder)
// and would go on writing the old file.
#include "state/tev.h"

namespace tev {

enum class Refusal { kNone, kNoUserFile, kBbsActive };

inline Refusal CheckUserFileJob(const Tev& tev) {
  if (!tev.files.Exists(tev.paths.UserFilePath)) return Refusal::kNoUserFile;
  if (tev.files.AnyMatches(tev.bbs.SystemPath + "ACTIVE*.BBS")) return Refusal::kBbsActive;
  return Refusal::kNone;
}

}  // namespace tev
