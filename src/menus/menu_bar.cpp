#include "menus/menu_bar.h"

#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "menus/about_box.h"
#include "menus/bar_drawing.h"
#include "menus/configuration_menu.h"
#include "menus/drop_down.h"
#include "menus/file_menu.h"
#include "menus/global_menu.h"
#include "menus/save_settings.h"
#include "platform/failure.h"
#include "platform/keyboard.h"
#include "screen/covered_area.h"
#include "screen/main_loop.h"
#include "toolkit/key_text.h"
#include "userfile/user_file.h"

namespace tev {

namespace {

constexpr std::string_view kEnter = "\r", kEsc = "\x1B";
constexpr char kLeftArrow[] = {'\0', scan::kLeft}, kRightArrow[] = {'\0', scan::kRight},
               kDownArrow[] = {'\0', scan::kDown};
constexpr std::string_view kLeftKey(kLeftArrow, 2), kRightKey(kRightArrow, 2),
    kDownKey(kDownArrow, 2);

// What a title opens, and the keys that its Left and Right results stand for.
struct TitleMenu {
  int column;
  MenuResult (*run)(Tev&, const MenuCommands&);
  std::string_view on_left, on_right;
};

constexpr TitleMenu kTitleMenus[] = {
    {kAboutColumn, [](Tev& tev, const MenuCommands&) { return AboutBox(tev); }, kLeftKey, "C"},
    {kConfigurationColumn, [](Tev& tev, const MenuCommands&) { return ConfigurationMenu(tev); },
     "A", "F"},
    {kFileColumn, FileMenu, "C", "G"},
    {kGlobalColumn, GlobalMenu, "F", kRightKey},
};

// The normal end: the record screen stays, the cursor goes below it.
[[noreturn]] void Quit(Tev& tev, int colour) {
  OfferToSave(tev);
  tev.screen.MoveTo(24, 1);
  tev.screen.SetColours(colour, 0);
  EndProgram(0);
}

class MenuBar {
 public:
  MenuBar(Tev& tev, const MenuCommands& commands) : tev_(tev), commands_(commands) {}

  // Returns when the bar is closed: the record's values are to be drawn
  // when a menu closed it after an item's command ran its course.
  Redraw Run() {
    DrawBar(tev_, selected_);
    std::string key;
    for (;;) {
      if (key.empty()) key = UpperKey(tev_.console.ReadKey());
      const std::string pressed = std::exchange(key, "");
      if (pressed == kEsc) {
        Close();
        return Redraw::kNothing;
      }
      if (pressed == kLeftKey) Select(Neighbour(-1));
      if (pressed == kRightKey) Select(Neighbour(1));
      if (pressed.size() == 1 && TitleOfKey(pressed[0]) != 0) {
        Select(TitleOfKey(pressed[0]));
        if (selected_ == kQuitColumn) Quit(tev_, tev_.palette[14]);
        if (!Open(key)) return Redraw::kValues;
      }
      if (pressed == kEnter && selected_ == kQuitColumn) Quit(tev_, tev_.palette.LabelText);
      if (pressed == kEnter || pressed == kDownKey) {
        if (!Open(key)) return Redraw::kValues;
      }
    }
  }

 private:
  // The title's column whose hot letter the key is, or 0.
  static int TitleOfKey(char key) {
    for (int column : kBarTitles) {
      if (BarTitle(column).Key() == key) return column;
    }
    return 0;
  }

  int Neighbour(int step) const {
    constexpr int count = static_cast<int>(std::size(kBarTitles));
    int index = 0;
    while (kBarTitles[index] != selected_) ++index;
    return kBarTitles[(index + step + count) % count];
  }

  void Select(int column) {
    DrawBarTitle(tev_, selected_, false);
    selected_ = column;
    DrawBarTitle(tev_, selected_, true);
  }

  // Opens the selected title's box or menu. Its result is turned into the
  // next key; false when everything has closed after an item's command.
  bool Open(std::string& next_key) {
    for (const TitleMenu& menu : kTitleMenus) {
      if (menu.column != selected_) continue;
      switch (menu.run(tev_, commands_)) {
        case MenuResult::kDone:
          Close();
          return false;
        case MenuResult::kLeft:
          next_key = std::string(menu.on_left);
          break;
        case MenuResult::kRight:
          next_key = std::string(menu.on_right);
          break;
        case MenuResult::kStay:
          // A question may have redrawn the whole record screen.
          DrawBar(tev_, selected_);
      }
    }
    return true;
  }

  // The record screen under the bar comes back; the description is read
  // again in case an operation changed it.
  void Close() {
    RecordBuffer& rec = tev_.rec;
    if (rec.record.descriptionOffset() > 0 && !rec.RestoreMode) {
      ReadDescription(tev_.files, tev_.paths.UserFileBase, rec);
    }
    RedrawUnder(tev_, {{2, 4, kBelowBar, 77}});
  }

  Tev& tev_;
  const MenuCommands& commands_;
  int selected_ = kQuitColumn;  // every opening starts on Quit
};

}  // namespace

Redraw OpenMenuBar(Tev& tev, const MenuCommands& commands) {
  if (!WriteBackIfModified(tev)) return Redraw::kNothing;
  return MenuBar(tev, commands).Run();
}

Command MenuBarCommand(MenuCommands commands) {
  return [commands = std::move(commands)](Tev& tev) { return OpenMenuBar(tev, commands); };
}

}  // namespace tev
