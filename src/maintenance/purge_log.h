#pragma once
// The log of purge runs: text lines appended to the file the configuration
// names, each stamped with the day, month and time.
#include <span>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "state/tev.h"

namespace tev {

// The tag ("+" begin and end, "!" a purged user), a blank, the day, the
// month's abbreviation, the time, " TEV  " and the text; an empty text
// makes an empty line.
std::string LogLine(char tag, std::string_view text, const DateTime& now);

// Whether a line (without its line end) is one that LogLine makes, or an
// empty one: a tag, the stamp and " TEV  ".
bool IsLogLine(std::string_view line);

// The end of a run whose log cannot be written: the message naming the
// file and the system's reason, errorlevel 1 (the purge did not happen as
// asked).
[[noreturn]] void LogFailureEnd(const Tev& tev, int error);

// Appends the line to the log file (opened and closed for each line);
// nothing when the configuration names none. A log that cannot be written
// ends the program (LogFailureEnd).
void WriteLog(const Tev& tev, char tag, std::string_view text);
// The same for many lines of one tag, appended in one write.
void WriteLog(const Tev& tev, char tag, std::span<const std::string> texts);

}  // namespace tev
