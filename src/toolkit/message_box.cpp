#include <string>
#include <string_view>

#include "toolkit/box_drawing.h"
#include "toolkit/boxes.h"

namespace tev {

namespace {

constexpr std::size_t kMessageWidth = 52;

// A path longer than the box shows as its file name, and the rest of the
// message after it; a slash separates folders here as a backslash does.
// Centring puts the odd blank behind the text.
std::string FitMessage(std::string_view shown) {
  std::string text(shown);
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

}  // namespace

std::string MessageBox(Ui& ui, std::string_view text, Alert alert, Timed wait) {
  DrawMessageBox(ui, FitMessage(text), false);
  if (alert == Alert::kRing && ui.config.AlertChar == kBell) ui.screen.Bell();
  std::string key = WaitKey(ui, wait.seconds);
  CloseMessageBox(ui);
  return key;
}

std::string ShowMessage(Ui& ui, std::string_view text) {
  constexpr Timed kWarning{3};
  return MessageBox(ui, text, Alert::kRing, kWarning);
}

void OpenLogNameBox(Ui& ui) {
  DrawMessageBox(ui, FitMessage(""), true);
}

// What the box, its shadow and the title over the frame line covered.
void CloseMessageBox(Ui& ui) {
  ui.RedrawBeneath({{17, 23, 17, 38}, {18, 2, 20, 58}, {21, 3, 21, 58}});
}

}  // namespace tev
