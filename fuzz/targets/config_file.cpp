// The program's configuration file as start-up reads it, the record screen
// drawn in the scheme and date format it names, and a save of the settings
// unchanged, which must write back the bytes read.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "screen/record_screen.h"
#include "state/config.h"
#include "support/fuzz_folder.h"
#include "support/sample_state.h"

using namespace tev;

namespace {

std::vector<std::uint8_t> FileBytes(const Files& files, const std::string& name) {
  std::ifstream in(files.HostPath(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzProgram program;
  Tev& tev = program.tev;
  testing::FillSampleState(tev);
  fuzz::Folder().Write("TEV.CFG", fuzz::Input(data, size));
  fuzz::Refusing([&] {
    tev.config.ColourScheme.reset();
    LoadConfig(tev.files, "TEV.CFG", tev.config);
    if (!tev.config.ColourScheme) tev.config.ColourScheme = kColor2;
    tev.palette = ComputePalette(*tev.config.ColourScheme);
    DrawWholeRecordScreen(tev);

    SaveConfig(tev.files, "TEV.CFG", tev.config);
    std::vector<std::uint8_t> expected(data, data + size);
    if (expected.size() < config_offset::kSize) expected.resize(config_offset::kSize, 0);
    if (FileBytes(tev.files, "TEV.CFG") != expected) {
      std::fprintf(stderr, "an unchanged save rewrote the file\n");
      std::abort();
    }
  });
  return 0;
}
