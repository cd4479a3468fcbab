#pragma once
// The ways the program ends. Every layer may end it, so this sits at the
// bottom: the failure exit and the ends with a message unwind to the entry
// point, which restores the terminal, prints and returns the errorlevel.
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tev {

// The numbers reported by the failure exit ("error code = D" + three digits).
// One table, so that a number is never used twice.
enum class Failure : int {
  kTooManyArguments = 1,
  kDescriptionSwitchWithoutBlank = 2,
  kParameterFileRead = 10,
  kHeapOffsetBeyondFile = 11,
  kHeapStringUnterminated = 12,
  kAccessFileRead = 20,
  kTooManyAccessClasses = 21,
  kAccessFileTruncated = 22,
  kCompressionConfigRead = 25,
  kUserFileOpen = 30,
  kUserFileRead = 31,
  kUserFileWrite = 32,
  kUserFileEmpty = 33,
  kUserFileUnknownLayout = 34,
  kUserIndexDelete = 37,
  kDescriptionFileRead = 38,
  kConfigRead = 40,
  kConfigWrite = 41,
  kHelpFileRead = 50,
  kLastUserFileRead = 60,
  kLastUserFileWrite = 61,
  kDescriptionSourceRead = 62,
  kReplacementCreate = 70,  // a whole-file rewrite: the new file beside the old one
  kReplacementWrite = 71,
  kReplacementBackup = 72,
  kReplacementRename = 73,
  kExportWrite = 74,
  kPurgedUsersWrite = 75,  // the purged-users file could not take the purged records
  kPurgeLeavesNoUser = 76,
  kJobRecord = 77,  // the job record could not be written, or another TEV runs a job
  kPurgedUsersLayout = 78,  // the purged-users file's records are of neither layout
  kTerminal = 90,
  kUnexpected = 99,
};

// The failure and, where known, what failed in words: the file (or the
// terminal) and the system's reason, printed above the error code.
struct FailureExit {
  Failure failure;
  std::string what;
};

[[noreturn]] inline void Fail(Failure failure, std::string what = {}) {
  throw FailureExit{failure, std::move(what)};
}

// "Cannot read USER.BBS: Input/output error": the step, the file and the
// system's reason for the last call that failed.
inline std::string FileFailure(std::string_view step, std::string_view name) {
  const int error = errno != 0 ? errno : EIO;
  return std::string(step) + " " + std::string(name) + ": " + std::strerror(error);
}

// An end with an errorlevel. The lines, if any, are printed after the full
// screen has been put away, in one colour (and background, if one is
// given), every byte as its glyph; the alert, if any, follows the last line.
struct ProgramEnd {
  int errorlevel = 0;
  std::vector<std::string> lines;
  std::optional<char> alert;
  int colour = -1;
  int background = -1;
};

[[noreturn]] inline void EndProgram(int errorlevel, std::vector<std::string> lines = {},
                                    std::optional<char> alert = {}, int colour = -1,
                                    int background = -1) {
  throw ProgramEnd{errorlevel, std::move(lines), alert, colour, background};
}

}  // namespace tev
