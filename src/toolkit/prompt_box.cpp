#include <string_view>

#include "toolkit/box_drawing.h"
#include "toolkit/boxes.h"
#include "toolkit/key_text.h"

namespace tev {

namespace {

struct PromptKind {
  std::string_view kind;
  std::string_view text;
  std::string_view highlight;  // printed right after the text, brighter
  bool asks;
  bool redraws_screen;
};

// Each text and highlight together fill the 23 columns inside the box.
constexpr PromptKind kPromptKinds[] = {
    {"A", " Append New Record?  ", "Y ", true, true},
    {"C", " Save Configuration? ", "Y ", true, true},
    {"G", " Go to Record#:        ", "", false, false},
    {"L", "   Packing LR Ptrs ", "|   ", false, false},
    {"M", " Move Tagged Users?  ", "Y ", true, true},
    {"P", "   Pack User File? ", "Y   ", true, false},
    {"p", "  Packing User File ", "|  ", false, false},
    {"R", "  Restore User(s)?  ", "Y  ", true, false},
    {"S", "   Searching:          ", "", false, false},
    {"s", "   Sorting USer File   ", "", false, false},
    {"U", " Getting Unique LR Ptr ", "", false, false},
    {"V", " Saving Sorted File... ", "", false, false},
};

const PromptKind* FindKind(const std::string& kind) {
  for (const PromptKind& k : kPromptKinds) {
    if (k.kind == kind) return &k;
  }
  return nullptr;
}

void DrawPromptBox(Ui& ui, const PromptKind& kind) {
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

std::string AwaitAnswer(Ui& ui) {
  for (;;) {
    const std::string key = ui.console.ReadKey();
    if (key.size() != 1) continue;
    const char c = UpperChar(key[0]);
    if (c == '\r' || c == 'Y') return "Y";
    if (c == '\x1B') return "E";
    if (c == 'N') return "N";
  }
}

}  // namespace

std::string PromptBox(Ui& ui, const std::string& kind) {
  const PromptKind* found = FindKind(kind);
  if (found == nullptr) return "";
  DrawPromptBox(ui, *found);
  if (!found->asks) {
    // Work that reads no key follows a progress box, and the screen reaches
    // the terminal only when a key is read: it goes now, so that the box is
    // seen for as long as the work takes.
    ui.console.Flush();
    return "";
  }
  std::string answer = AwaitAnswer(ui);
  if (found->redraws_screen) ui.RedrawAllBeneath();
  return answer;
}

}  // namespace tev
