/*
 * Shows lines of text in a centred box from row 17 down and waits for the operator's reply.
 * NoticeBox and QuestionBox share DrawNotice, which returns the area it painted; each gives that
 * area to RedrawBeneath once the reply is in, so the caller goes on with the old screen restored.
 * NoticeBox accepts any non-empty key, while QuestionBox leaves the choice to ReadAnswer.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/text.h"
#include "toolkit/box_drawing.h"
#include "toolkit/boxes.h"
#include "toolkit/key_text.h"

namespace tev {

namespace {

constexpr int kTop = 17;
constexpr std::size_t kWidestLine = 74;  // the box and its shadow fill the 80 columns

// Draws the box, rings the bell when the sound is on and returns what the
// box and its shadow cover.
Area DrawNotice(Ui& ui, const std::vector<std::string>& lines) {
  std::size_t width = 0;
  for (const std::string& line : lines) width = std::max(width, std::min(line.size(), kWidestLine));
  const int inside = static_cast<int>(width) + 2;
  // The 3 is two frame columns and the shadow. On 80 columns a longest line of 20 gives inside 22,
  // left 1 + 55 / 2 = 28 and right 51.
  const int left = 1 + (kScreenColumns - (inside + 3)) / 2;
  const int right = left + inside + 1;
  const int bottom = kTop + static_cast<int>(lines.size()) + 1;
  const Palette& p = ui.palette;
  DrawBox(ui, kTop, left, bottom, right);
  ui.screen.SetColours(p[15], ui.config.ColourScheme == kMono ? p.BackScreen : p.BackInput);
  int row = kTop + 1;
  for (const std::string& line : lines) {
    const std::string text = line.substr(0, width);
    // The division rounds down, so an odd blank falls behind the text.
    const std::size_t lead = (width - text.size()) / 2;
    ui.screen.PrintAt(row++, left + 1, FitText(std::string(lead + 1, ' ') + text, width + 2));
  }
  DrawShadow(ui, kTop, left, bottom, right, ShadowCorner::kUnlessMono, ShadowOver::kBackScreen);
  if (ui.config.AlertChar == kBell) ui.screen.Bell();
  return {kTop, left, bottom + 1, right + 1};
}

}  // namespace

std::string NoticeBox(Ui& ui, const std::vector<std::string>& lines) {
  const Area covered = DrawNotice(ui, lines);
  std::string key;
  while (key.empty()) key = UpperKey(ui.console.ReadKey());
  ui.RedrawBeneath({covered});
  return key;
}

PromptAnswer QuestionBox(Ui& ui, const std::vector<std::string>& lines) {
  const Area covered = DrawNotice(ui, lines);
  const PromptAnswer answer = ReadAnswer(ui);
  ui.RedrawBeneath({covered});
  return answer;
}

}  // namespace tev
