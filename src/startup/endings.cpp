#include "startup/endings.h"

#include "platform/failure.h"

namespace tev {

void MissingFileEnd(Tev& tev, const std::string& path) {
  MessageEnd(tev, "  Error: \"" + path + "\" not found!\a", 1);
}

void MessageEnd(Tev& tev, const std::string& line, int errorlevel) {
  tev.out.Line();
  tev.out.Lines(line);
  EndProgram(errorlevel);
}

}  // namespace tev
