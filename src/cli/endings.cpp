/*
 * Ends the program with a message: the endings for particular cases only word their lines and pass
 * them to MessageEnd, which prints them and then exits, so none of them returns.
 */
#include "cli/endings.h"

#include "platform/failure.h"

namespace tev {

void MissingFileEnd(Tev& tev, const std::string& path) {
  MessageEnd(tev, {"  Error: \"" + path + "\" not found!"}, 1, kBell);
}

void UnknownLayoutEnd(Tev& tev, const std::string& path, const LayoutProbe& probe) {
  // Both bytes are shown, as neither layout could be recognised.
  MessageEnd(tev,
             {"  Error: \"" + path + "\" is not a user file TEV can read:",
              "  its record 0 holds " + std::to_string(probe.dosLengthByte) + " at byte 161 and " +
                  std::to_string(probe.linuxLengthByte) + " at byte 163, where the BBS keeps 23",
              "  (byte 161 in records of 460 bytes, byte 163 in the Linux build's of 468)."},
             1, kBell);
}

void MessageEnd(Tev& tev, const std::vector<std::string>& lines, int errorlevel,
                std::optional<char> alert) {
  tev.out.Line();
  tev.out.Lines(lines, alert);
  EndProgram(errorlevel);
}

}  // namespace tev
