/*
 * Hangs a box of four centred lines from the bar's bottom line and holds it until a key arrives or
 * the wait runs out. The box is taken down before the key is looked at, so the screen is restored
 * however the operator leaves. Left and Right then become a move to the neighbouring title, and
 * anything else stays on the bar.
 */
#include "menus/about_box.h"

#include "menus/bar_drawing.h"
#include "menus/drop_down.h"
#include "menus/menu_drawing.h"
#include "platform/keyboard.h"
#include "toolkit/boxes.h"

namespace tev {

namespace {

constexpr int kLeft = 12, kRight = 67, kBottom = 9;
constexpr std::size_t kWidth = 54;
constexpr double kShownSeconds = 30;

// Centred in the width, the odd blank behind.
std::string Centred(const std::string& text) {
  // The text must not be longer than kWidth, because the subtraction is unsigned. A text of 39
  // characters leaves 15 blanks: 7 in front and 8 behind.
  std::string line((kWidth - text.size()) / 2, ' ');
  line += text;
  line.resize(kWidth, ' ');
  return line;
}

void Draw(Tev& tev) {
  Screen& s = tev.screen;
  UseFrameColours(tev);
  s.PrintAt(kBarBottom, kLeft, kTeeDown + Rule(kRight - kLeft - 1) + kTeeDown);
  // The four lines take rows 5 to 8, which is why kBottom is 9.
  int row = kBelowBar;
  for (const std::string& line : AboutLines()) {
    s.PrintAt(row++, kLeft, kVertical + line + kVertical);
  }
  s.PrintAt(kBottom, kLeft, kBottomLeft + Rule(kRight - kLeft - 1) + kBottomRight);
  DrawShadow(tev, kBarBottom, kLeft, kBottom, kRight, ShadowCorner::kNone,
             ShadowOver::kScreenBehind);
}

}  // namespace

std::array<std::string, 4> AboutLines() {
  return {Centred(std::string("TEV \xF9 Tevaros User Editor \xF9 ") + kVersionText),
          Centred("The user file editor for the Maximus BBS"),
          Centred("Written in C++ for text terminals of 80 x 25"),
          Centred("Free software: use, share and change it")};
}

MenuResult AboutBox(Tev& tev) {
  Draw(tev);
  const std::string key = WaitKey(tev, kShownSeconds);
  CloseHangingBox(tev, kLeft, kBottom, kRight);
  if (key == ExtendedKey(scan::kLeft)) return MenuResult::kLeft;
  if (key == ExtendedKey(scan::kRight)) return MenuResult::kRight;
  return MenuResult::kStay;
}

}  // namespace tev
