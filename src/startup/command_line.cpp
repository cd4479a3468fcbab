#include "startup/command_line.h"

#include <algorithm>
#include <cstdint>

#include "maintenance/sort_keys.h"
#include "platform/failure.h"
#include "platform/number_base.h"
#include "platform/text.h"
#include "startup/banner.h"
#include "startup/endings.h"

namespace tev {
namespace {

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
  RequireDescriptionSource(tev, choice);
}

// "LASTUS" + the node in hexadecimal, two digits at least, + ".BBS"; a node
// of 0 or below is the local console's "LASTUSER.BBS". A node given with
// other characters among its digits counts the digits alone.
std::string LastUserFileName(std::string_view node) {
  if (LeadingNumber(node) <= 0) return "LASTUSER.BBS";
  std::string hex = ConvertBase(node, 10, 16);
  if (hex.size() == 1) hex = "0" + hex;
  return "LASTUS" + hex + ".BBS";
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
  if (letters.size() > 0) tev.rec.PrimarySortKey = SortKeyOfLetter(letters[0]);
  if (letters.size() > 1) tev.rec.SecondarySortKey = SortKeyOfLetter(letters[1]);
  choice.BatchSort = tev.rec.PrimarySortKey > 0;
}

void ChooseDescriptionRun(std::string_view node, const std::string& source, RunChoice& choice) {
  choice.LastUserFileName = LastUserFileName(node);
  choice.DescriptionSource = source;
  choice.DescribeLastUser = true;
}

void RequireDescriptionSource(Tev& tev, const RunChoice& choice) {
  if (!tev.files.Readable(choice.DescriptionSource)) MissingFileEnd(tev, choice.DescriptionSource);
}

int SortKeyOfLetter(char letter) {
  // The sort dialog's hot keys: its "N" is no sort here too.
  return SortFieldOfKey(letter).value_or(0);
}

bool WantsUsage(const std::string& tail) {
  std::string text = Prepared(tail);
  return text == "?" || text.find("/H") != std::string::npos ||
         text.find("/?") != std::string::npos;
}

std::vector<std::string> SplitCommandTail(const std::string& tail) {
  std::string remaining = Prepared(tail);
  std::vector<std::string> arguments;
  while (remaining.find('/') != std::string::npos) {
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
