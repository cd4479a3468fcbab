#pragma once
// The program's ends with a message, printed before the full screen starts.
#include <optional>
#include <string>
#include <vector>

#include "state/tev.h"

namespace tev {

// "  Error: "path" not found!" and the bell, errorlevel 1.
[[noreturn]] void MissingFileEnd(Tev& tev, const std::string& path);

// A user file (or last-user file) whose record 0 is in neither layout: the
// two length bytes found, errorlevel 1.
[[noreturn]] void UnknownLayoutEnd(Tev& tev, const std::string& path, const LayoutProbe& probe);

// An empty line and the message lines, the alert (if any) after the last,
// then the end with the errorlevel. The names in the lines are data: every
// byte of them shows as its glyph.
[[noreturn]] void MessageEnd(Tev& tev, const std::vector<std::string>& lines, int errorlevel,
                             std::optional<char> alert = {});

}  // namespace tev
