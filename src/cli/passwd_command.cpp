// tev passwd USER: a new password, asked for twice without echo at a
// terminal or read as one line, stored as W on the record screen stores it.
#include <unistd.h>

#include "cli/command.h"
#include "cli/user_changes.h"
#include "platform/cp437.h"
#include "platform/hidden_line.h"
#include "userfile/password_change.h"
#include "userfile/record_text.h"

namespace tev {
namespace {

constexpr std::string_view kUsage[] = {
    "tev passwd [--stdin] [--force] USER",
    "tev passwd --empty [--force] USER",
};

constexpr CommandOption kOptions[] = {
    {0, "stdin", "", "read the password as one line of standard input, also from a terminal"},
    {0, "empty", "", "leave the user without a password (he then logs on without one)"},
    kForceOption,
};

constexpr std::string_view kNotes[] = {
    "At a terminal the password is asked for twice and not shown; else it is",
    "the first line of standard input. It is stored as the record keeps its",
    "password: as its digest where the record holds one, else as the text (at",
    "most 16 characters), and the date of the change is today's. An empty",
    "password is refused (status 4) without --empty.",
};

// ReadPasswd fills this by position: user, stdin, empty, force. The three flags have one type, so
// a change of their order here must be made there too; the compiler wouldn't notice.
struct PasswdRequest {
  std::string user;
  bool from_stdin = false, empty = false, force = false;
};

// The password typed or given (UTF-8), or the status to end with.
std::variant<std::string, ExitStatus> TypedPassword(Tev& tev, const PasswdRequest& request) {
  // With --empty neither the terminal nor standard input is read. The empty text still goes
  // through CheckedPassword, which lets it pass because of the same flag.
  if (request.empty) return std::string();
  // A pipe or a file is read as a line without --stdin; the option makes a difference only at a
  // terminal.
  if (request.from_stdin || ::isatty(STDIN_FILENO) == 0) {
    // The test is whether there is a line, not whether it holds anything: an empty text goes on
    // and is refused in CheckedPassword, with a message of its own.
    if (std::optional<std::string> line = ReadInputLine(STDIN_FILENO)) return *line;
    tev.out.ComplainUtf8("tev: no password on standard input");
    return ExitStatus::kUsage;
  }
  const HiddenLine first = ReadHiddenLine(STDIN_FILENO, "New password: ");
  // When the first prompt doesn't end with a line, the second isn't shown and takes over the first
  // one's end, so that the one check below covers both.
  const HiddenLine again = first.end == HiddenLineEnd::kLine
                               ? ReadHiddenLine(STDIN_FILENO, "The same again: ")
                               : HiddenLine{first.end, {}};
  if (again.end != HiddenLineEnd::kLine) {
    tev.out.ComplainUtf8("tev: no password given; nothing changed");
    return ExitStatus::kFailure;
  }
  // The texts are compared as typed, before the change to CP437. Two empty ones are alike and go
  // on to CheckedPassword.
  if (first.text != again.text) {
    tev.out.ComplainUtf8("tev: the two passwords differ; nothing changed");
    return ExitStatus::kUsage;
  }
  return first.text;
}

// The password as the record stores it (CP437), or the status to end with.
std::variant<std::string, ExitStatus> CheckedPassword(Tev& tev, const PasswdRequest& request,
                                                      const std::string& typed) {
  const std::optional<std::string> password = Utf8ToCp437(typed);
  // A text that can't be converted is checked as an empty one, just to have something to check;
  // the next line then replaces whatever came of it, so it must stay after this one.
  std::optional<std::string> problem = PasswordProblem(password.value_or(""));
  if (!password) problem = "the password holds a character code page 437 lacks";
  // With no problem so far the password is there, since a failed conversion has set one; that is
  // what allows the dereference here and at the return.
  if (!problem && password->empty() && !request.empty) {
    problem = "an empty password leaves the user without one: --empty stores it";
  }
  if (!problem) return *password;
  tev.out.ComplainUtf8("tev: " + *problem + "; nothing changed");
  return ExitStatus::kUsage;
}

// Each step gives a value or the status to end with, and the first status ends the command. The
// user is looked up first, so nobody types a password for a user who isn't found.
ExitStatus Passwd(Tev& tev, const PasswdRequest& request) {
  const std::variant<std::int32_t, ExitStatus> user = OneUser(tev, request.user);
  if (const ExitStatus* status = std::get_if<ExitStatus>(&user)) return *status;
  const std::variant<std::string, ExitStatus> typed = TypedPassword(tev, request);
  if (const ExitStatus* status = std::get_if<ExitStatus>(&typed)) return *status;
  const std::variant<std::string, ExitStatus> password =
      CheckedPassword(tev, request, std::get<std::string>(typed));
  if (const ExitStatus* status = std::get_if<ExitStatus>(&password)) return *status;
  ChangeRun run;
  // The record found counts from 0 and "#N" from 1, so record 4 becomes "#5". The change is thus
  // tied to that record and not to the name given.
  run.choice.users = {"#" + std::to_string(std::get<std::int32_t>(user) + 1)};
  run.force = request.force;
  // One stamp for both passes of the change, which must make the same one.
  const DateStamp now = CurrentStamp(tev.console.clock().Now());
  // The text and the stamp are captured as copies, and the edit reads nothing else from outside.
  // It has no error to report, as CheckedPassword has already turned away what can't be stored.
  run.edit = [text = std::get<std::string>(password), now](
                 UserChange& change, const FieldContext&) -> std::optional<EditError> {
    StorePassword(change.record, text, now);
    return std::nullopt;
  };
  return RunChange(tev, run);
}

CommandWork ReadPasswd(const CommandArguments& arguments) {
  const std::vector<std::string>& operands = arguments.operands();
  if (operands.empty()) throw arguments.Mistake("no USER given");
  if (operands.size() > 1) throw arguments.Mistake("unexpected argument '" + operands[1] + "'");
  const PasswdRequest request{operands.front(), arguments.Has("stdin"), arguments.Has("empty"),
                              arguments.Has("force")};
  // The two contradict each other: TypedPassword looks at --empty first and would leave the line
  // on standard input unread.
  if (request.empty && request.from_stdin) {
    throw arguments.Mistake("--empty reads no password: give --stdin or --empty");
  }
  return [request](Tev& tev) { return Passwd(tev, request); };
}

}  // namespace

extern const CommandRow kPasswdCommand{
    "passwd", ReadPasswd, "give a user a new password", kUsage, kOptions, kNotes,
};

}  // namespace tev
