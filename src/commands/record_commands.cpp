#include "commands/record_commands.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/failure.h"
#include "screen/main_loop.h"
#include "screen/record_screen.h"
#include "toolkit/boxes.h"
#include "userfile/record_text.h"
#include "userfile/user_file.h"

namespace tev {
namespace {

NewUserDefaults NewUserDefaultsOf(const Tev& tev, std::uint16_t slot) {
  NewUserDefaults defaults;
  defaults.lastReadIndex = slot;
  defaults.stride = tev.rec.Stride;
  defaults.msgArea = tev.bbs.NewUserMsgArea;
  defaults.fileArea = tev.bbs.NewUserFileArea;
  defaults.accessLevel = tev.bbs.NewUserLevel;
  defaults.classOldLevel = OldLevelOf(tev.bbs, tev.bbs.NewUserLevel);
  defaults.now = CurrentStamp(tev.console.clock().Now());
  return defaults;
}

struct Appended {
  std::int32_t physical;     // the record written
  std::int32_t last_record;  // the highest record number once it is there
};

// Writes the new record behind the last whole record, over any partial
// record at the end of the file, so that every record stays on the record
// grid. The place, the count and the slot come from the file as it is now:
// a BBS node may have appended users since TEV scanned the slots, and taken
// the one found. A record that cannot be written whole (a full disk) is cut
// off again before the failure exit, so that the BBS never finds a partial
// user. Nothing when no slot is left.
std::optional<Appended> WriteNewRecord(Tev& tev, SlotScan& scan) {
  auto file = tev.files.Open(tev.paths.UserFilePath, OpenMode::kReadWrite);
  if (!file) Fail(Failure::kUserFileOpen, FileFailure("Cannot open", tev.paths.UserFilePath));
  const std::uint32_t stride = tev.rec.Stride;
  const std::uint64_t old_length = file->Length();
  const std::uint64_t count = old_length / stride;
  const std::uint64_t offset = count * stride;
  CatchUpWithAppends(*file, tev.rec, count, scan);
  if (!scan.free) return std::nullopt;
  std::vector<std::uint8_t> partial(old_length - offset);
  if (file->ReadAt(offset, partial) != partial.size()) {
    Fail(Failure::kUserFileRead, FileFailure("Cannot read", tev.paths.UserFilePath));
  }

  UserRecord& record = tev.rec.record;
  record = UserRecord(*tev.rec.Layout);
  InitialiseNewRecord(record, NewUserDefaultsOf(tev, *scan.free));
  std::vector<std::uint8_t> image(stride, 0);
  std::ranges::copy(record.image(), image.begin());
  if (!file->WriteAt(offset, image)) {
    const std::string why = FileFailure("Cannot write", tev.paths.UserFilePath);
    file->Truncate(old_length);
    file->WriteAt(offset, partial);
    Fail(Failure::kUserFileWrite, why);
  }
  return Appended{static_cast<std::int32_t>(count),
                  static_cast<std::int32_t>(file->Length() / stride) - 1};
}

// The scan left another record in the buffer, and its box on the screen.
Redraw RefuseForWantOfASlot(Tev& tev) {
  LoadCurrent(tev.files, tev.CurrentFile(), tev.rec);
  DrawWholeRecordScreen(tev);
  ShowMessage(tev, "No unique LR Ptr left: all 65536 are in use!");
  return Redraw::kNothing;
}

// Marks the record changed in its new state.
Redraw StoreState(Tev& tev, std::uint16_t state) {
  tev.rec.record.setRecordState(state);
  DrawStateMark(tev);
  tev.rec.ModifiedFlag = true;
  return Redraw::kNothing;
}

}  // namespace

Redraw AppendRecord(Tev& tev) {
  if (PromptBox(tev, PromptKind::kAppend) != PromptAnswer::kYes) return Redraw::kNothing;
  if (!WriteBackIfModified(tev)) return Redraw::kNothing;
  PromptBox(tev, PromptKind::kUniqueSlot);
  RecordBuffer& rec = tev.rec;
  SlotScan scan = ScanSlots(tev.files, tev.paths.UserFilePath, rec);
  if (!scan.free) return RefuseForWantOfASlot(tev);
  const std::optional<Appended> written = WriteNewRecord(tev, scan);
  if (!written) return RefuseForWantOfASlot(tev);
  const Appended& appended = *written;
  // The sorted order ends with the records appended since it was built, ours
  // the last of them, so that display position and physical number agree
  // from there on.
  if (rec.PrimarySortKey > 0) {
    for (auto n = static_cast<std::int32_t>(rec.RecordOrder.size()); n <= appended.physical; ++n) {
      rec.RecordOrder.push_back(n);
    }
  }
  rec.CurrentRecord = appended.physical;
  rec.LastRecord = appended.last_record;
  LoadCurrent(tev.files, tev.CurrentFile(), rec);
  RedrawCounters(tev);
  return Redraw::kValues;
}

Redraw ToggleDeleted(Tev& tev) {
  const UserRecord& record = tev.rec.record;
  const std::uint16_t state = record.recordState();
  if (record.accessLevel() == tev.bbs.SysopLevel) {
    ShowMessage(tev, "TEV will not delete a Sysop record!");
    return Redraw::kNothing;
  }
  if (state == kStatePermanent) {
    ShowMessage(tev, "TEV will not delete a permanent record!");
    return Redraw::kNothing;
  }
  return StoreState(tev, state == kStateDeleted ? kStateNormal : kStateDeleted);
}

Redraw TogglePermanent(Tev& tev) {
  const std::uint16_t state = tev.rec.record.recordState();
  return StoreState(tev, state == kStatePermanent ? kStateNormal : kStatePermanent);
}

Redraw ToggleTag(Tev& tev) {
  UserRecord& record = tev.rec.record;
  const bool tagging = record.recordState() < kStateTagged;
  record.setRecordState(tagging ? kStateTagged : kStateDeleted);
  tev.TagCount += tagging ? 1 : -1;
  DrawStateMark(tev);
  // The tag lives in the purged-users file at once: leaving restore mode
  // reads the tags from there. One that fails waits, as any edit does, for
  // the next move.
  tev.rec.ModifiedFlag = true;
  static_cast<void>(WriteBackIfModified(tev));
  return Redraw::kNothing;
}

}  // namespace tev
