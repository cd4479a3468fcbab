// tev export csv|json: the users for scripts, to standard output or a file.
#include <optional>

#include "cli/command.h"
#include "cli/user_export.h"
#include "cli/user_query.h"

namespace tev {
namespace {

constexpr std::string_view kUsage[] = {
    "tev export csv|json [--where EXPR] [--fields F,...] [-o FILE]",
};

// A letter of 0 leaves an option with its long name only; here just the output file has a letter.
constexpr CommandOption kOptions[] = {
    {0, "where", "EXPR", "only the users the filter takes (as in tev list --help)"},
    {0, "fields", "FIELDS",
     "the columns, by name (default: those of --export, record, name, alias, city, phone, "
     "class, level, calls, last_call, state, flags, keys)"},
    {'o', "output", "FILE",
     "write to FILE instead of standard output: written whole as FILE$ beside it, then "
     "renamed over FILE, so that a failed export leaves no half file"},
};

constexpr std::string_view kNotes[] = {
    "Every user of the user file, deleted ones too, in file order, as --export",
    "writes them: csv has a header row and LF line ends (RFC 4180), json is one",
    "array of an object a line. It only reads the BBS's files. With --where the",
    "status is 3 when the filter takes nobody, and the header or the empty array",
    "is written all the same.",
};

// All that the arguments asked for, held by value so that the work can carry it beyond the
// reading.
struct ExportRequest {
  ExportFormat format;
  std::optional<std::vector<const NamedField*>> fields;  // nothing: the export's own columns
  std::optional<std::string> where;
  std::optional<std::string> file;
};

ExitStatus Export(Tev& tev, const ExportRequest& request) {
  // Filled in one of two ways below; the optional lets both branches build the output in place.
  std::optional<ResultOutput> output;
  if (request.file) {
    output.emplace(tev, "the export", *request.file);
  } else {
    output.emplace(tev, "the export");
  }
  // The export's own columns of every user take its fast way.
  if (!request.fields && !request.where) {
    // Taken only when neither option was given: naming the default columns in --fields goes
    // through the query instead. This way finishes the output itself and reports done.
    ExportUsers(tev, request.format, *output);
    output->Finish();
    return ExitStatus::kDone;
  }
  UserQuery query;
  const std::span<const NamedField* const> columns = ExportFields();
  // With --where alone the columns are still the export's own, copied from the span into the
  // vector the query holds.
  query.fields = request.fields.value_or(std::vector(columns.begin(), columns.end()));
  query.where = request.where;
  // ReadExport has already turned kNone away, so whatever is not CSV here is JSON.
  query.format = request.format == ExportFormat::kCsv ? RowFormat::kCsv : RowFormat::kJson;
  return WriteUsers(tev, query, *output);
}

CommandWork ReadExport(const CommandArguments& arguments) {
  const std::vector<std::string>& operands = arguments.operands();
  if (operands.empty()) throw arguments.Mistake("no format given (csv or json)");
  if (operands.size() > 1) throw arguments.Mistake("unexpected argument '" + operands[1] + "'");
  // The fields stay unset at first, so a bad format or an empty file name is reported before a
  // mistake in --fields.
  ExportRequest request{
      ExportFormatNamed(operands.front()), {}, arguments.Value("where"), arguments.Value("output")};
  if (request.format == ExportFormat::kNone) {
    throw arguments.Mistake("invalid format '" + operands.front() + "' (csv or json)");
  }
  // Catches "--output=" and an empty argument after -o. Without the option there is no value at
  // all, which means standard output.
  if (request.file && request.file->empty()) throw arguments.Mistake("option '-o' needs FILE");
  // Set only when the option was given, since Export picks its way by whether there are fields.
  if (arguments.Has("fields")) request.fields = ChosenFields(arguments, "");
  return [request](Tev& tev) { return Export(tev, request); };
}

}  // namespace

extern const CommandRow kExportCommand{
    "export", ReadExport, "the users as CSV or JSON, to standard output or a file",
    kUsage,   kOptions,   kNotes,
    true,
};

}  // namespace tev
