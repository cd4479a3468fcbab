// tev add NAME [FIELD=VALUE...]: a new user appended as Ins on the record
// screen appends one.
#include "cli/change_output.h"
#include "cli/command.h"
#include "cli/result_output.h"
#include "cli/user_changes.h"
#include "maintenance/user_add.h"
#include "platform/cp437.h"

namespace tev {
namespace {

constexpr std::string_view kUsage[] = {"tev add NAME [FIELD=VALUE...]"};

constexpr std::string_view kNotes[] = {
    "The new user has the BBS's new-user level and areas and a last-read slot",
    "of his own, and stands behind the last user: \"#N NAME: added\" tells his",
    "record number. Refused (status 2) when another user has NAME as name or",
    "alias; a bad value (status 4) adds nobody.",
};

struct AddCommandRequest {
  AddRequest add;
  bool describes = false;
};

ExitStatus Add(Tev& tev, const AddCommandRequest& request) {
  RunFieldContext fields(tev);
  // Descriptions are loaded only when an assignment sets one, and before AddUser is given the
  // context.
  if (request.describes) fields.ReadDescriptions();
  const AddReport report = AddUser(tev, request.add, fields.context());
  // Tested apart from the outcome: a report that carries a record number gets its line even if the
  // run then ends through StoppedRun. The number is zero-based, so record 41 is told as #42.
  if (report.record >= 0) {
    ResultOutput output(tev, "the new user");
    output.Write("#" + std::to_string(report.record + 1) + " " + Cp437ToUtf8(request.add.name) +
                 ": added\n");
    output.Finish();
  }
  if (report.outcome == EditOutcome::kDone) return ExitStatus::kDone;
  return StoppedRun(tev, report.outcome, report.message, "nobody added");
}

CommandWork ReadAdd(const CommandArguments& arguments) {
  const std::vector<std::string>& operands = arguments.operands();
  if (operands.empty()) throw arguments.Mistake("no NAME given");
  const std::optional<std::string> name = Utf8ToCp437(operands.front());
  if (!name) throw arguments.Mistake("the name holds a character code page 437 lacks");
  // The name is held in code page 437 from here on and turned back to UTF-8 only for the result
  // line.
  AddCommandRequest request{{*name, {}}};
  // Operand 0 is the name, so the assignments start at 1.
  for (std::size_t i = 1; i < operands.size(); ++i) {
    if (operands[i].find('=') == std::string::npos) {
      throw arguments.Mistake("'" + operands[i] + "' is no FIELD=VALUE");
    }
    request.add.assignments.push_back(AssignmentOf(arguments, operands[i]));
  }
  request.describes = SetsDescription(request.add.assignments);
  // The request is captured by value because the work runs after this function has returned.
  return [request](Tev& tev) { return Add(tev, request); };
}

}  // namespace

// A const at namespace scope has internal linkage by default; extern lets other source files refer
// to this row. The last value sets listsFields, so the help ends with the named fields.
extern const CommandRow kAddCommand{
    "add", ReadAdd, "append a new user", kUsage, {}, kNotes, true,
};

}  // namespace tev
