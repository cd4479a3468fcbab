#pragma once
// Putting back the record screen that a closed box covered, and nothing
// else: the menu bar and the menus still open stay as they are. Boxes close
// through it rather than by drawing the covered parts again, so the cells
// come back in the record screen's own colours, also those that only its
// clear paints.
#include <initializer_list>

#include "state/tev.h"

namespace tev {

// Each cell inside the areas shows what the freshly drawn record screen has
// there; every other cell keeps what it showed before.
void RedrawUnder(Tev& tev, std::initializer_list<Area> areas);

// The dates of the record screen in the current date format: birth, first
// and last call, expiry and last file scan. The password change date lies
// under the menu bar's shadow; it follows when the bar closes.
void RedrawDates(Tev& tev);

// The record screen as what lies beneath the toolkit's boxes while it lives:
// a box that closes puts back the record screen it covered.
class RecordScreenBeneath final : public Beneath {
 public:
  explicit RecordScreenBeneath(Tev& tev);
  ~RecordScreenBeneath();
  RecordScreenBeneath(const RecordScreenBeneath&) = delete;
  RecordScreenBeneath& operator=(const RecordScreenBeneath&) = delete;

  void RedrawAll() override;
  void RedrawUnder(std::initializer_list<Area> areas) override;

 private:
  Tev& tev_;
  Beneath* before_;  // put back when this one ends
};

}  // namespace tev
