#include <string>
#include <utility>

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

void DrawMessageBox(Ui& ui, const std::string& text, bool log_name) {
  Screen& s = ui.screen;
  const Palette& p = ui.palette;
  const bool mono = ui.config.ColourScheme == kMono;

  s.SetColours(p.LabelText, p.BackScreen);
  s.PrintAt(17, 23, log_name ? kTeeLeft + std::string("Log File Name:") + kTeeRight : Rule(15));

  DrawBox(ui, 18, 2, 20, 57);
  s.PrintAt(19, 3, " ");
  s.SetColours(p[15], mono ? p.BackScreen : p.BackInput);
  s.Print(text);
  UseFrameColours(ui);
  s.Print(" ");
  DrawShadow(ui, 18, 2, 20, 57, ShadowCorner::kUnlessMono, ShadowOver::kBackScreen);
}

// What the box, its shadow and the title over the frame line covered.
void RedrawDescriptionArea(Ui& ui) {
  ui.RedrawBeneath({{17, 23, 17, 38}, {18, 2, 20, 58}, {21, 3, 21, 58}});
}

}  // namespace

void MessageBox(Ui& ui, std::string& text, int alert, double seconds) {
  if (seconds != kRedrawDescription) {
    text = FitMessage(std::move(text));
    DrawMessageBox(ui, text, seconds == kLogNameBox);
    if (seconds == kLogNameBox) return;
    if (alert > 0 && ui.config.AlertChar == kBell) ui.screen.Bell();
    text = WaitKey(ui, seconds);
  }
  RedrawDescriptionArea(ui);
}

}  // namespace tev
