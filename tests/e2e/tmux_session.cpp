/*
 * Runs a program in a detached tmux session, types into it and reads back the text, colours and
 * exit status. The constructor starts a shell that runs the program and then leaves two files in
 * /tmp, which ModesAfterExit and ExitStatus read. The other calls go through Tmux to a server
 * found by its socket name. The pane changes on its own time, so a caller waits with WaitFor
 * before it reads Lines or Cells, and with WaitUntilDead before it reads the files.
 */
#include "e2e/tmux_session.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace tev::testing {
namespace {

// Closes the quotes around an inner quote, so it's becomes 'it'\''s'. That holds when quoted text
// is quoted again, as the constructor does.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

std::string Capture(const std::string& command) {
  std::string out;
  if (std::FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    ::pclose(p);
  }
  return out;
}

// Applies one SGR parameter list to the colours.
void ApplySgr(const std::string& params, PaneCell& pen) {
  std::vector<int> codes;
  std::stringstream ss(params);
  std::string item;
  while (std::getline(ss, item, ';')) codes.push_back(item.empty() ? 0 : std::stoi(item));
  if (codes.empty()) codes.push_back(0);
  // The pen has no bold flag, so bold from an earlier sequence is read back from the bright half:
  // 1 and later 33 give 3 | 8 = 11.
  bool bold = pen.foreground >= 8;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    int c = codes[i];
    if (c == 0) {
      pen.foreground = 7, pen.background = 0, bold = false;
      pen.reverse = false;
    } else if (c == 7 || c == 27) {
      pen.reverse = c == 7;
    } else if (c == 1) {
      bold = true;
      pen.foreground |= 8;
    } else if (c == 22) {
      bold = false;
      pen.foreground &= 7;
    } else if (c >= 30 && c <= 37) {
      pen.foreground = (c - 30) | (bold ? 8 : 0);
    } else if (c == 39) {
      pen.foreground = 7 | (bold ? 8 : 0);
    } else if (c >= 40 && c <= 47) {
      pen.background = c - 40;
    } else if (c == 49) {
      pen.background = 0;
    } else if (c >= 90 && c <= 97) {
      pen.foreground = c - 90 + 8;
    } else if (c >= 100 && c <= 107) {
      pen.background = c - 100 + 8;
    } else if ((c == 38 || c == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
      int n = codes[i + 2];
      (c == 38 ? pen.foreground : pen.background) = n < 16 ? n : 7;
      // Skips the 5 and the colour number, or 38;5;1 would also turn on bold.
      i += 2;
    }
  }
}

}  // namespace

bool TmuxSession::Available() {
  return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

TmuxSession::TmuxSession(const std::string& folder, const std::string& arguments, int columns,
                         int rows, const std::map<std::string, std::string>& environment,
                         const std::string& program) {
  static int counter = 0;
  // Process id and counter keep sessions of parallel test runs, and several within one, on
  // separate servers and files.
  socket_ = "tev-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
  std::string env;
  // Comes after TERM in the env call, so a TERM given by the caller wins.
  for (const auto& [name, value] : environment) env += name + "=" + Quoted(value) + " ";
  // tmux 3.3 sometimes marks a pane dead without its exit status, so the
  // status goes through a file. bash waits out a Ctrl+C that the program
  // handled itself and then writes it, after the terminal's modes.
  status_file_ = "/tmp/" + socket_ + ".status";
  modes_file_ = "/tmp/" + socket_ + ".modes";
  std::remove(status_file_.c_str());
  std::remove(modes_file_.c_str());
  const std::string run = "cd " + Quoted(folder) + " && env TERM=xterm-256color " + env +
                          Quoted(program) + " " + arguments;
  // The status is taken before stty replaces $?. The modes are written first and the status is
  // moved into place whole, so once ExitStatus finds a number the modes are complete.
  const std::string command =
      "bash -c " + Quoted(run + "; status=$?; stty -a > " + modes_file_ + "; echo $status > " +
                          status_file_ + ".part && mv " + status_file_ + ".part " + status_file_);
  Tmux("-f /dev/null new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
       " " + Quoted(command));
}

TmuxSession::~TmuxSession() {
  Tmux("kill-server");
  std::remove(status_file_.c_str());
  std::remove(modes_file_.c_str());
}

std::string TmuxSession::Tmux(const std::string& arguments) {
  return Capture("tmux -L " + socket_ + " " + arguments + " 2>/dev/null");
}

void TmuxSession::SendKeys(const std::string& keys) {
  // Left unquoted so that "Enter Down" sends two keys; a key with a backslash needs quotes from
  // the caller.
  Tmux("send-keys " + keys);
}

void TmuxSession::SendText(const std::string& text) {
  // With -l, tmux types the text literally, so "End" is three letters and not a key.
  Tmux("send-keys -l " + Quoted(text));
}

bool TmuxSession::WaitFor(const std::string& text, int timeout_ms) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (std::chrono::steady_clock::now() < deadline) {
    if (Tmux("capture-pane -p").find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

std::vector<std::string> TmuxSession::Lines() {
  std::vector<std::string> lines;
  std::stringstream ss(Tmux("capture-pane -p"));
  std::string line;
  while (std::getline(ss, line)) lines.push_back(line);
  return lines;
}

std::vector<std::vector<PaneCell>> TmuxSession::Cells() {
  std::vector<std::vector<PaneCell>> rows;
  // -e keeps the colour sequences and -N the trailing spaces, so coloured blanks at the end of a
  // row have cells too.
  std::stringstream ss(Tmux("capture-pane -p -e -N"));
  std::string line;
  // Declared outside the loop because colours stay in force across line ends.
  PaneCell pen;
  while (std::getline(ss, line)) {
    std::vector<PaneCell> row;
    for (std::size_t i = 0; i < line.size();) {
      if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
        std::size_t end = line.find_first_of("ABCDEFGHJKLMSTfmnsu", i + 2);
        if (end == std::string::npos) break;
        if (line[end] == 'm') ApplySgr(line.substr(i + 2, end - i - 2), pen);
        i = end + 1;
        continue;
      }
      // The lead byte gives the length in UTF-8: "┌" starts with E2 and takes three bytes, but one
      // cell.
      std::size_t length = 1;
      auto byte = static_cast<unsigned char>(line[i]);
      if (byte >= 0xF0)
        length = 4;
      else if (byte >= 0xE0)
        length = 3;
      else if (byte >= 0xC0)
        length = 2;
      PaneCell cell = pen;
      cell.glyph = line.substr(i, length);
      row.push_back(cell);
      i += length;
    }
    rows.push_back(row);
  }
  return rows;
}

bool TmuxSession::Dead() {
  return ExitStatus() >= 0;
}

bool TmuxSession::WaitUntilDead(int timeout_ms) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!Dead()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// Splits at blanks, so a mode that is off stays a different word: "-echo", not "echo".
std::vector<std::string> TmuxSession::ModesAfterExit() {
  std::ifstream in(modes_file_);
  std::vector<std::string> modes;
  std::string word;
  while (in >> word) modes.push_back(word);
  return modes;
}

int TmuxSession::ExitStatus() {
  std::ifstream in(status_file_);
  int status = -1;
  // -1 means no status yet, which Dead takes as still running.
  return in >> status ? status : -1;
}

}  // namespace tev::testing
