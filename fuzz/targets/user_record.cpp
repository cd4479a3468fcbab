// The user file as start-up and the record screen read it: record 0 names
// the layout and stride, then the program's start (StartInteractive) loads
// and draws each record with every field shown through the BBS tables.
#include "screen/main_loop.h"
#include "support/fuzz_folder.h"
#include "support/sample_state.h"
#include "userfile/user_file.h"

using namespace tev;

namespace {

// Enough records to reach every place a stride can put them in a small input.
constexpr std::int32_t kRecordsShown = 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzProgram program;
  Tev& tev = program.tev;
  testing::FillSampleState(tev);
  tev.paths.UserFileBase = "USER";
  tev.paths.UserFilePath = "USER.BBS";
  fuzz::Folder().Write("USER.BBS", fuzz::Input(data, size));
  fuzz::Refusing([&] {
    tev.rec.LastRecord = CountRecords(tev.files, tev.paths.UserFilePath, tev.rec);
    for (std::int32_t n = 0; n <= std::min(tev.rec.LastRecord, kRecordsShown); ++n) {
      tev.rec.CurrentRecord = n;
      StartInteractive(tev);
    }
  });
  return 0;
}
