// tev list: the users as a table for the terminal, or CSV or JSON.
#include "cli/command.h"
#include "cli/user_query.h"

namespace tev {
namespace {

// The help of --fields below spells out the same names by hand, so a change here must be made
// there too.
constexpr std::string_view kDefaultFields =
    "record,name,alias,city,class,level,calls,last_call,state";

constexpr std::string_view kUsage[] = {
    "tev list [--where EXPR] [--sort F,...] [--fields F,...] [--format FORMAT]",
};

constexpr CommandOption kOptions[] = {
    {0, "where", "EXPR", "only the users the filter takes (below)"},
    {0, "sort", "FIELDS",
     "sort by the fields, the first first; a \"-\" before a field sorts it from the top"},
    {0, "fields", "FIELDS",
     "the columns, by name (default: record, name, alias, city, class, level, calls, last_call, "
     "state)"},
    {0, "format", "FORMAT", "table (the default), csv or json"},
};

constexpr std::string_view kNotes[] = {
    "Every user of the user file, deleted ones too, in file order unless sorted;",
    "texts compare without regard to case, and users alike keep the file's order.",
    "A table has a header row and aligned columns; csv and json are the export's.",
    "With --where the status is 3 when the filter takes nobody, and the header",
    "or the empty array is written all the same.",
    "",
    "A filter compares fields with a value: = != < <= > >= for any field, ~ and !~",
    "(contains) for texts, has for flags and keys; comparisons join with and, or,",
    "not and parentheses. A value is a word or a quoted text; dates are YYYY-MM-DD,",
    "today or days from today (-365d), levels numbers or class names:",
    "  level < 20 and days_since_call > 365",
    "  (name ~ smith or alias ~ \"J. Smith\") and not flags has HotKy",
};

// Checks all it can from the command line alone and gathers it in a query; the work returned
// touches Tev only when it is called. The text of --where is handed on as given, without being
// looked at here.
CommandWork ReadList(const CommandArguments& arguments) {
  if (!arguments.operands().empty()) {
    throw arguments.Mistake("unexpected argument '" + arguments.operands().front() + "'");
  }
  UserQuery query;
  query.fields = ChosenFields(arguments, kDefaultFields);
  query.where = arguments.Value("where");
  // Without --format the query keeps the format UserQuery starts with. A name RowFormatNamed
  // doesn't know ends the reading here, before there is an output.
  if (const std::optional<std::string> format = arguments.Value("format")) {
    const std::optional<RowFormat> named = RowFormatNamed(*format);
    if (!named) throw arguments.Mistake("invalid format '" + *format + "' (table, csv or json)");
    query.format = *named;
  }
  if (const std::optional<std::string> sort = arguments.Value("sort")) {
    std::string error;
    // SortKeysOf gives no keys for a bad list and leaves the reason in `error`, which becomes the
    // text of the mistake.
    const auto keys = SortKeysOf(*sort, error);
    if (!keys) throw arguments.Mistake(error);
    query.sort = *keys;
  }
  // The query is captured as a copy because the arguments need not live until the work runs. No
  // file is named to ResultOutput, so the rows go to standard output, and "the list" is what a
  // failed write calls them.
  return [query](Tev& tev) {
    ResultOutput output(tev, "the list");
    return WriteUsers(tev, query, output);
  };
}

}  // namespace

extern const CommandRow kListCommand{
    "list", ReadList, "the users as a table, CSV or JSON", kUsage, kOptions, kNotes, true,
};

}  // namespace tev
