// The search menu over the description area: choose a field, edit the
// search text, run the search and show where it ended.
#include <optional>
#include <string_view>

#include "platform/keyboard.h"
#include "screen/covered_area.h"
#include "screen/main_loop.h"
#include "screen/record_screen.h"
#include "search/record_scan.h"
#include "search/search.h"
#include "search/search_fields.h"
#include "toolkit/boxes.h"
#include "toolkit/field_editor.h"
#include "toolkit/key_text.h"

namespace tev {

namespace {

constexpr char kEnter = '\r', kEsc = '\x1B';
constexpr int kSearchTextWidth = 36;

// An item is drawn as lead, hot part, tail; the hot key chooses it.
struct SearchItem {
  int column;  // also the SearchField of a search in this field
  char hot_key;
  std::string_view lead, hot, tail;
};

constexpr SearchItem kItems[] = {
    {search_field::kCity, 'C', "", "  C", "ity  "},
    {search_field::kDesc, 'D', "", "  D", "esc  "},
    {search_field::kName, 'N', "", "  N", "ame  "},
    {search_field::kNext, 'X', "  Ne", "X", "t  "},
    {search_field::kPhone, 'P', "", "  P", "hone  "},
    {search_field::kPassWord, 'W', "  Pass", "W", "ord   "},
};
constexpr int kItemCount = 6;
constexpr int kCityItem = 0, kNameItem = 2, kNextItem = 3, kPassWordItem = 5;

// NeXt continues a search, so it needs one that found something.
bool NextAvailable(const Tev& tev) {
  return tev.SearchField > 0;
}

void DrawSearchItem(Tev& tev, int index, bool selected) {
  const SearchItem& item = kItems[index];
  Screen& s = tev.screen;
  const Palette& p = tev.palette;
  s.MoveTo(18, item.column);
  if (index == kNextItem && !NextAvailable(tev)) {
    s.SetColours(p[7], p.BackScreen);
    s.Print("  NeXt    ");
    return;
  }
  // Mono has no dark blue for the rest of a selected item: black instead.
  const bool mono = tev.config.ColourScheme == kMono;
  const int background = selected ? p.BrightText : p.BackScreen;
  const int rest = selected ? (mono ? 0 : p[1]) : p[14];
  s.SetColours(rest, background);
  s.Print(item.lead);
  s.SetColours(p[11], background);
  s.Print(item.hot);
  s.SetColours(rest, background);
  s.Print(item.tail);
}

void DrawSearchItems(Tev& tev, int selected) {
  for (int i = 0; i < kItemCount; ++i) DrawSearchItem(tev, i, i == selected);
}

void DrawSearchText(Tev& tev) {
  std::string shown = tev.SearchText;
  shown.resize(kSearchTextWidth, ' ');
  tev.screen.SetColours(tev.palette[15], tev.palette.BackInput);
  tev.screen.PrintAt(20, 21, shown);
}

void DrawMenu(Tev& tev, int selected) {
  Screen& s = tev.screen;
  const Palette& p = tev.palette;
  s.SetColours(p[14], p.BackScreen);
  s.PrintAt(17, 25, "Search Menu:");
  // The menu does not reach every column of the description lines; blank
  // them all so that no letter of a description is left beside it.
  for (int row = 18; row <= 20; ++row) s.PrintAt(row, 3, std::string(55, ' '));
  DrawSearchItems(tev, selected);
  s.SetColours(p[14], p.BackScreen);
  s.PrintAt(20, 3, " Search string:   ");
  DrawSearchText(tev);
}

// One step right (+1) or left (-1), round the ends, past NeXt while it
// cannot be chosen.
int Step(const Tev& tev, int selected, int direction) {
  do {
    selected = (selected + direction + kItemCount) % kItemCount;
  } while (selected == kNextItem && !NextAvailable(tev));
  return selected;
}

int MovedSelection(const Tev& tev, int selected, int scan_code) {
  switch (scan_code) {
    case scan::kHome:
      return kCityItem;
    case scan::kEnd:
      return kPassWordItem;
    case scan::kRight:
      return Step(tev, selected, 1);
    case scan::kLeft:
      return Step(tev, selected, -1);
    default:
      return selected;
  }
}

// The item of a hot key, or nothing.
std::optional<int> HotItem(const Tev& tev, char key) {
  for (int i = 0; i < kItemCount; ++i) {
    if (kItems[i].hot_key != key) continue;
    if (i == kNextItem && !NextAvailable(tev)) return std::nullopt;
    return i;
  }
  return std::nullopt;
}

void ShowNoMatch(Tev& tev) {
  const Palette& p = tev.palette;
  tev.screen.SetColours(p[15], tev.config.ColourScheme == kMono ? p.BackScreen : p.BackInput);
  tev.screen.PrintAt(14, 31, "   No Matches Found!   ");
  if (tev.config.AlertChar == kBell) tev.screen.Bell();
  WaitKey(tev, 3);
}

// Runs the search from the display position; returns the record to make
// current. A search that finds nothing, or that a key stopped, reloads the
// current record and hands it back.
std::int32_t Search(Tev& tev, std::int32_t from) {
  PromptBox(tev, PromptKind::kSearching);
  const ScanResult result = ScanRecords(tev, from);
  if (result.outcome == ScanOutcome::kFound) return result.position;
  LoadCurrent(tev.files, tev.CurrentFile(), tev.rec);
  if (result.outcome == ScanOutcome::kNoMatch) {
    tev.SearchField = search_field::kNone;
    ShowNoMatch(tev);
  }
  return tev.rec.CurrentRecord;
}

// The chosen item: NeXt searches on after `start`, the others edit the
// search text and search from the first record. Nothing when the menu stays
// open (the edit was left with Esc, or the text is empty).
std::optional<std::int32_t> RunItem(Tev& tev, int item, std::int32_t start) {
  std::int32_t from = start + 1;
  if (item != kNextItem) {
    tev.screen.SetColours(tev.palette[15], tev.palette.BackInput);
    const EditResult edited =
        EditField(tev, tev.SearchText, 20, 21, EditMode::kAnyText, kSearchTextWidth, kFillShade);
    tev.SearchText = edited.text;
    if (edited.exit == EditExit::kEsc) {
      DrawSearchText(tev);
      return std::nullopt;
    }
    from = 0;
    tev.SearchField = kItems[item].column;
  }
  DrawSearchText(tev);
  if (tev.SearchText.empty()) {
    tev.SearchField = search_field::kNone;
    return std::nullopt;
  }
  return Search(tev, from);
}

// Reads menu keys until a search has run or Esc; returns the record to
// make current.
std::int32_t RunMenu(Tev& tev, std::int32_t start) {
  int selected = kNameItem;
  DrawMenu(tev, selected);
  for (;;) {
    const std::string key = UpperKey(tev.console.ReadKey());
    if (const auto scan_code = ScanCodeOf(key)) {
      selected = MovedSelection(tev, selected, *scan_code);
      DrawSearchItems(tev, selected);
      continue;
    }
    if (key.size() != 1) continue;
    if (key[0] == kEsc) return tev.rec.CurrentRecord;
    const std::optional<int> chosen = key[0] == kEnter ? selected : HotItem(tev, key[0]);
    if (!chosen) continue;
    selected = *chosen;
    DrawSearchItems(tev, selected);
    if (const auto result = RunItem(tev, selected, start)) return *result;
    // An empty text has just made NeXt unavailable.
    DrawSearchItems(tev, selected);
  }
}

// The menu stood over the description area: it comes back as the record
// screen shows it, the label in the frame's colours.
void CloseMenu(Tev& tev, std::int32_t result) {
  RedrawUnder(tev, {{17, 25, 17, 36}, {18, 2, 20, 58}});
  RedrawCounters(tev);
  if (result != tev.rec.CurrentRecord && tev.SearchField > 0) {
    tev.rec.CurrentRecord = result;
    ShowCurrentRecord(tev);
  }
}

}  // namespace

Redraw SearchCommand(Tev& tev) {
  if (WriteBackIfModified(tev)) {
    // Restore mode dims the command words afresh after a search.
    tev.CommandsDimmed = false;
    const std::int32_t start = tev.SearchField > 0 ? tev.rec.CurrentRecord : 0;
    CloseMenu(tev, RunMenu(tev, start));
  }
  if (tev.rec.RestoreMode) RestoreBanner(tev);
  return Redraw::kNothing;
}

}  // namespace tev
