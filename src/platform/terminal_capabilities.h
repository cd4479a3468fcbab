#pragma once
// What a terminal type can do, read once from its terminfo entry so that
// drawing never asks terminfo again. Members carry the terminfo names.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tev {

struct TerminalCapabilities {
  // Parameterised capabilities stay templates for Expand.
  std::string cup;    // move the cursor (row, column, 0-based)
  std::string setaf;  // foreground colour
  std::string setab;  // background colour
  std::string ss;     // cursor style (DECSCUSR), absent on many terminals
  std::string clear;
  std::string smcup, rmcup;  // alternate screen on and off
  std::string sgr0, bold, rev;
  std::string civis, cnorm, cvvis;  // cursor hidden, normal, very visible
  std::string se;                   // cursor style back to the terminal's own
  std::string bel;
  int colours = 0;
  // The terminal's own key strings, each with the DOS key it stands for.
  std::vector<std::pair<std::string, std::string>> keys;
};

// The entry of the terminal type (TERM when empty); fd is the terminal the
// entry is for. Nothing when the type is unknown or cannot move the cursor.
std::optional<TerminalCapabilities> LoadCapabilities(const std::string& term, int fd);

// A parameterised capability with its numbers filled in.
std::string Expand(const std::string& capability, int p1, int p2 = 0);

}  // namespace tev
