// tev keys USER... +AB -C: keys of chosen users set and cleared, as
// `set keys=...` sets them.
#include <algorithm>

#include "cli/command.h"
#include "cli/user_changes.h"

namespace tev {
namespace {

constexpr std::string_view kUsage[] = {
    "tev keys [--dry-run] [--force] USER... +KEYS|-KEYS|=KEYS...",
    "tev keys [--dry-run] [--force] --where EXPR +KEYS|-KEYS|=KEYS...",
};

// "-C" is a word of keys, so that no option has a letter.
constexpr CommandOption kOptions[] = {
    kWhereOption, {0, "dry-run", "", kDryRunOption.help}, kForceOption};

constexpr std::string_view kNotes[] = {
    "Keys are 1-8 and A-X: +AB sets A and B, -C clears C, =AB leaves A and B",
    "alone set; the first argument that starts with +, - or = starts the keys",
    "(-h is the help: key H is -H).",
    "USER is #N or a name or alias, as for tev set; the change is `set keys=...`.",
};

// An empty word is sorted out before its first character is read. Only that character counts, so a
// lone "+" passes here and goes on to AssignmentOf as it is.
bool KeysWord(const std::string& word) {
  return !word.empty() && (word[0] == '+' || word[0] == '-' || word[0] == '=');
}

// Splits the operands at the first word of keys: `smith #3 +AB -C` gives the users "smith" and
// "#3" and the one assignment "keys=+AB -C".
CommandWork ReadKeys(const CommandArguments& arguments) {
  const std::vector<std::string>& operands = arguments.operands();
  const auto first = std::ranges::find_if(operands, KeysWord);
  if (first == operands.end()) throw arguments.Mistake("no keys given (+AB, -C or =AB)");
  std::string keys;
  for (auto word = first; word != operands.end(); ++word) {
    // Once the keys have begun each operand must be a word of keys, so a user named after them is
    // refused and not joined to the keys.
    if (!KeysWord(*word)) throw arguments.Mistake("'" + *word + "' is no +KEYS, -KEYS or =KEYS");
    keys += (keys.empty() ? "" : " ") + *word;
  }
  ChangeRun run = UsersRun(arguments, {operands.begin(), first});
  run.edit = AssignFields({AssignmentOf(arguments, "keys=" + keys)});
  // The work runs after this method has returned, so it holds its own copy of the run.
  return [run](Tev& tev) { return RunChange(tev, run); };
}

}  // namespace

extern const CommandRow kKeysCommand{
    "keys", ReadKeys, "set and clear keys of users", kUsage, kOptions,
    kNotes, false,    CommandStart::kUsersCounted,   true,
};

}  // namespace tev
