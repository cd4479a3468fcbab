#include "startup/endings.h"

#include "platform/failure.h"

namespace tev {

void MissingFileEnd(Tev& tev, const std::string& path) {
  MessageEnd(tev, {"  Error: \"" + path + "\" not found!"}, 1, kBell);
}

void MessageEnd(Tev& tev, const std::vector<std::string>& lines, int errorlevel,
                std::optional<char> alert) {
  tev.out.Line();
  tev.out.Lines(lines, alert);
  EndProgram(errorlevel);
}

}  // namespace tev
