#pragma once
// The description run: the text of a file becomes the description of the
// caller whom the BBS left in a node's last-user file.
#include <array>
#include <span>
#include <string>

#include "startup/command_line.h"
#include "state/tev.h"

namespace tev {

// The first three lines of a text laid out as three description lines of
// 55 characters: a longer line is cut at its last blank within 55
// characters (or at 55 when it has none) and the rest goes in front of the
// next line; what runs beyond the third line is lost.
std::array<std::string, 3> LayOutDescription(std::span<const std::string> text_lines);

// Describes the last caller of the choice's node from its source file: the
// description is appended to the user file's description file and the
// last-user record, pointing at it, is written back. Always ends the program:
// errorlevel 0 when done, 1 without a message when there is no last-user
// file, 1 with one when the description cannot be written.
[[noreturn]] void RunDescription(Tev& tev, const RunChoice& choice);

}  // namespace tev
