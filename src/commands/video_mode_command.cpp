// The video-mode picker. "Rip" is no mode byte of its own: it is ANSI with
// the RIP and hot-key bits of flags1 set.
#include <vector>

#include "commands/pick_commands.h"
#include "commands/pick_field.h"
#include "platform/text.h"
#include "screen/value_places.h"
#include "toolkit/value_format.h"
#include "userfile/flag_labels.h"
#include "userfile/record_text.h"

namespace tev {

namespace {

constexpr ValuePlace kPlace = PlaceOf(RecordValue::kVideoMode);
constexpr std::size_t kNameWidth = 8;
constexpr int kRipItem = 3;
constexpr std::uint8_t kAnsi = 1;

std::vector<PickItem> Modes() {
  return {{"TTY", "0", 0}, {"ANSI", "1", 1}, {"Avatar", "2", 2}, {"Rip", "3", 3}};
}

void ShowHotKeysSet(Tev& tev) {
  tev.screen.SetColours(tev.palette[15], tev.palette.BackScreen);
  tev.screen.PrintAt(22, 68, "Y");
}

// The mode byte chosen for the stored one; after Esc the stored one.
std::uint8_t PickMode(Tev& tev, std::uint8_t stored) {
  UserRecord& record = tev.rec.record;
  const std::vector<PickItem> modes = Modes();
  const std::uint8_t flags1 = record.flags1();
  const bool rip_user = (flags1 & kRipBit) != 0;
  DrawHighlighted(tev, kPlace.row, kPlace.column,
                  FitText(VideoModeName(stored, flags1), kNameWidth));

  const std::optional<int> picked =
      rip_user ? ChooseItemFrom(tev, modes, kRipItem) : ChooseItem(tev, modes, stored, 0);
  if (!picked) {
    // Esc: neither the mode byte nor the RIP and hot-key bits change.
    DrawPlain(tev, kPlace.row, kPlace.column, FitText(VideoModeName(stored, flags1), kNameWidth));
    return stored;
  }
  const int chosen = *picked;
  const PickItem& item = modes[static_cast<std::size_t>(chosen)];
  std::uint8_t mode = static_cast<std::uint8_t>(item.value);
  std::uint8_t new_flags1 = flags1;
  if (chosen == kRipItem) {
    mode = kAnsi;
    new_flags1 |= kHotKeysBit | kRipBit;
    ShowHotKeysSet(tev);
  } else if (rip_user) {
    new_flags1 &= static_cast<std::uint8_t>(~kRipBit);
  }
  // A Rip choice may leave the mode byte as it was and change only flags1.
  if (mode != stored || new_flags1 != flags1) tev.rec.ModifiedFlag = true;
  if (new_flags1 != flags1) {
    record.setFlags1(new_flags1);
    tev.rec.Flags1Text = FlagText(new_flags1);
  }
  DrawPlain(tev, kPlace.row, kPlace.column, FitText(item.label, kNameWidth));
  return mode;
}

}  // namespace

Redraw VideoModeCommand(Tev& tev) {
  UserRecord& record = tev.rec.record;
  record.setVideoMode(PickMode(tev, record.videoMode()));
  return Redraw::kNothing;
}

}  // namespace tev
