// tev show USER: every field of one user.
#include <variant>

#include "cli/command.h"
#include "cli/field_context.h"
#include "cli/row_output.h"
#include "cli/user_lookup.h"
#include "userfile/record_reader.h"

namespace tev {
namespace {

constexpr std::string_view kUsage[] = {"tev show [--format FORMAT] USER"};

constexpr CommandOption kOptions[] = {
    {0, "format", "FORMAT", "table (the default: a line per field) or json (one object)"},
};

constexpr std::string_view kNotes[] = {
    "USER is #N, the user of record N (counted from 1, as the export counts), or",
    "a name or alias, exactly but for the case of letters; deleted users count.",
};

// The loop takes each field by reference, so that the pointers lead into what NamedFields() gives
// and not to a copy that ends with its turn.
std::vector<const NamedField*> EveryField() {
  std::vector<const NamedField*> fields;
  for (const NamedField& field : NamedFields()) fields.push_back(&field);
  return fields;
}

// Looks the user up, reads his record and gathers all his fields before anything is written, so a
// user not found ends with the lookup's status and no output.
ExitStatus ShowUser(Tev& tev, const std::string& user, RowFormat format) {
  const auto found = TheUserNamed(tev, user);
  if (const ExitStatus* status = std::get_if<ExitStatus>(&found)) return *status;
  const std::int32_t record = std::get<NamedUser>(found).record;
  const std::vector<const NamedField*> fields = EveryField();
  RunFieldContext run(tev);
  // Every field is shown, so the descriptions are read without asking whether a chosen field needs
  // them, and before ReadCells uses the context.
  run.ReadDescriptions();
  // The context counts records from 1 and the reader from 0: for record 4 the context gets 5,
  // while Read below still gets 4.
  run.context().record = record + 1;
  RecordReader reader(tev.files, tev.paths.UserFilePath, *tev.rec.Layout, tev.rec.Stride, 1);
  std::vector<std::string> cells;
  ReadCells(fields, reader.Read(record), run.context(), cells);
  ResultOutput output(tev, "the user");
  output.Write(UserFieldsText(fields, cells, format));
  output.Finish();
  return ExitStatus::kDone;
}

CommandWork ReadShow(const CommandArguments& arguments) {
  const std::vector<std::string>& operands = arguments.operands();
  if (operands.empty()) throw arguments.Mistake("no USER given");
  if (operands.size() > 1) throw arguments.Mistake("unexpected argument '" + operands[1] + "'");
  RowFormat format = RowFormat::kTable;
  if (const std::optional<std::string> name = arguments.Value("format")) {
    const std::optional<RowFormat> named = RowFormatNamed(*name);
    // RowFormatNamed knows csv too, but UserFieldsText has no such form and would write the lines
    // of the table, so it is refused here like an unknown name.
    if (!named || *named == RowFormat::kCsv) {
      throw arguments.Mistake("invalid format '" + *name + "' (table or json)");
    }
    format = *named;
  }
  // The name and the format are copied into the work, which looks at the command line no more.
  return [user = operands.front(), format](Tev& tev) { return ShowUser(tev, user, format); };
}

}  // namespace

extern const CommandRow kShowCommand{
    "show", ReadShow, "every field of one user", kUsage, kOptions, kNotes, true,
};

}  // namespace tev
