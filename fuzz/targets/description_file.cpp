// The description file, read both ways the program reads it: whole, for the
// jobs over many users, and one entry at a time for the record screen. Both
// must give the same text at every offset.
#include <cstdio>
#include <cstdlib>

#include "support/fuzz_folder.h"
#include "userfile/description_texts.h"
#include "userfile/user_file.h"

using namespace tev;

namespace {

// The single-entry read opens the file for each offset it reads: it reads
// the first offsets, those past the end and, up to a limit, the offsets at
// which the whole-file reader found a text. The whole-file reader sees every
// offset.
constexpr std::int32_t kFirstOffsets = 8;
constexpr int kTextsReadOneByOne = 12;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzFolder& folder = fuzz::Folder();
  folder.Write("USER.EXT", fuzz::Input(data, size));
  fuzz::Refusing([&] {
    const DescriptionTexts texts(folder.files, "USER");
    const auto end = static_cast<std::int32_t>(size) + 1;
    int texts_read = 0;
    for (std::int32_t offset = -1; offset <= end; ++offset) {
      const std::string_view whole = texts.At(offset);
      const bool found = !whole.empty() && texts_read++ < kTextsReadOneByOne;
      if (offset >= kFirstOffsets && offset < end - 1 && !found) continue;
      RecordBuffer buffer;
      buffer.record.setDescriptionOffset(offset);
      ReadDescription(folder.files, "USER", buffer);
      if (buffer.DescriptionText != whole) {
        std::fprintf(stderr, "offset %d: the two readers differ\n", offset);
        std::abort();
      }
    }
  });
  return 0;
}
