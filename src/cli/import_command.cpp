// tev import FILE: the values of a file in the export's shape written into
// the users its rows name, the node-safe way, as the record screen's
// write-back stores them.
#include <algorithm>

#include "cli/change_output.h"
#include "cli/command.h"
#include "cli/field_context.h"
#include "cli/import_check.h"
#include "cli/result_output.h"
#include "cli/user_changes.h"
#include "platform/files.h"

namespace tev {
namespace {

constexpr std::string_view kUsage[] = {
    "tev import [--dry-run] [--force] [--format FORMAT] FILE",
};

constexpr CommandOption kOptions[] = {
    kDryRunOption,
    kForceOption,
    {0, "format", "FORMAT", "csv or json (default: json when the file starts with [ or {)"},
};

constexpr std::string_view kNotes[] = {
    "FILE (- for standard input) holds rows as export writes them: CSV with a",
    "header row, or JSON, an array of objects or an object a line; the columns",
    "are field names, and record says whose row it is. Only the columns given are",
    "set, and only where their value differs, so an export imported as it is",
    "writes nothing. A name column must be the name the record holds (case",
    "ignored), read-only columns the values it holds. Every row is checked first:",
    "a file that is no such rows, an unknown column or a bad value (status 4), a",
    "record the user file lacks, a name that differs or a user on line unless",
    "--force (status 2) changes nobody. Each field changed prints",
    "\"#N name: field old -> new\".",
};

// What the command line asks for: ReadImport fills it in, and the work it returns keeps a copy.
struct ImportRequest {
  std::string file;                    // UTF-8, as typed; "-" for standard input
  std::optional<ImportFormat> format;  // nothing: told by the file's first byte
  bool dryRun = false;
  bool force = false;
};

std::string Shown(const ImportRequest& request) {
  return request.file == "-" ? "standard input" : request.file;
}

// Keeps to the statuses the notes promise: 2 for a mismatch with the user file, 4 for bad input.
ExitStatus StatusOf(ImportProblemKind kind) {
  return kind == ImportProblemKind::kMismatch ? ExitStatus::kRefused : ExitStatus::kUsage;
}

// The message says that nothing changed, so call this only where no user has been written: after a
// failed read or match, or when the edit ended on a row's problem.
ExitStatus Stop(Tev& tev, const ImportRequest& request, const ImportProblem& problem) {
  tev.out.ComplainUtf8("tev: " + Shown(request) + ": " + problem.message + "; nothing changed");
  return StatusOf(problem.kind);
}

// One cell of such a field in any row is enough, even if its value turns out to equal the
// record's.
bool ReadsDescriptions(const std::vector<ImportTarget>& rows) {
  return std::ranges::any_of(rows, [](const ImportTarget& row) {
    return std::ranges::any_of(row.cells,
                               [](const ImportCell& cell) { return cell.field->needsDescription; });
  });
}

// Each chosen user's row, found by the record's number. The problem that
// stops the run is kept, to be told as the file's.
UserEdit RowEdit(const std::vector<ImportTarget>& rows, std::optional<ImportProblem>& stopped) {
  // The returned function holds references to rows and stopped, so both must outlive the edit
  // request it is stored in.
  return [&rows, &stopped](UserChange& change,
                           const FieldContext& context) -> std::optional<EditError> {
    // The binary search needs the rows sorted by record, as MatchImportRows leaves them.
    // context.record counts from 1: for 7 it finds the target whose record is 6. The result is
    // used without a test for the end, which holds because Import asks only for records taken from
    // these same rows.
    const auto row = std::ranges::lower_bound(rows, context.record - 1, {}, &ImportTarget::record);
    stopped = ApplyImportRow(*row, change, context);
    if (!stopped) return std::nullopt;
    return EditError{stopped->kind == ImportProblemKind::kMismatch ? EditOutcome::kRefused
                                                                   : EditOutcome::kBadValue,
                     stopped->message};
  };
}

// "2 users changed, 3 fields", or "no changes".
std::string Summary(std::int64_t users, std::int64_t fields, bool dry_run) {
  // One user with two fields in a dry run gives "1 user would change, 2 fields (dry run)"; with no
  // users the text is "no changes", dry run or not.
  const auto count = [](std::int64_t n, const std::string& what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
  };
  if (users == 0) return "no changes";
  return count(users, "user") + (dry_run ? " would change, " : " changed, ") +
         count(fields, "field") + (dry_run ? " (dry run)" : "");
}

ExitStatus Ended(Tev& tev, const ImportRequest& request, const EditReport& report,
                 const std::optional<ImportProblem>& stopped, ChangeOutput& output) {
  switch (report.outcome) {
    case EditOutcome::kDone:
    case EditOutcome::kNothingMatched:
      if (!tev.out.Quiet()) output.Line(Summary(report.changed, output.Fields(), request.dryRun));
      return ExitStatus::kDone;
    case EditOutcome::kRefused:
    case EditOutcome::kBadValue:
      // A refusal or bad value with stopped set came from a row, so it is told with the file's
      // name. Without it the edit was ended for another reason, and the report's own message is
      // used below.
      if (stopped) return Stop(tev, request, *stopped);
      break;
    case EditOutcome::kFailed:
      break;
  }
  return StoppedRun(tev, report.outcome, report.message, "nothing changed");
}

// Reading, parsing and matching each return early on a problem, so EditUsers is reached only with
// a full set of sorted targets, one for each record.
ExitStatus Import(Tev& tev, const ImportRequest& request) {
  const std::optional<std::string> text =
      tev.files.ReadStream(request.file == "-" ? "/dev/stdin" : request.file);
  if (!text) {
    tev.out.ComplainUtf8("tev: cannot read " + Shown(request) + ": " + FileErrorText());
    return ExitStatus::kFailure;
  }
  // A format given on the command line wins; the text is looked at only when there is none.
  ImportRead read = ReadImportRows(*text, request.format.value_or(ImportFormatOf(*text)));
  if (read.error) return Stop(tev, request, {ImportProblemKind::kBadInput, *read.error});
  // LastRecord is the index of the last record, counted from zero: 41 means 42 records.
  const ImportTargets targets = MatchImportRows(std::move(read.rows), tev.rec.LastRecord + 1);
  if (targets.problem) return Stop(tev, request, *targets.problem);

  RunFieldContext fields(tev);
  // Has to come before EditUsers, which gets the context that the description lookup is put into.
  if (ReadsDescriptions(targets.rows)) fields.ReadDescriptions();
  std::optional<ImportProblem> stopped;
  EditRequest edit;
  // The targets are sorted, so the records are listed in rising order, without duplicates.
  for (const ImportTarget& row : targets.rows) edit.users.records.push_back(row.record);
  edit.edit = RowEdit(targets.rows, stopped);
  edit.dryRun = request.dryRun;
  edit.force = request.force;
  ChangeOutput output(tev);
  edit.changed = [&output](std::span<const FieldChangeLine> lines) { output.Add(lines); };
  const EditReport report = EditUsers(tev, edit, fields.context());
  for (const std::string& skipped : report.skipped) tev.out.ComplainUtf8("tev: " + skipped);
  const ExitStatus status = Ended(tev, request, report, stopped, output);
  // Comes after Ended, which may still add the summary line to the output.
  output.Finish();
  return status;
}

// Only checks the arguments; the file is not opened until the returned function runs. That
// function captures the request by value, as the local one is gone by then.
CommandWork ReadImport(const CommandArguments& arguments) {
  const std::vector<std::string>& operands = arguments.operands();
  if (operands.empty()) throw arguments.Mistake("no FILE given");
  if (operands.size() > 1) throw arguments.Mistake("unexpected argument '" + operands[1] + "'");
  ImportRequest request{operands.front(), {}, arguments.Has("dry-run"), arguments.Has("force")};
  // Without the option, format stays empty, which makes Import tell the format from the text. The
  // names are matched exactly, so "CSV" is refused.
  if (const std::optional<std::string> format = arguments.Value("format")) {
    if (*format == "csv") {
      request.format = ImportFormat::kCsv;
    } else if (*format == "json") {
      request.format = ImportFormat::kJson;
    } else {
      throw arguments.Mistake("invalid format '" + *format + "' (csv or json)");
    }
  }
  return [request](Tev& tev) { return Import(tev, request); };
}

}  // namespace

// A const at namespace scope is private to its source file unless declared extern, which lets
// other files refer to this row.
extern const CommandRow kImportCommand{
    "import", ReadImport, "set fields of users from a file in the export's shape", kUsage, kOptions,
    kNotes,   true,
};

}  // namespace tev
