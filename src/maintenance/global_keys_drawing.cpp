#include "maintenance/global_keys_drawing.h"

#include <string>

#include "maintenance/key_settings.h"
#include "platform/text.h"
#include "toolkit/box_drawing.h"
#include "userfile/record_text.h"

namespace tev::global_keys {

namespace {

// Follows from the frame: the left edge at column 3, then 20 columns of classes. Another 34
// columns after the bar lead to the right edge at 59, so the rule lengths and these constants must
// change together.
constexpr int kMiddle = 24;  // the bar between the halves
constexpr int kLastKeyRow = 17, kHelpRow = 19, kHelpColumn = 26;
constexpr int kBlack = 0, kLightGrey = 7;

// Each line is 32 characters long; with a blank on either side it fills the 34 columns between the
// bars. A shorter text would leave part of the small box standing.
constexpr std::string_view kHelpLines[] = {
    "Space/Enter toggle settings, +/-",
    "sets ALL, Tab toggles Access <->",
    "Keys, Ctl-P to process settings.",
};

bool Mono(const Tev& tev) {
  return tev.config.ColourScheme == kMono;
}

// The cursor and the active header: white on red, Mono black on light grey.
void UseCursorColours(Tev& tev) {
  if (Mono(tev)) {
    tev.screen.SetColours(kBlack, kLightGrey);
  } else {
    tev.screen.SetColours(tev.palette[15], tev.palette.BackInput);
  }
}

// The Set flags and key settings; Color2 shows them on black.
void UseValueColours(Tev& tev) {
  const bool color2 = tev.config.ColourScheme == kColor2;
  tev.screen.SetColours(tev.palette.LabelText, color2 ? kBlack : tev.palette.BackMenu);
}

// Where key k stands: four columns of eight, "1"-"8", "A"-"H", "I"-"P", "Q"-"X".
int KeyRow(int key) {
  // Key 18, for example, is in column 2, row 2 of the grid: screen row 12, letter at column 43,
  // setting from column 46.
  return kFirstClassRow + key % 8;
}
int LetterColumn(int key) {
  return 27 + 8 * (key / 8);
}

std::string Blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

void DrawKeyGrid(Tev& tev) {
  Screen& s = tev.screen;
  for (int row = kFirstClassRow; row <= kLastKeyRow; ++row) {
    UseFrameColours(tev);
    s.PrintAt(row, kMiddle - 2, Blanks(2) + kVertical + Blanks(34) + kVertical);
  }
  // The letters and settings go on top of the blanked rows, so they must come second.
  for (int key = 0; key < kKeyCount; ++key) {
    DrawKeyLetter(tev, key, false);
    DrawKeySetting(tev, key);
  }
}

void DrawFrame(Tev& tev) {
  Screen& s = tev.screen;
  UseFrameColours(tev);
  s.PrintAt(kTop, kLeft, kTopLeft + Rule(20) + kTeeDown + Rule(34) + kTopRight);
  s.PrintAt(kTop + 1, kLeft, kVertical + Blanks(20) + kVertical + Blanks(34) + kVertical);
  s.PrintAt(kTop + 2, kLeft, kTeeRight + Rule(20) + kCross + Rule(34) + kTeeLeft);
  // Paints just the left edge and one blank; DrawClassRow fills the row from column 5 on.
  for (int row = kFirstClassRow; row < kBottom; ++row) s.PrintAt(row, kLeft, kVertical + Blanks(1));
  // The rule between the key grid and the help lines, on row 18. It spans the right half alone,
  // since the class rows continue beside it.
  s.PrintAt(kLastKeyRow + 1, kMiddle - 2, Blanks(2) + kTeeRight + Rule(34) + kTeeLeft);
  s.PrintAt(kBottom, kLeft, kBottomLeft + Rule(20) + kTeeUp + Rule(34) + kBottomRight);
  DrawShadow(tev, kTop, kLeft, kBottom, kRight, ShadowCorner::kNone, ShadowOver::kScreenBehind);
  s.SetColours(tev.palette[8], tev.palette.BackScreen);
  // Printed after the shadow, so that the plain screen background wins in the cell below the lower
  // left corner.
  s.PrintAt(kBottom + 1, kLeft, " ");
}

}  // namespace

void DrawAll(Tev& tev, Half active) {
  DrawFrame(tev);
  DrawHeaders(tev, active);
  DrawKeyGrid(tev);
  DrawHelpLines(tev);
}

void DrawHeaders(Tev& tev, Half active) {
  Screen& s = tev.screen;
  // Sets the colours for one header by comparing its half with the active one. Drawing both
  // headers on each switch also takes the highlight off the old half.
  auto colours = [&](Half half) {
    if (half == active) {
      UseCursorColours(tev);
    } else {
      UseFrameColours(tev);
    }
  };
  colours(Half::kAccess);
  s.PrintAt(kTop + 1, 5, " Access       Set ");
  colours(Half::kKeys);
  s.PrintAt(kTop + 1, 26, "              Keys              ");
}

void DrawClassRow(Tev& tev, int row, const PickItem* item, int index, bool current) {
  Screen& s = tev.screen;
  const Palette& p = tev.palette;
  if (item == nullptr) {
    UseFrameColours(tev);
    // Columns 5 to 21, which wipes a class that stood here before the list scrolled or ended.
    s.PrintAt(row, 5, Blanks(17));
    return;
  }
  const int foreground = current ? p[15] : p[9];
  const int background = current ? p.BackInput : p.BackMenu;
  s.SetColours(foreground, background);
  s.PrintAt(row, 5, " ");
  DrawPickItem(tev, *item, index, row, 6, foreground, background);
  UseFrameColours(tev);
  s.Print(" ");
  UseValueColours(tev);
  // "NO " is padded to the width of "YES", or toggling a mark off would leave the last letter
  // behind.
  s.Print(ClassMarked(tev.config, index) ? "YES" : "NO ");
}

void DrawScrollMarks(Tev& tev) {
  Screen& s = tev.screen;
  s.SetColours(tev.palette[11], tev.palette.BackMenu);
  // Column 23, between the Set flags and the bar; the class rows stop short of it, so scrolling
  // does not erase the arrows.
  s.PrintAt(kFirstClassRow, kMiddle - 1, "\x18");
  s.PrintAt(kFirstClassRow + kClassRows - 1, kMiddle - 1, "\x19");
}

void DrawKeyLetter(Tev& tev, int key, bool cursor) {
  Screen& s = tev.screen;
  const int row = KeyRow(key), column = LetterColumn(key);
  if (cursor) {
    UseCursorColours(tev);
    // The highlight covers the letter and a blank on each side. The plain form below repaints the
    // same three columns, which is how a cursor is removed.
    s.PrintAt(row, column - 1, std::string{' ', KeyCharacter(key), ' '});
    return;
  }
  UseFrameColours(tev);
  s.PrintAt(row, column - 1, " ");
  s.SetColours(tev.palette[11], tev.palette.BackMenu);
  s.Print(std::string(1, KeyCharacter(key)));
  UseFrameColours(tev);
  s.Print(" ");
}

void DrawKeySetting(Tev& tev, int key) {
  UseValueColours(tev);
  switch (KeySettingOf(tev.config, key)) {
    case KeySetting::kSet:
      // The three texts are equally wide, so each fully replaces the one before it.
      tev.screen.PrintAt(KeyRow(key), LetterColumn(key) + 3, "ON ");
      break;
    case KeySetting::kClear:
      tev.screen.PrintAt(KeyRow(key), LetterColumn(key) + 3, "OFF");
      break;
    default:
      tev.screen.PrintAt(KeyRow(key), LetterColumn(key) + 3, " - ");
  }
}

void DrawHelpLines(Tev& tev) {
  Screen& s = tev.screen;
  for (int i = 0; i < 3; ++i) {
    UseFrameColours(tev);
    // Starts at column 22 and redraws the bar as well, so the whole width of the right half is
    // restored row by row.
    s.PrintAt(kHelpRow + i, kMiddle - 2, Blanks(2) + kVertical + Blanks(1));
    // The help text is set off from the frame in reverse: light grey on black in Mono, black on
    // light grey otherwise.
    if (Mono(tev)) {
      s.SetColours(kLightGrey, kBlack);
    } else {
      s.SetColours(kBlack, kLightGrey);
    }
    s.Print(kHelpLines[i]);
    UseFrameColours(tev);
    s.Print(Blanks(1) + kVertical);
  }
}

void DrawSmallBox(Tev& tev, std::string_view text, std::string_view hint) {
  Screen& s = tev.screen;
  const Palette& p = tev.palette;
  const int background = Mono(tev) ? kBlack : p[4];
  // The box takes columns 26 to 57 of the three help rows, exactly where the help texts stand.
  // Inside its edges are 30 columns: a blank, 28 for text and hint together, and a blank. The
  // question uses 24 and 4 of them.
  DrawBox(tev, kHelpRow, kHelpColumn, kHelpRow + 2, kHelpColumn + 31);
  s.PrintAt(kHelpRow + 1, kHelpColumn + 1, " ");
  s.SetColours(Mono(tev) ? kLightGrey : p[15], background);
  s.Print(text);
  s.SetColours(p[14], background);
  s.Print(hint);
  UseFrameColours(tev);
  s.Print(" ");
}

void DrawKeysRightOfBox(Tev& tev) {
  constexpr int kKeysRow = 11, kFirstColumn = 61, kFirstKey = 14;
  const int background = tev.config.ColourScheme == kColor2 ? kBlack : tev.palette.BackScreen;
  tev.screen.SetColours(tev.palette[14], background);
  tev.screen.PrintAt(kKeysRow, kFirstColumn,
                     FitText(tev.rec.KeysText, kKeyCount).substr(kFirstKey));
}

}  // namespace tev::global_keys
