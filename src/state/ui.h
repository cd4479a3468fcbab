#pragma once
// What the boxes, editors and lists draw with: the console and its screen,
// the palette and the configuration they read, and the screen beneath them.
#include <initializer_list>

#include "platform/console.h"
#include "state/config.h"
#include "state/palette.h"

namespace tev {

// A rectangle of screen cells, rows and columns inclusive.
struct Area {
  int top, left, bottom, right;
};

// The screen the boxes open over. The toolkit never draws it: a box that
// closes asks it to put back what the box covered.
class Beneath {
 public:
  // The whole screen drawn afresh.
  virtual void RedrawAll() = 0;
  // Each cell inside the areas as the screen shows it; every other cell
  // keeps what it showed.
  virtual void RedrawUnder(std::initializer_list<Area> areas) = 0;

 protected:
  ~Beneath() = default;
};

struct Ui {
  explicit Ui(Console& console_in) : console(console_in), screen(console_in.screen()) {
    console.SetSelectionBackground(palette.BackInput);
  }

  Console& console;
  Screen& screen;
  Config config;
  Palette palette = ComputePalette(kColor2);
  // Set by the screen the boxes open over; without one a closing box puts
  // nothing back.
  Beneath* beneath = nullptr;

  // The palette of the scheme. A terminal without colours learns from it
  // which background inputs and selections stand on.
  void UsePalette(Scheme scheme) {
    palette = ComputePalette(scheme);
    console.SetSelectionBackground(palette.BackInput);
  }

  void RedrawAllBeneath() {
    if (beneath != nullptr) beneath->RedrawAll();
  }
  void RedrawBeneath(std::initializer_list<Area> areas) {
    if (beneath != nullptr) beneath->RedrawUnder(areas);
  }
};

}  // namespace tev
