#include "startup/command_line.h"

#include <algorithm>
#include <cstdint>

#include "cli/banner.h"
#include "cli/batch_sort.h"
#include "cli/description_run.h"
#include "cli/endings.h"
#include "platform/failure.h"
#include "platform/number_base.h"
#include "platform/text.h"

namespace tev {
namespace {

// Upper-casing lets a switch be typed in either case, but it reaches the values too: paths are
// stored in upper case.
std::string Prepared(const std::string& tail) {
  return Trim(UpperCase(tail));
}

// The /A switch: "/A" + node number + blank + the description text file.
void ApplyDescriptionSwitch(Tev& tev, const std::string& argument, RunChoice& choice) {
  if (argument.size() < 3) {
    MessageEnd(tev, {"  No file name passed!"}, 1, kBell);
  }
  auto blank = argument.find(' ');
  if (blank == std::string::npos) {
    Fail(Failure::kDescriptionSwitchWithoutBlank, "The /A switch has no blank before its file");
  }
  ChooseDescriptionRun(argument.substr(2, blank - 2), Trim(argument.substr(blank + 1)), choice);
  RequireDescriptionSource(tev, choice.DescriptionSource);
}

void ApplySwitch(Tev& tev, const std::string& argument, RunChoice& choice) {
  const std::string head = argument.substr(0, 2);
  const std::string rest = argument.size() > 2 ? argument.substr(2) : std::string();
  if (head == "/A") {
    ApplyDescriptionSwitch(tev, argument, choice);
  } else if (head == "/B") {
    tev.config.ColourScheme = kMono;
  } else if (head == "/C") {
    tev.paths.ConfigPath = rest;
  } else if (head == "/G") {
    SetStartUser(tev, LeadingNumber(rest));
  } else if (head == "/M") {
    tev.paths.PrmPath = rest;
  } else if (head == "/P") {
    choice.BatchPurge = true;
  } else if (head == "/S") {
    SetSortKeys(tev, rest, choice);
  } else if (head == "/U") {
    tev.paths.UserFileBase = rest;
    if (rest.find(".BBS") != std::string::npos) {
      tev.paths.UserFileBase = rest.substr(0, rest.size() - 4);
    }
  }
}

}  // namespace

// The blanks put back here matter: "/a01" and "TEXTFILE.DES" arrive as two arguments, and the /A
// switch looks for the blank between them.
std::string CommandTail(const Arguments& arguments) {
  std::string tail;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) tail += ' ';
    tail += arguments[i];
  }
  return tail;
}

void SetStartUser(Tev& tev, std::int64_t user_number) {
  // Start-up clamps the record; keep huge numbers from wrapping first.
  tev.rec.CurrentRecord = static_cast<std::int32_t>(
      std::clamp(user_number - 1, std::int64_t{INT32_MIN}, std::int64_t{INT32_MAX}));
}

void SetSortKeys(Tev& tev, std::string_view letters, RunChoice& choice) {
  UseSortKeys(tev.rec, letters);
  choice.BatchSort = tev.rec.PrimarySortKey > 0;
}

void ChooseDescriptionRun(std::string_view node, const std::string& source, RunChoice& choice) {
  choice.LastUserFileName = LastUserFileOf(node);
  choice.DescriptionSource = source;
  choice.DescribeLastUser = true;
}

// A lone "?" must be the whole text, while "/H" and "/?" count anywhere in it.
bool WantsUsage(const std::string& tail) {
  std::string text = Prepared(tail);
  return text == "?" || text.find("/H") != std::string::npos ||
         text.find("/?") != std::string::npos;
}

std::vector<std::string> SplitCommandTail(const std::string& tail) {
  std::string remaining = Prepared(tail);
  std::vector<std::string> arguments;
  while (remaining.find('/') != std::string::npos) {
    // Searching from 1 steps over the slash that opens the piece; from 0 it would find that slash
    // again and the loop would not end. Every later slash starts a new piece, even inside a path.
    auto next = remaining.find('/', 1);
    if (next == std::string::npos) {
      arguments.push_back(Trim(remaining));
      remaining.clear();
    } else {
      arguments.push_back(Trim(remaining.substr(0, next)));
      remaining = remaining.substr(next);
    }
  }
  return arguments;
}

RunChoice ParseCommandLine(Tev& tev, const std::string& tail) {
  RunChoice choice;
  if (Prepared(tail).empty()) return choice;
  if (WantsUsage(tail)) {
    PrintUsage(tev.out);
    EndProgram(0);
  }
  std::vector<std::string> arguments = SplitCommandTail(tail);
  if (arguments.size() > kMaxSwitchArguments) {
    Fail(Failure::kTooManyArguments,
         "More than " + std::to_string(kMaxSwitchArguments) + " switches");
  }
  for (const std::string& argument : arguments) ApplySwitch(tev, argument, choice);
  return choice;
}

}  // namespace tev
