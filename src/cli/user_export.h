#pragma once
// The users of the user file as data for scripts (--export): every record,
// one CSV row or JSON object each, in UTF-8 on the standard output or into
// a file. The export only reads, a block of records at a time, so it is
// safe while BBS nodes run.
//
// The columns, which JSON names the same: record (one-based), name, alias,
// city, phone (stored text up to its NUL, trailing blanks dropped), class
// (the access class name of the level, "" for none), level, calls,
// last_call (YYYY-MM-DD; empty in CSV and null in JSON for no date), state
// (normal, deleted or permanent), flags (the labels the record screen shows
// "Y", blank-separated) and keys (the characters of the keys set, "1"-"8"
// then "A"-"X").
#include <string_view>

#include "cli/result_output.h"
#include "state/tev.h"

namespace tev {

// What --export writes: none, or every user as CSV or as JSON.
enum class ExportFormat { kNone, kCsv, kJson };

// The format of its name, "csv" or "json" in any case; kNone for another.
ExportFormat ExportFormatNamed(std::string_view name);

// Writes every user of the counted user file (tev.rec's geometry) in the
// format: CSV is a header row and one row per user, lines ending in LF;
// JSON is one array with one object per user, an object a line. A failed
// output ends through the failure exit.
void ExportUsers(Tev& tev, ExportFormat format, ResultOutput& output);

}  // namespace tev
