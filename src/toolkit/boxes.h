#pragma once
// Yes/no questions and progress notices in the middle of the screen, timed
// messages over the description area, and the restore-mode banner.
#include <string>

#include "screen/tev.h"

namespace tev {

// Draws the box of the kind. Question kinds ("A", "C", "M", "P", "R") wait
// for "Y" (Enter or Y), "N" or "E" (Esc); progress kinds return "" at once.
std::string PromptBox(Tev& tev, const std::string& kind);

// Shows the text fitted to 52 columns; waits up to the seconds for a key and
// leaves the key (or "") in text. 99: draw the log-file-name form and return;
// 100: only redraw the description area.
void MessageBox(Tev& tev, std::string& text, int alert, double seconds);

// The pressed key upper-cased, or "" when the seconds ran out.
std::string WaitKey(Tev& tev, double seconds);

void RestoreBanner(Tev& tev);

}  // namespace tev
