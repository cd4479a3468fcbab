#pragma once
// The banner that batch runs and the usage screen print first.
#include <array>
#include <string>

#include "platform/line_output.h"

namespace tev {

// The four 54-character banner lines.
std::array<std::string, 4> BannerLines();

// An empty line, the banner lines and another empty line, in light green.
void PrintBanner(LineOutput& out);

// The usage screen; the caller ends the program.
void PrintUsage(LineOutput& out);

}  // namespace tev
