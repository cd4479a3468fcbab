// The help file shown on the help screen, left with Esc.
#include "search/help_screen.h"
#include "support/fuzz_folder.h"
#include "support/sample_state.h"

using namespace tev;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzProgram program;
  Tev& tev = program.tev;
  testing::FillSampleState(tev);
  tev.paths.HelpPath = "TEV.HLP";
  fuzz::Folder().Write("TEV.HLP", fuzz::Input(data, size));
  program.keys.Press("\x1B");
  fuzz::Refusing([&] { ShowHelp(tev); });
  return 0;
}
