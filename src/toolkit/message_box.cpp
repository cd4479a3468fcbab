#include <string>
#include <utility>

#include "screen/covered_area.h"
#include "toolkit/box_drawing.h"
#include "toolkit/boxes.h"

namespace tev {

namespace {

constexpr std::size_t kMessageWidth = 52;

// A path longer than the box shows as its file name, and the rest of the
// message after it; a slash separates folders here as a backslash does.
// Centring puts the odd blank behind the text.
std::string FitMessage(std::string text) {
  if (text.size() > kMessageWidth) {
    const auto slash = text.find_last_of("\\/");
    if (slash == std::string::npos) return text.substr(0, kMessageWidth);
    text = text.substr(slash + 1, kMessageWidth);
  }
  const std::size_t lead = (kMessageWidth - text.size()) / 2;
  text.insert(0, lead, ' ');
  text.resize(kMessageWidth, ' ');
  return text;
}

void DrawMessageBox(Tev& tev, const std::string& text, bool log_name) {
  Screen& s = tev.screen;
  const Palette& p = tev.palette;
  const bool mono = tev.config.ColourScheme == kMono;

  s.SetColours(p.LabelText, p.BackScreen);
  s.PrintAt(17, 23, log_name ? "\xB4Log File Name:\xC3" : Rule(15));

  DrawBox(tev, 18, 2, 20, 57);
  s.PrintAt(19, 3, " ");
  s.SetColours(p[15], mono ? p.BackScreen : p.BackInput);
  s.Print(text);
  UseFrameColours(tev);
  s.Print(" ");
  DrawShadow(tev, 18, 2, 20, 57, ShadowCorner::kUnlessMono, ShadowOver::kBackScreen);
}

// The description area as the record screen shows it, in its own colours:
// what the box, its shadow and the title over the frame line covered.
void DrawDescriptionArea(Tev& tev) {
  RedrawUnder(tev, {{17, 23, 17, 38}, {18, 2, 20, 58}, {21, 3, 21, 58}});
}

}  // namespace

void MessageBox(Tev& tev, std::string& text, int alert, double seconds) {
  if (seconds != kRedrawDescription) {
    text = FitMessage(std::move(text));
    DrawMessageBox(tev, text, seconds == kLogNameBox);
    if (seconds == kLogNameBox) return;
    if (alert > 0 && tev.config.AlertChar == kBell) tev.screen.Bell();
    text = WaitKey(tev, seconds);
  }
  DrawDescriptionArea(tev);
}

}  // namespace tev
