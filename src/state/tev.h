#pragma once
// The whole state of one run of the program. Tests make a fresh one for each
// case; nothing lives in hidden statics.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/line_output.h"
#include "state/bbs_tables.h"
#include "state/paths.h"
#include "state/ui.h"
#include "userfile/record_buffer.h"
#include "userfile/user_file.h"

namespace tev {

inline constexpr char kVersionText[] = "v1.00  ";  // always 7 characters

// The console, screen, configuration and palette are the Ui part, which is
// all that the toolkit reads.
struct Tev : Ui {
  Tev(Console& console_in, Files& files_in, LineOutput& out_in)
      : Ui(console_in), files(files_in), out(out_in) {}

  Files& files;
  LineOutput& out;

  Paths paths;
  BbsTables bbs;
  RecordBuffer rec;

  // Interactive state.
  bool CommandsDimmed = false;
  // Restore mode: the records of the purged-users file tagged for moving
  // back, and the user file's physical record to return to.
  std::int32_t TagCount = 0;
  std::int32_t RestoreReturnRecord = 0;
  std::string SearchText;
  int SearchField = 0;
  // What start-up has to tell the operator once the screen is drawn (the
  // recovery of an interrupted job), one line each.
  std::vector<std::string> StartNote;

  // The file the record buffer works on: the user file, or the purged-users
  // file in restore mode, whose users are not on-line.
  UserFileNames CurrentFile() const {
    if (rec.RestoreMode) return {PurgedUsersPath(paths), paths.UserFileBase};
    return {paths.UserFilePath, paths.UserFileBase, bbs.SystemPath};
  }
};

}  // namespace tev
