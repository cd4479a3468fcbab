#include <string_view>

#include "toolkit/box_drawing.h"
#include "toolkit/boxes.h"
#include "toolkit/key_text.h"

namespace tev {

namespace {

struct PromptText {
  PromptKind kind;
  std::string_view text;
  std::string_view highlight;  // printed right after the text, brighter
  bool asks;
  bool redraws_screen;
};

// Each text and highlight together fill the 23 columns inside the box.
using K = PromptKind;
constexpr PromptText kPromptTexts[] = {
    {K::kAppend, " Append New Record?  ", "Y ", true, true},
    {K::kSaveConfiguration, " Save Configuration? ", "Y ", true, true},
    {K::kGoTo, " Go to Record#:        ", "", false, false},
    {K::kPackingLastRead, "   Packing LR Ptrs ", "|   ", false, false},
    {K::kMoveTagged, " Move Tagged Users?  ", "Y ", true, true},
    {K::kPackUserFile, "   Pack User File? ", "Y   ", true, false},
    {K::kPackingUserFile, "  Packing User File ", "|  ", false, false},
    {K::kRestoreUsers, "  Restore User(s)?  ", "Y  ", true, false},
    {K::kSearching, "   Searching:          ", "", false, false},
    {K::kSorting, "   Sorting USer File   ", "", false, false},
    {K::kUniqueSlot, " Getting Unique LR Ptr ", "", false, false},
    {K::kSavingSorted, " Saving Sorted File... ", "", false, false},
};

const PromptText* FindKind(PromptKind kind) {
  for (const PromptText& k : kPromptTexts) {
    if (k.kind == kind) return &k;
  }
  return nullptr;
}

void DrawPromptBox(Ui& ui, const PromptText& kind) {
  Screen& s = ui.screen;
  const Palette& p = ui.palette;
  const bool mono = ui.config.ColourScheme == kMono;

  DrawBox(ui, 13, 29, 15, 55);
  s.PrintAt(14, 30, " ");
  const int text_background = mono ? p.BackScreen : p[4];
  s.SetColours(mono ? p[7] : p[15], text_background);
  s.Print(kind.text);
  s.SetColours(p[14], text_background);
  s.Print(kind.highlight);
  UseFrameColours(ui);
  s.Print(" ");
  DrawShadow(ui, 13, 29, 15, 55, ShadowCorner::kUnlessMono, ShadowOver::kBackScreen);
}

}  // namespace

PromptAnswer ReadAnswer(Ui& ui) {
  for (;;) {
    const std::string key = ui.console.ReadKey();
    if (key.size() != 1) continue;
    const char c = UpperChar(key[0]);
    if (c == '\r' || c == 'Y') return PromptAnswer::kYes;
    if (c == '\x1B') return PromptAnswer::kEscape;
    if (c == 'N') return PromptAnswer::kNo;
  }
}

PromptAnswer PromptBox(Ui& ui, PromptKind kind) {
  const PromptText* found = FindKind(kind);
  if (found == nullptr) return PromptAnswer::kNone;
  DrawPromptBox(ui, *found);
  if (!found->asks) {
    // Work that reads no key follows a progress box, and the screen reaches
    // the terminal only when a key is read: it goes now, so that the box is
    // seen for as long as the work takes.
    ui.console.Flush();
    return PromptAnswer::kNone;
  }
  const PromptAnswer answer = ReadAnswer(ui);
  if (found->redraws_screen) ui.RedrawAllBeneath();
  return answer;
}

}  // namespace tev
