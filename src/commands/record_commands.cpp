#include "commands/record_commands.h"

#include <optional>

#include "screen/main_loop.h"
#include "screen/record_screen.h"
#include "state/new_user.h"
#include "toolkit/boxes.h"
#include "userfile/deletion.h"
#include "userfile/record_text.h"
#include "userfile/user_file.h"

namespace tev {
namespace {

// The new user as Ins makes it: the BBS's new-user defaults.
UserRecord NewUser(const Tev& tev, std::uint16_t slot) {
  UserRecord record(*tev.rec.Layout);
  InitialiseNewRecord(record, NewUserDefaultsOf(tev, slot));
  return record;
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
  const std::optional<AppendedRecord> written =
      AppendNewUser(tev.files, tev.paths.UserFilePath, rec, scan,
                    [&](std::uint16_t slot) { return NewUser(tev, slot); });
  if (!written) return RefuseForWantOfASlot(tev);
  const AppendedRecord& appended = *written;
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
  if (const std::optional<std::string_view> refusal =
          DeleteRefusal(record.view(), tev.bbs.SysopLevel)) {
    ShowMessage(tev, *refusal);
    return Redraw::kNothing;
  }
  return StoreState(tev, record.recordState() == kStateDeleted ? kStateNormal : kStateDeleted);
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
