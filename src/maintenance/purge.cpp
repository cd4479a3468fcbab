/*
 * Runs one purge behind two front ends, one with boxes and spinners for a user at the screen, one
 * with line output for a batch run. Both check for a refusal, begin the log and let PurgeUserFile
 * replace the files before anything else is cleared. Its outcome drives the rest: the purged
 * users' pointers select the last-read slots and tag files to clear, and the counts bring the
 * record buffer in line with the new file. The closing log line comes last, so it is written only
 * after a pass that succeeded.
 */
#include "maintenance/purge.h"

#include <algorithm>
#include <variant>

#include "maintenance/last_read_purge.h"
#include "maintenance/purge_log.h"
#include "maintenance/purge_pass.h"
#include "maintenance/purge_report.h"
#include "maintenance/sort_order.h"
#include "platform/number_base.h"
#include "screen/main_loop.h"
#include "toolkit/boxes.h"
#include "toolkit/spinner.h"
#include "userfile/user_file.h"

namespace tev {

namespace {

constexpr double kMessageSeconds = 3;
constexpr int kSpinnerRow = 14, kPackingColumn = 51, kLastReadColumn = 50;
constexpr int kRecordsPerTurn = 10, kFilesPerTurn = 5;
constexpr char kRule[] = "\xC4";

enum class Refusal { kNone, kNoUserFile, kBbsActive };

Refusal CheckPurge(const Tev& tev) {
  if (!tev.files.Exists(tev.paths.UserFilePath)) return Refusal::kNoUserFile;
  // The pattern is joined to the path as it stands, so SystemPath has to end in its separator.
  if (tev.files.AnyMatches(tev.bbs.SystemPath + "ACTIVE*.BBS")) return Refusal::kBbsActive;
  return Refusal::kNone;
}

std::string Rule(int width) {
  std::string rule;
  for (int i = 0; i < width; ++i) rule += kRule;
  return rule;
}

void BeginLog(const Tev& tev) {
  WriteLog(tev, ' ', "");
  WriteLog(tev, '+', "Begin, purging user base.");
}

void EndLog(const Tev& tev, std::int32_t purged) {
  WriteLog(
      tev, '+',
      purged < 1 ? "End, no users purged." : "End, purged " + std::to_string(purged) + " user(s).");
  WriteLog(tev, ' ', "");
}

// Each purged user's message-tag file: the last-read pointer in eight
// upper-case hexadecimal digits.
void DeleteTagFiles(const Tev& tev, const std::vector<std::uint16_t>& pointers) {
  // Without the folder there is nothing to look up for each user.
  if (!tev.files.AnyMatches(tev.paths.TagDataPath + "*.DAT")) return;
  for (const std::uint16_t pointer : pointers) {
    // A 16-bit pointer gives at most four digits, so the padding count below cannot go under zero.
    // Pointer 300 becomes 12C and names 0000012C.DAT.
    const std::string digits = ConvertBase(std::to_string(pointer), 10, 16);
    const std::string name =
        tev.paths.TagDataPath + std::string(8 - digits.size(), '0') + digits + ".DAT";
    if (tev.files.Exists(name)) tev.files.Delete(name);
  }
}

void ClearLastRead(const Tev& tev, const std::vector<std::uint16_t>& pointers,
                   const std::function<void()>& before_file) {
  PurgeLastReadPointers(tev.files, tev.paths.AreaDataPath, tev.bbs.SystemPath, pointers,
                        before_file);
}

// The records count in file order from here on.
void FollowTheNewFile(Tev& tev, const PurgeOutcome& outcome) {
  RecordBuffer& rec = tev.rec;
  if (outcome.purged > 0) {
    // Both steps belong together: a sorted order refers to record places that the pass has
    // changed, and the last index follows from the kept count. With 30 kept the last is 29, and a
    // current record of 40 is pulled back to 29 below.
    DropSortedOrder(rec);
    rec.LastRecord = outcome.kept - 1;
  }
  // With no record at all LastRecord is -1; the index then rests at 0 and nothing is loaded.
  rec.CurrentRecord = std::max(0, std::min(rec.CurrentRecord, rec.LastRecord));
  if (rec.LastRecord >= 0) LoadCurrent(tev.files, tev.CurrentFile(), rec);
}

void ShowMessage(Tev& tev, std::string text) {
  tev.RedrawAllBeneath();
  MessageBox(tev, text, 1, kMessageSeconds);
}

}  // namespace

// Everything after a yes returns kRan, refusals and failures included, because boxes have covered
// the screen by then and the caller must draw it again.
PurgeStart PackUserFile(Tev& tev) {
  if (PromptBox(tev, PromptKind::kPackUserFile) != PromptAnswer::kYes) {
    tev.RedrawAllBeneath();
    return PurgeStart::kDeclined;
  }
  switch (CheckPurge(tev)) {
    case Refusal::kNoUserFile:
      ShowMessage(tev, tev.paths.UserFilePath + " NOT Found! ");
      return PurgeStart::kRan;
    case Refusal::kBbsActive:
      ShowMessage(tev, "Active File Found!  Pack Later...");
      return PurgeStart::kRan;
    case Refusal::kNone:
      break;
  }
  // An edit that cannot be written stays on the screen; the purge waits.
  if (!WriteBackIfModified(tev)) return PurgeStart::kRan;
  PromptBox(tev, PromptKind::kPackingUserFile);
  Spinner records(kSpinnerRow, kPackingColumn, '|');
  BeginLog(tev);
  const auto result = PurgeUserFile(tev, {[&](std::int32_t number) {
                                            if (number % kRecordsPerTurn == 0) records.Turn(tev);
                                          },
                                          nullptr});
  if (const auto* failed = std::get_if<PurgeFailure>(&result)) {
    ShowMessage(tev, failed->text);
    return PurgeStart::kRan;
  }
  const PurgeOutcome& outcome = std::get<PurgeOutcome>(result);
  if (!outcome.pointers.empty()) {
    PromptBox(tev, PromptKind::kPackingLastRead);
    Spinner files(kSpinnerRow, kLastReadColumn, '\\');
    int found = 0;
    ClearLastRead(tev, outcome.pointers, [&] {
      // The count is tested before it is raised, so this spinner turns on files 1, 6, 11 and so
      // on, while the record spinner first turns on record 10.
      if (found++ % kFilesPerTurn == 0) files.Turn(tev);
    });
    DeleteTagFiles(tev, outcome.pointers);
  }
  FollowTheNewFile(tev, outcome);
  ShowMessage(tev, outcome.purged < 1 ? "No users to purge..."
                                      : "Finished packing!  Packed " +
                                            std::to_string(outcome.purged) + " user(s).");
  EndLog(tev, outcome.purged);
  return PurgeStart::kRan;
}

void PurgeInBatch(Tev& tev) {
  LineOutput& out = tev.out;
  const Palette& p = tev.palette;
  out.Line(" Purging:                             Reason:", p[12]);
  out.Line(" " + Rule(36) + " " + Rule(41), p[13]);
  switch (CheckPurge(tev)) {
    // EndProgram leaves the program, so neither refusal runs on into the next case.
    case Refusal::kNoUserFile:
      EndProgram(0, {tev.paths.UserFilePath + " NOT Found!"}, tev.config.AlertChar);
    case Refusal::kBbsActive:
      EndProgram(0, {" ACTIVE*.BBS Found!  Purge Later..."}, tev.config.AlertChar, p[14]);
    case Refusal::kNone:
      break;
  }
  BeginLog(tev);
  // On a terminal the full window moves back over its own rows to redraw them, so nothing else may
  // print a line until the pass is over.
  ReportWindow window(out, p.LabelText);
  const auto result =
      PurgeUserFile(tev, {nullptr, [&](const PurgedUser& user) { window.Add(user); }});
  if (const auto* failed = std::get_if<PurgeFailure>(&result)) {
    out.Line(" " + failed->text, p[12]);
    Fail(failed->failure);
  }
  const PurgeOutcome& outcome = std::get<PurgeOutcome>(result);
  if (!outcome.pointers.empty()) {
    out.Line();
    out.Line(" Purging last read pointers...", p[13]);
    ClearLastRead(tev, outcome.pointers, {});
    out.Line(" Deleting MTAG files...", p[10]);
    DeleteTagFiles(tev, outcome.pointers);
  }
  FollowTheNewFile(tev, outcome);
  out.Line(outcome.purged < 1
               ? " No users to purge..."
               : " Finished purging!  Purged " + std::to_string(outcome.purged) + " user(s).",
           p[14]);
  EndLog(tev, outcome.purged);
}

}  // namespace tev
