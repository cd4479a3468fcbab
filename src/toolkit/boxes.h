#pragma once
// Yes/no questions and progress notices in the middle of the screen, and
// timed messages over the description area. Closing them puts back what lies
// beneath.
#include <string>

#include "state/ui.h"

namespace tev {

// Draws the box of the kind. Question kinds ("A", "C", "M", "P", "R") wait
// for "Y" (Enter or Y), "N" or "E" (Esc); "A", "C" and "M" then redraw the
// whole screen beneath. Progress kinds show the box on the display at once and
// return "", leaving it drawn.
std::string PromptBox(Ui& ui, const std::string& kind);

// Seconds codes of MessageBox: draw the box for the log file name editor and
// return; only redraw the description area.
inline constexpr double kLogNameBox = 99;
inline constexpr double kRedrawDescription = 100;

// Shows the text fitted to 52 columns over the description area, rings the
// bell when alert > 0 and the sound is on, waits up to the seconds for a key
// and leaves that key (or "") in text, then puts back the description area
// beneath.
// With kLogNameBox the fitted text stays in text and the box on the screen.
void MessageBox(Ui& ui, std::string& text, int alert, double seconds);

// The pressed key upper-cased, or "" when the seconds ran out. A wait across
// midnight lasts its full length.
std::string WaitKey(Ui& ui, double seconds);

}  // namespace tev
