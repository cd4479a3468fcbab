#pragma once
// The program's ends with a message, printed before the full screen starts.
#include <string>

#include "screen/tev.h"

namespace tev {

// "  Error: "path" not found!", errorlevel 1.
[[noreturn]] void MissingFileEnd(Tev& tev, const std::string& path);

// An empty line and the message ("\n" separates its lines), then the end
// with the errorlevel.
[[noreturn]] void MessageEnd(Tev& tev, const std::string& line, int errorlevel);

}  // namespace tev
