#pragma once
// Yes/no questions and progress notices in the middle of the screen, and
// timed messages over the description area. Closing them puts back what lies
// beneath.
#include <string>
#include <string_view>
#include <vector>

#include "state/ui.h"

namespace tev {

// The kinds of prompt box by their one-letter codes, in which case matters:
// questions, and the progress notices of long work.
enum class PromptKind : char {
  kAppend = 'A',             // question
  kSaveConfiguration = 'C',  // question
  kGoTo = 'G',               // the record number is typed into it
  kPackingLastRead = 'L',
  kMoveTagged = 'M',    // question
  kPackUserFile = 'P',  // question
  kPackingUserFile = 'p',
  kRestoreUsers = 'R',  // question
  kSearching = 'S',
  kSorting = 's',
  kUniqueSlot = 'U',
  kSavingSorted = 'V',
};

// The answer to a question: Enter or Y, N, Esc. Progress kinds give kNone.
enum class PromptAnswer : char { kNone = '\0', kYes = 'Y', kNo = 'N', kEscape = 'E' };

// Draws the box of the kind. Questions wait for the answer; append, save
// configuration and move tagged users then redraw the whole screen beneath,
// the others leave their box for the caller. Progress kinds show the box on
// the display at once and leave it drawn.
PromptAnswer PromptBox(Ui& ui, PromptKind kind);

// Reads keys until one answers a question: Enter or Y, N, or Esc; other
// keys are passed over.
PromptAnswer ReadAnswer(Ui& ui);

// Up to three lines of at most 74 characters, each centred in a box over
// the lower part of the record screen (from row 17), for what the operator
// has to read before going on. Rings the bell when the sound is on, waits
// for a key and returns it upper-cased, then puts back what lay beneath.
std::string NoticeBox(Ui& ui, const std::vector<std::string>& lines);
// The same box asking a question, answered as PromptBox's questions are.
PromptAnswer QuestionBox(Ui& ui, const std::vector<std::string>& lines);

// Whether a message box rings the bell; it rings only while the sound is on.
enum class Alert { kSilent, kRing };

// How long a message box waits for a key before it closes by itself.
struct Timed {
  double seconds;
};

// Shows the text fitted to 52 columns over the description area, rings the
// bell when asked, waits for a key at most the time, then puts back the
// description area beneath. The key upper-cased, or "" when the time ran
// out.
std::string MessageBox(Ui& ui, std::string_view text, Alert alert, Timed wait);

// The warnings and results of the commands and jobs: three seconds, with
// the bell.
std::string ShowMessage(Ui& ui, std::string_view text);

// The same box without a text, titled "Log File Name:", left on the screen
// for the name's editor inside it (row 19, column 4).
void OpenLogNameBox(Ui& ui);
// Puts back the description area that a message box covered.
void CloseMessageBox(Ui& ui);

// The pressed key upper-cased, or "" when the seconds ran out. A wait across
// midnight lasts its full length.
std::string WaitKey(Ui& ui, double seconds);

}  // namespace tev
