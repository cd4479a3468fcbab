/*
 * Copies a terminal type's terminfo entry into strings that outlive it. LoadCapabilities makes the
 * entry current, has each string fetched and stripped of padding, then puts the previous terminal
 * back. Expand fills numbers into one of the copied templates afterwards.
 */
#include "platform/terminal_capabilities.h"

#include <term.h>

#include <array>

#include "platform/keyboard.h"

namespace tev {
namespace {

// Padding ("$<5>") only matters to real serial terminals; emulators take
// the bytes as fast as they come.
std::string WithoutPadding(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
      std::size_t end = text.find('>', i);
      // The index lands on the '>' and the loop steps past it, so "ab$<5>c" gives "abc"; a "$<"
      // that is never closed stays as text.
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string StringCapability(const char* name) {
  const char* value = tigetstr(name);
  // Null means the entry lacks the capability, -1 that the name is no string capability; both
  // become an empty string.
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return WithoutPadding(value);
}

struct KeyName {
  const char* name;
  int scan_code;
};

constexpr std::array<KeyName, 13> kKeyNames = {{
    {"kcbt", scan::kShiftTab},
    {"kf1", scan::kF1},
    {"khome", scan::kHome},
    {"kcuu1", scan::kUp},
    {"kpp", scan::kPgUp},
    {"kcub1", scan::kLeft},
    {"kcuf1", scan::kRight},
    {"kend", scan::kEnd},
    {"kcud1", scan::kDown},
    {"knp", scan::kPgDn},
    {"kich1", scan::kIns},
    {"kdch1", scan::kDel},
    {"kEND5", scan::kCtrlEnd},
}};

TerminalCapabilities ReadCurrentEntry() {
  TerminalCapabilities caps;
  caps.cup = StringCapability("cup");
  caps.setaf = StringCapability("setaf");
  caps.setab = StringCapability("setab");
  caps.ss = StringCapability("Ss");
  caps.clear = StringCapability("clear");
  caps.smcup = StringCapability("smcup");
  caps.rmcup = StringCapability("rmcup");
  caps.sgr0 = StringCapability("sgr0");
  caps.bold = StringCapability("bold");
  caps.rev = StringCapability("rev");
  caps.civis = StringCapability("civis");
  caps.cnorm = StringCapability("cnorm");
  caps.cvvis = StringCapability("cvvis");
  caps.se = StringCapability("Se");
  caps.bel = StringCapability("bel");
  // Negative when the entry gives no number, so a test such as colours >= 8 fails.
  caps.colours = tigetnum("colors");
  for (const KeyName& key : kKeyNames) {
    std::string bytes = StringCapability(key.name);
    if (!bytes.empty()) caps.keys.emplace_back(std::move(bytes), ExtendedKey(key.scan_code));
  }
  return caps;
}

}  // namespace

std::optional<TerminalCapabilities> LoadCapabilities(const std::string& term, int fd) {
  // terminfo answers for its one current terminal; ours is current only
  // while it is read, so nothing of it outlives this call.
  TERMINAL* previous = cur_term;
  int error = 0;
  // A null name makes setupterm use TERM, and passing &error makes it return on failure instead of
  // ending the program.
  if (setupterm(term.empty() ? nullptr : term.c_str(), fd, &error) != 0) {
    set_curterm(previous);
    return std::nullopt;
  }
  TerminalCapabilities caps = ReadCurrentEntry();
  // set_curterm returns the entry just read, which is freed once the previous one is current
  // again.
  del_curterm(set_curterm(previous));
  if (caps.cup.empty()) return std::nullopt;
  return caps;
}

std::string Expand(const std::string& capability, int p1, int p2) {
  if (capability.empty()) return {};
  // The result lies in a buffer that the library reuses, so it is copied at once.
  const char* text = tiparm(capability.c_str(), p1, p2);
  return text != nullptr ? std::string(text) : std::string{};
}

}  // namespace tev
