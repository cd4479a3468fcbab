// tev describe NODE FILE: the description run of --describe NODE FILE.
#include <charconv>
#include <cstdint>
#include <limits>

#include "cli/command.h"
#include "cli/description_run.h"

namespace tev {
namespace {

constexpr std::string_view kUsage[] = {"tev describe NODE FILE"};

constexpr std::string_view kNotes[] = {
    "The description run of --describe: the first three lines of FILE (a file,",
    "a pipe or a FIFO) become the description of the last caller of node NODE",
    "(LASTUSxx.BBS in the system folder, LASTUSER.BBS for node 0). It needs",
    "only the parameter file: the user file and the BBS's tables are not read.",
};

// A node beyond 32 bits would wrap round to another node's file.
bool IsNode(const std::string& text) {
  // Read in 64 bits so that 4294967296 is parsed and then refused by the limit, while 4294967295
  // still passes. A number too long even for 64 bits comes back as an error.
  std::int64_t node = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, node);
  // The whole text must be the number: "3x" stops early and fails. A minus is accepted, and
  // LastUserFileOf takes a node below 0 as the local console's.
  return !text.empty() && error == std::errc() && stop == end &&
         node <= std::numeric_limits<std::uint32_t>::max();
}

CommandWork ReadDescribe(const CommandArguments& arguments) {
  const std::vector<std::string>& operands = arguments.operands();
  if (operands.size() < 2) throw arguments.Mistake("describe needs NODE and FILE");
  if (operands.size() > 2) throw arguments.Mistake("unexpected argument '" + operands[2] + "'");
  if (!IsNode(operands[0])) throw arguments.Mistake("invalid node '" + operands[0] + "'");
  if (operands[1].empty()) throw arguments.Mistake("describe needs FILE");
  // The names are copied into the work, as the arguments are gone by then. The return type is
  // spelled out because no path returns: RunDescription ends the program.
  return [last_user = LastUserFileOf(operands[0]), source = operands[1]](Tev& tev) -> ExitStatus {
    // Checked first so that a missing source is reported even when there is no last-user file,
    // which RunDescription ends on without a word.
    RequireDescriptionSource(tev, source);
    RunDescription(tev, last_user, source);
  };
}

}  // namespace

extern const CommandRow kDescribeCommand{
    "describe",
    ReadDescribe,
    "describe a node's last caller from a text file (--describe)",
    kUsage,
    {},
    kNotes,
    false,
    CommandStart::kSystemFolderKnown,
};

}  // namespace tev
