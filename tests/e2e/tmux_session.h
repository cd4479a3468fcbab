#pragma once
// Drives the real tev binary in a detached tmux session of 80x25: keys in
// with send-keys, the screen out with capture-pane, colours included.
#include <map>
#include <string>
#include <vector>

namespace tev::testing {

struct PaneCell {
  std::string glyph;   // UTF-8
  int foreground = 7;  // 0-15
  int background = 0;  // 0-15
  bool reverse = false;
};

class TmuxSession {
 public:
  // Starts tev (the program built beside the tests, unless another is
  // named) in the folder with the arguments, in a pane of the size.
  TmuxSession(const std::string& folder, const std::string& arguments, int columns = 80,
              int rows = 25, const std::map<std::string, std::string>& environment = {},
              const std::string& program = TEV_BINARY);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  static bool Available();

  // tmux key names ("Down", "Home", "C-c") or literal text with -l.
  void SendKeys(const std::string& keys);
  void SendText(const std::string& text);
  // Waits until the text shows anywhere on the pane; false after the timeout.
  bool WaitFor(const std::string& text, int timeout_ms = 5000);
  std::vector<std::string> Lines();            // plain text rows
  std::vector<std::vector<PaneCell>> Cells();  // parsed from capture-pane -e
  bool Dead();
  // Waits until the program has ended; false after the timeout.
  bool WaitUntilDead(int timeout_ms = 10000);
  // The program's exit status once it has ended, else -1.
  int ExitStatus();
  // The words of "stty -a" on the pane once the program has ended.
  std::vector<std::string> ModesAfterExit();

 private:
  std::string Tmux(const std::string& arguments);
  std::string socket_;
  std::string status_file_;
  std::string modes_file_;
};

}  // namespace tev::testing
