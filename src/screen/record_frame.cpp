// The parts of the record screen that do not depend on the record: box
// lines, title row, labels and the two command lines.
#include <initializer_list>
#include <string>
#include <string_view>

#include "screen/flag_block.h"
#include "screen/record_screen.h"
#include "toolkit/box_drawing.h"

namespace tev {

namespace {

constexpr char kBullet = '\xF9';

// "│" at each of the columns on each of the rows.
void Bars(Screen& s, int first_row, int last_row, std::initializer_list<int> columns) {
  for (int row = first_row; row <= last_row; ++row) {
    for (int column : columns) s.PrintAt(row, column, kVertical);
  }
}

void DrawBoxLines(Screen& s) {
  const std::string divider = kTeeRight + Rule(78) + kTeeLeft;
  s.PrintAt(1, 1, kTopLeft + Rule(78) + kTopRight);
  Bars(s, 2, 2, {1, 80});
  s.PrintAt(3, 1, divider);
  Bars(s, 4, 11, {1, 80});
  s.PrintAt(12, 1, divider);
  Bars(s, 13, 16, {1, 80});
  s.PrintAt(17, 1,
            kTeeRight + Rule(22) + kTeeLeft + "Description:" + kTeeRight + Rule(21) + kTeeDown +
                Rule(20) + kTeeLeft);
  Bars(s, 18, 20, {1, 59, 80});
  s.PrintAt(21, 1, kTeeRight + Rule(57) + kTeeLeft);
  Bars(s, 21, 21, {80});
  Bars(s, 22, 23, {1, 59, 80});
  s.PrintAt(24, 1, kBottomLeft + Rule(57) + kTeeUp + Rule(20) + kBottomRight);
}

// The 54 characters after the version; the blanks after "Record" and "of "
// hold the record number (column 63) and the record count (column 72).
const std::string kTitleText = std::string("  Maximus  ") + kBullet + "  Tevaros User Editor  " +
                               kBullet + "  Record       of ";

void DrawTitleRow(Tev& tev) {
  const Palette& p = tev.palette;
  tev.screen.SetColours(p.LabelText,
                        tev.config.ColourScheme == kColor2 ? p.BackInput : p.BackScreen);
  std::string title = std::string("  TEV   ") + kVersionText + kTitleText;
  title.resize(76, ' ');  // columns 3-78
  tev.screen.PrintAt(2, 3, title);
}

enum class LabelKind { kLabel, kCounter, kFlag, kCommand };

// The text in brackets is the hot part, shown in its own colour.
struct Label {
  int row, column;
  LabelKind kind;
  std::string_view text;
};

constexpr Label kLabels[] = {
    {4, 39, LabelKind::kLabel, "  Pass[W]d:"},
    {5, 39, LabelKind::kLabel, "  LPWChg:"},
    {5, 64, LabelKind::kLabel, "[N]ulls: "},
    {6, 3, LabelKind::kLabel, "Alias: "},
    {6, 39, LabelKind::kLabel, "[  A]ccess: "},
    {6, 61, LabelKind::kLabel, "[    L]ang: "},
    {7, 3, LabelKind::kLabel, "Phone: "},
    {7, 39, LabelKind::kLabel, "[ H]elpLvl: "},
    {7, 61, LabelKind::kLabel, "[ V]idMode: "},
    {8, 3, LabelKind::kLabel, "Data:  "},
    {8, 39, LabelKind::kLabel, " FilA[R]ea: "},
    {8, 61, LabelKind::kLabel, " Fil[C]omp: "},
    {9, 3, LabelKind::kLabel, "DOB:   "},
    {9, 18, LabelKind::kLabel, " Sex: "},
    {9, 32, LabelKind::kLabel, "        MsgA[R]ea: "},
    {9, 61, LabelKind::kLabel, " Fil[T]ran: "},
    {10, 3, LabelKind::kLabel, "FCall: "},
    {10, 18, LabelKind::kLabel, "  at: "},
    {10, 32, LabelKind::kLabel, "        E[X]pire:  "},
    {11, 3, LabelKind::kLabel, "LCall: "},
    {11, 18, LabelKind::kLabel, "  at: "},
    {11, 32, LabelKind::kLabel, "        [K]eys:  "},
    {13, 3, LabelKind::kCounter, "FilTday: "},
    {13, 20, LabelKind::kCounter, " "},
    {13, 29, LabelKind::kCounter, "kb  MtxCrd: "},
    {13, 47, LabelKind::kCounter, "  CallTot: "},
    {13, 63, LabelKind::kCounter, "  MsgR: "},
    {14, 3, LabelKind::kCounter, "FilDnLd: "},
    {14, 20, LabelKind::kCounter, " "},
    {14, 29, LabelKind::kCounter, "kb  MtxDbt: "},
    {14, 47, LabelKind::kCounter, "  CallTdy: "},
    {14, 63, LabelKind::kCounter, "  MsgW: "},
    {15, 3, LabelKind::kCounter, "FilUpLd: "},
    {15, 20, LabelKind::kCounter, " "},
    {15, 29, LabelKind::kCounter, "kb  PCrd: "},
    {15, 47, LabelKind::kCounter, "  TimeTdy: "},
    {15, 63, LabelKind::kCounter, "  ScrW: "},
    {16, 3, LabelKind::kCounter, "LastFileScanDate: "},
    {16, 29, LabelKind::kCounter, "    PDbt: "},
    {16, 47, LabelKind::kCounter, "  TimeCrd: "},
    {16, 63, LabelKind::kCounter, "  ScrL: "},
    {22, 3, LabelKind::kCommand,
     "[A]ccess A[R]ea [C]omp [D]el [E]dit E[X]p [F]lags [G]oto [H]elp [J]ump [K]eys"},
    {23, 3, LabelKind::kCommand,
     "[L]ang L[I]st [N]ulls [P]erm P[W]ord [S]earch [T]ran [V]id    [F1] = Help"},
};

struct LabelColours {
  int text, hot, background;
};

// The command lines use fixed text-mode colours, not the palette.
LabelColours ColoursOf(LabelKind kind, const Tev& tev) {
  const Palette& p = tev.palette;
  switch (kind) {
    case LabelKind::kCounter:
      return {p.CounterLabel, p.CounterLabel, p.BackScreen};
    case LabelKind::kFlag:
      return {p.FlagLabel, p.FlagLabel, p.BackScreen};
    case LabelKind::kCommand:
      if (tev.config.ColourScheme == kMono) return {p.LabelText, 15, p.BackScreen};
      if (tev.config.ColourScheme == kColor1) return {14, 11, p.BackScreen};
      return {0, 4, 7};
    default:
      return {p.LabelText, p[11], p.BackScreen};
  }
}

void DrawLabel(Tev& tev, const Label& label) {
  const LabelColours colours = ColoursOf(label.kind, tev);
  Screen& s = tev.screen;
  s.MoveTo(label.row, label.column);
  std::string_view rest = label.text;
  bool hot = false;
  while (!rest.empty()) {
    const std::size_t end = rest.find_first_of("[]");
    s.SetColours(hot ? colours.hot : colours.text, colours.background);
    s.Print(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    hot = rest[end] == '[';
    rest.remove_prefix(end + 1);
  }
}

// The flag labels are the flag block's: each stands after its cell's blank,
// its own leading blanks left to the screen's clear. The first three of the
// left block carry a blank on into the gap before their values.
void DrawFlagLabels(Tev& tev, int first_row, int last_row) {
  const LabelColours colours = ColoursOf(LabelKind::kFlag, tev);
  for (int row = 0; row < kFlagRows; ++row) {
    const int screen_row = kFlagFirstRow + row;
    if (screen_row < first_row || screen_row > last_row) continue;
    for (int block = 0; block < 2; ++block) {
      const std::string_view label = kFlagCells[block][row].label;
      const std::size_t lead = label.find_first_not_of(' ');
      std::string text(label.substr(lead));
      if (block == 0 && row < 3) text += ' ';
      tev.screen.SetColours(colours.text, colours.background);
      tev.screen.PrintAt(screen_row, kFlagBlockColumn[block] + 1 + static_cast<int>(lead), text);
    }
  }
}

// The rows a region redraws; only the full frame draws the box lines.
struct FrameRows {
  int first_row, last_row;
  bool box_lines;
};

FrameRows FrameRowsOf(FrameRegion region) {
  using R = FrameRegion;
  switch (region) {
    case R::kCommandLines:
      return {22, 23, false};
    case R::kTitle:
      return {2, 5, false};
    case R::kRows6To9:
      return {6, 9, false};
    case R::kRows6To11:
      return {6, 11, false};
    case R::kRows6To15:
      return {6, 15, false};
    case R::kRows6To20:
      return {6, 20, false};
    case R::kRowsFrom6:
      return {6, 23, false};
    case R::kRows9To16:
      return {9, 16, false};
    case R::kCounters:
      return {13, 16, false};
    case R::kAll:
      break;
  }
  return {2, 23, true};
}

}  // namespace

void DrawFrame(Tev& tev, FrameRegion region) {
  const FrameRows r = FrameRowsOf(region);
  if (r.box_lines) {
    tev.screen.SetColours(tev.palette.LabelText, tev.palette.BackScreen);
    DrawBoxLines(tev.screen);
  }
  if (r.first_row <= 2) DrawTitleRow(tev);
  for (const Label& label : kLabels) {
    if (label.row >= r.first_row && label.row <= r.last_row) DrawLabel(tev, label);
  }
  DrawFlagLabels(tev, r.first_row, r.last_row);
  // The command words are drawn undimmed again, so restore mode's banner
  // must dim them anew.
  if (r.first_row <= 22 && r.last_row >= 22) tev.CommandsDimmed = false;
}

}  // namespace tev
