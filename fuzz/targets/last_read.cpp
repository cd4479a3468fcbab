// A last-read file of either kind and the slots the purge clears in it: the
// first input byte picks the slot size and three pointers, the rest is the
// file. Only the slots of those pointers change, to zeros, and the file
// grows only by the rest of a slot it held two bytes or more of.
#include <cstdlib>
#include <vector>

#include "maintenance/last_read_purge.h"
#include "support/fuzz_folder.h"

using namespace tev;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint32_t slot = data[0] & 1 ? 4 : 2;
  const std::span<const std::uint8_t> before(data + 1, size - 1);
  const std::uint16_t pointers[] = {static_cast<std::uint16_t>(data[0] >> 1), 0,
                                    static_cast<std::uint16_t>(before.size() / slot)};
  const fuzz::FuzzFolder& folder = fuzz::Folder();
  folder.Write("LASTREAD.BBS", before);
  if (!ClearSlots(folder.files, {"LASTREAD.BBS", slot}, pointers)) std::abort();
  std::optional<File> file = folder.files.Open("LASTREAD.BBS", OpenMode::kRead);
  if (!file) std::abort();
  std::vector<std::uint8_t> after(file->Length());
  if (file->ReadAt(0, after) != after.size() || after.size() < before.size() ||
      after.size() > before.size() + slot) {
    std::abort();
  }
  // A slot is cleared when the file is longer than its offset + 1.
  const auto cleared = [&](std::size_t at) {
    for (const std::uint16_t pointer : pointers) {
      const std::size_t offset = std::size_t{pointer} * slot;
      if (at / slot == pointer && before.size() > offset + 1) return true;
    }
    return false;
  };
  for (std::size_t at = 0; at < after.size(); ++at) {
    const bool same = at < before.size() && after[at] == before[at];
    if (cleared(at) ? after[at] != 0 : !same) std::abort();
  }
  return 0;
}
