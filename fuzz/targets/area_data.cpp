// The message-area data file as the purge walks it to find each area's
// last-read file: override entries of either size, records of any length.
#include <cstdlib>

#include "maintenance/last_read_purge.h"
#include "support/fuzz_folder.h"

using namespace tev;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  for (const LastReadFile& file : LastReadFiles(input)) {
    if (file.slot_size != 2 && file.slot_size != 4) std::abort();
  }
  // The whole walk, over files that do not exist: nothing is written.
  const fuzz::FuzzFolder& folder = fuzz::Folder();
  folder.Write("MAREA.DAT", input);
  const std::uint16_t pointers[] = {1, 2, 65535};
  fuzz::Refusing([&] {
    for (const LastReadFile& file : ExistingLastReadFiles(folder.files, "MAREA.DAT", "NOWHERE\\")) {
      ClearSlots(folder.files, file, pointers);
    }
  });
  return 0;
}
