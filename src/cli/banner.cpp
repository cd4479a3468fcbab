/*
 * Builds the banner as four lines of equal width and prints it, alone or above the switch list of
 * the usage screen. The text goes to the LineOutput the caller passes, with a colour number for
 * each line.
 */
#include "cli/banner.h"

#include "state/tev.h"
#include "toolkit/box_drawing.h"

namespace tev {
namespace {

std::string Padded(std::string text) {
  // Cuts as well as pads: text beyond 54 bytes loses its end.
  text.resize(54, ' ');
  return text;
}

}  // namespace

std::array<std::string, 4> BannerLines() {
  // The text before the version takes 38 bytes, each \xF9 being one, which leaves 16. A version of
  // up to 8 characters keeps all the trailing spaces; one longer than 16 is itself cut.
  return {Padded(std::string("         TEV \xF9 *Tevaros User Editor \xF9 ") + kVersionText +
                 "        "),
          Padded("         User file maintenance for the Maximus BBS"),
          Padded("         Browse, edit, search, sort, purge, restore"),
          Padded("         Free software; see the README for details")};
}

void PrintBanner(LineOutput& out) {
  out.Line({}, 10);
  for (const std::string& line : BannerLines()) out.Line(line, 10);
  out.Line({}, 10);
}

void PrintUsage(LineOutput& out) {
  PrintBanner(out);
  out.Line(" Switch:   Purpose/Usage:", 10);
  out.Line(" " + Rule(8) + "  " + Rule(43), 13);
  // Backslashes are doubled for the compiler and print as single ones.
  const char* lines[] = {
      "  /h or ?  Command line help, what you're seeing now.",
      "   /a##    Add description to LastUs##.BBS file.",
      "           Example: /a01 TEXTFILE.DES",
      "    /b     Mono (BW) color switch, default is color.",
      "    /c     [Path]file name to configuration file.",
      "           Example:  /cC:\\Max\\Tev\\Tev.Cfg",
      "   /g###   Go to user ###.",
      "    /m     [Path]file name to MAX.PRM file, default is",
      "           the MAXIMUS environment variable or current",
      "           path.  Example:  /mC:\\Max\\Max.Prm",
      "    /p     Purge the user base.",
      "  /sm[s]   Sort user file, see docs for m and s values.",
      "    /u     [Path]file name to 'USER.BBS' file, default",
      "           is from the Max.Prm file or current path.",
      "           Example:  /uC:\\Max\\User.Bbs",
  };
  for (const char* line : lines) out.Line(line, 14);
}

}  // namespace tev
