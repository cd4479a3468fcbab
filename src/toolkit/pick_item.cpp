#include <string>

#include "platform/text.h"
#include "state/purge_rule.h"
#include "toolkit/pick_list.h"
#include "toolkit/value_format.h"

namespace tev {

namespace {

constexpr int kBlack = 0, kLightGrey = 7;

void DrawRuleColumns(Ui& ui, int index) {
  Screen& s = ui.screen;
  const Palette& p = ui.palette;
  const int rule_background = ui.config.ColourScheme == kColor2 ? kBlack : p.BackMenu;
  const PurgeRule rule = PurgeRuleOf(ui.config, index);
  // "YES" for the stored 1 alone, as the table has always shown it.
  const bool purge =
      ui.config.record[config_offset::kPurgeSwitch + static_cast<std::size_t>(index)] == 1;

  s.SetColours(p.LabelText, p.BackMenu);
  s.Print(" ");
  s.SetColours(p.LabelText, rule_background);
  s.Print(purge ? "YES" : "NO ");
  s.SetColours(p.LabelText, p.BackMenu);
  s.Print("  ");
  s.SetColours(p.LabelText, rule_background);
  s.Print(FormatNumber(rule.days, 5));
  s.SetColours(p.LabelText, p.BackMenu);
  s.Print("  ");
  s.SetColours(p.LabelText, rule_background);
  s.Print(FormatNumber(rule.calls, 5));
  s.SetColours(p.MenuText, p.BackMenu);
}

}  // namespace

void DrawPickItem(Ui& ui, const PickItem& item, int index, int row, int column, int foreground,
                  int background, PickColumns columns) {
  Screen& s = ui.screen;
  const bool mono = ui.config.ColourScheme == kMono;
  const int hot_colour = mono ? kBlack : ui.palette[11];
  const int rest_colour = mono ? kBlack : ui.palette[1];
  // On a light grey row the hot key and the rest of the label differ in
  // colour; on a black row the label goes light grey after the key.
  auto after_hot_key = [&] {
    if (background == kLightGrey) s.SetColours(rest_colour, background);
    if (background == kBlack) s.SetColours(kLightGrey, background);
  };
  const std::string label = FitText(item.label, 9);
  const std::string key = FitText(item.key, 1);

  s.SetColours(foreground, background);
  s.PrintAt(row, column, " ");
  if (background == kLightGrey) s.SetColours(hot_colour, background);
  if (key[0] == label[0]) {
    s.Print(key);
    after_hot_key();
    s.Print(label.substr(1) + "  ");
  } else {
    s.Print(key + " ");
    after_hot_key();
    s.Print(label);
  }
  if (columns == PickColumns::kLabelAndPurgeRule) DrawRuleColumns(ui, index);
}

}  // namespace tev
