#include "maintenance/restore_mode.h"

#include <algorithm>
#include <optional>
#include <string>

#include "maintenance/sort_order.h"
#include "maintenance/tagged_move.h"
#include "platform/failure.h"
#include "platform/text.h"
#include "screen/main_loop.h"
#include "screen/record_screen.h"
#include "toolkit/boxes.h"
#include "userfile/record_reader.h"
#include "userfile/user_file.h"

namespace tev {
namespace {

constexpr std::size_t kNoticeWidth = 74;

void ShowReadingNotice(Tev& tev) {
  const bool mono = tev.config.ColourScheme == kMono;
  tev.screen.SetColours(tev.palette[15], mono ? 0 : tev.palette.BackInput);
  tev.screen.PrintAt(14, 31, " Reading Purged Users. ");
  // Reading a large file takes a moment: the notice is on the terminal
  // before it starts.
  tev.console.Flush();
}

// The whole records of the purged-users file, in images of its layout;
// nothing when the file is missing or holds no whole record (a purge that
// removed nobody may leave it empty).
std::optional<std::int32_t> PurgedRecords(const Tev& tev, const RecordLayout& layout) {
  const std::optional<std::uint64_t> length = tev.files.Length(PurgedUsersPath(tev.paths));
  const std::uint64_t count = length ? *length / layout.recordSize : 0;
  if (count == 0) return std::nullopt;
  return static_cast<std::int32_t>(count);
}

std::int32_t CountTags(const Tev& tev, std::int32_t count) {
  const RecordBuffer& rec = tev.rec;
  RecordReader reader(tev.files, tev.CurrentFile().path, *rec.Layout, rec.Stride,
                      RecordReader::BlockFor(rec.Stride));
  std::int32_t tags = 0;
  for (std::int32_t n = 0; n < count; ++n) {
    if (reader.Read(n).Word(UserField::recordState) == kStateTagged) ++tags;
  }
  return tags;
}

}  // namespace

Redraw EnterRestoreMode(Tev& tev) {
  RecordBuffer& rec = tev.rec;
  if (PromptBox(tev, PromptKind::kRestoreUsers) != PromptAnswer::kYes) {
    DrawWholeRecordScreen(tev);
    return Redraw::kNothing;
  }
  // An edit that cannot be written stays on the screen; restore mode waits.
  if (!WriteBackIfModified(tev)) return Redraw::kWholeScreen;
  ShowReadingNotice(tev);
  tev.TagCount = 0;
  const PurgedUsersLayout purged =
      ProbePurgedUsers(tev.files, PurgedUsersPath(tev.paths), *rec.Layout);
  if (purged.layout == nullptr) {
    DrawWholeRecordScreen(tev);
    NoticeBox(tev, WrapText(purged.refusal, kNoticeWidth));
    return Redraw::kWholeScreen;
  }
  const std::optional<std::int32_t> count = PurgedRecords(tev, *purged.layout);
  if (!count) {
    ShowMessage(tev, PurgedUsersPath(tev.paths) + " file not found!");
    return Redraw::kWholeScreen;
  }
  // The user to come back to, by its place in the file: the sorted order
  // ends here.
  tev.RestoreReturnRecord = PhysicalRecord(rec, rec.CurrentRecord);
  DropSortedOrder(rec);
  rec.RestoreMode = true;
  // The purged-users file holds bare images back to back in its own
  // layout, whatever the user file's stride and layout are; leaving the
  // mode counts the user file's records again, which takes its layout back.
  rec.Layout = purged.layout;
  rec.Stride = static_cast<std::uint32_t>(rec.Layout->recordSize);
  rec.LastRecord = *count - 1;
  tev.TagCount = CountTags(tev, *count);
  rec.CurrentRecord = 0;
  LoadCurrent(tev.files, tev.CurrentFile(), rec);
  return Redraw::kWholeScreen;
}

Redraw LeaveRestoreMode(Tev& tev) {
  RecordBuffer& rec = tev.rec;
  std::optional<std::string> failure;
  if (tev.TagCount > 0 && PromptBox(tev, PromptKind::kMoveTagged) == PromptAnswer::kYes) {
    const MoveResult moved = MoveTaggedUsers(tev);
    // The files are not as one whole move leaves them: nothing more may be
    // written to them before the next start finishes the move.
    if (moved.left) EndProgram(1, {"  " + *moved.failure + "."}, kBell);
    failure = moved.failure;
    tev.TagCount = 0;
  }
  rec.RestoreMode = false;
  tev.CommandsDimmed = false;
  rec.LastRecord = CountRecords(tev.files, tev.paths.UserFilePath, rec);
  rec.CurrentRecord = std::clamp(tev.RestoreReturnRecord, 0, rec.LastRecord);
  LoadCurrent(tev.files, tev.CurrentFile(), rec);
  DrawWholeRecordScreen(tev);
  if (failure) ShowMessage(tev, *failure);
  return Redraw::kNothing;
}

}  // namespace tev
