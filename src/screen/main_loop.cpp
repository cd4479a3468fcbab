#include "screen/main_loop.h"

#include <algorithm>
#include <optional>

#include "platform/keyboard.h"
#include "screen/covered_area.h"
#include "screen/online_user.h"
#include "screen/record_screen.h"
#include "toolkit/boxes.h"
#include "toolkit/key_text.h"
#include "userfile/user_file.h"

namespace tev {
namespace {

// The record a navigation key moves to, clamped into the file by the caller;
// nothing for any other scan code.
std::optional<std::int32_t> NavigationTarget(const Tev& tev, int scan_code) {
  const std::int32_t current = tev.rec.CurrentRecord;
  switch (scan_code) {
    case scan::kHome:
      return 0;
    case scan::kUp:
    case scan::kLeft:
      return current - 1;
    case scan::kPgUp:
      return current - 10;
    case scan::kRight:
    case scan::kDown:
      return current + 1;
    case scan::kEnd:
      return tev.rec.LastRecord;
    case scan::kPgDn:
      return current + 10;
    default:
      return std::nullopt;
  }
}

void JumpTo(Tev& tev, std::int32_t record) {
  if (!WriteBackIfModified(tev)) return;
  tev.rec.CurrentRecord = record;
  ShowCurrentRecord(tev);
}

// The loop's own keys, which move between records; false for any other key.
bool Navigate(Tev& tev, const std::string& key) {
  if (key == "1") {
    JumpTo(tev, 0);
  } else if (key == "J") {
    JumpTo(tev, tev.rec.LastRecord);
  } else if (const auto scan_code = ScanCodeOf(key); !scan_code) {
    return false;
  } else if (const auto target = NavigationTarget(tev, *scan_code)) {
    tev.rec.CurrentRecord = std::clamp(*target, 0, std::max(tev.rec.LastRecord, 0));
    ShowCurrentRecord(tev);
  } else {
    return false;
  }
  return true;
}

}  // namespace

void ShowCurrentRecord(Tev& tev) {
  LoadCurrent(tev.files, tev.CurrentFile(), tev.rec);
  DrawRecord(tev, ValueRegion::kAll);
}

void RedrawCounters(Tev& tev) {
  DrawFrame(tev, FrameRegion::kCounters);
  DrawRecord(tev, ValueRegion::kCounters);
}

void HandleKey(Tev& tev, const KeyTable& keys, const std::string& key) {
  const bool extended = ScanCodeOf(key).has_value();
  if (!extended && key.size() != 1) return;
  // Every extended key writes a changed record back, whether it means
  // anything or not; while that fails, the key is not carried out.
  if (extended && !WriteBackIfModified(tev)) return;
  const std::string pressed = UpperKey(key);
  if (Navigate(tev, pressed)) return;
  const KeyRow* row = FindKey(keys, pressed, tev.rec.RestoreMode);
  if (row == nullptr) return;
  if (row->change == FieldChange::kChangesFields && !MayChangeFields(tev)) return;
  ApplyRedraw(tev, row->command(tev));
}

void StartInteractive(Tev& tev) {
  tev.rec.CurrentRecord = std::clamp(tev.rec.CurrentRecord, 0, std::max(tev.rec.LastRecord, 0));
  LoadCurrent(tev.files, tev.CurrentFile(), tev.rec);
  DrawWholeRecordScreen(tev);
  if (!tev.StartNote.empty()) {
    NoticeBox(tev, tev.StartNote);
    tev.StartNote.clear();
  }
}

void RunInteractive(Tev& tev, const KeyTable& keys) {
  const RecordScreenBeneath beneath(tev);
  StartInteractive(tev);
  for (;;) HandleKey(tev, keys, tev.console.ReadKey());
}

}  // namespace tev
