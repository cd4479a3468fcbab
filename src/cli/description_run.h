#pragma once
// The description run: the text of a file becomes the description of the
// caller whom the BBS left in a node's last-user file.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "state/tev.h"

namespace tev {

// The first three lines of a text laid out as three description lines of
// 55 characters: a longer line is cut at its last blank within 55
// characters (or at 55 when it has none) and the rest goes in front of the
// next line; what runs beyond the third line is lost.
std::array<std::string, 3> LayOutDescription(std::span<const std::string> text_lines);

// The last-user file of the node, given in decimal: "LASTUS" + the node in
// hexadecimal, two digits at least, + ".BBS"; a node of 0 or below is the
// local console's "LASTUSER.BBS". A node given with other characters among
// its digits counts the digits alone.
std::string LastUserFileOf(std::string_view node);

// Ends the program as for a missing file when the description run's source
// is not there to read (a file, a pipe or FIFO, a device will do).
void RequireDescriptionSource(Tev& tev, const std::string& source);

// Describes the last caller whom the BBS left in the last-user file (a name
// in the system folder) from the source file: the description is appended
// to the user file's description file and the last-user record, pointing at
// it, is written back. Always ends the program: errorlevel 0 when done, 1
// without a message when there is no last-user file, 1 with one when the
// description cannot be written.
[[noreturn]] void RunDescription(Tev& tev, const std::string& last_user_file,
                                 const std::string& source);

}  // namespace tev
