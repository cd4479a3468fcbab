#pragma once
// Yes/no questions and progress notices in the middle of the screen, timed
// messages over the description area, and the restore-mode banner.
#include <string>

#include "state/tev.h"

namespace tev {

// Draws the box of the kind. Question kinds ("A", "C", "M", "P", "R") wait
// for "Y" (Enter or Y), "N" or "E" (Esc); "A", "C" and "M" then redraw the
// record screen. Progress kinds show the box on the display at once and
// return "", leaving it drawn.
std::string PromptBox(Tev& tev, const std::string& kind);

// Seconds codes of MessageBox: draw the box for the log file name editor and
// return; only redraw the description area.
inline constexpr double kLogNameBox = 99;
inline constexpr double kRedrawDescription = 100;

// Shows the text fitted to 52 columns over the description area, rings the
// bell when alert > 0 and the sound is on, waits up to the seconds for a key
// and leaves that key (or "") in text, then redraws the description area.
// With kLogNameBox the fitted text stays in text and the box on the screen.
void MessageBox(Tev& tev, std::string& text, int alert, double seconds);

// The pressed key upper-cased, or "" when the seconds ran out. A wait across
// midnight lasts its full length.
std::string WaitKey(Tev& tev, double seconds);

// The restore-mode banner over the description area; dims the field-command
// words of the command line unless CommandsDimmed says they already are.
void RestoreBanner(Tev& tev);

}  // namespace tev
