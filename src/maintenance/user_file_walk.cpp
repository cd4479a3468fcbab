/*
 * Reads the user file a block at a time and hands each whole record to the visitor out of one
 * reused buffer, so what a visit changes there is overwritten by the next block.
 */
#include "maintenance/user_file_walk.h"

#include <algorithm>
#include <vector>

#include "platform/failure.h"

namespace tev {

namespace {

constexpr std::size_t kBlockBytes = 1 << 20;

}  // namespace

bool WalkUserFile(const Tev& tev,
                  const std::function<bool(std::int32_t, std::span<std::uint8_t>)>& visit) {
  const std::string& path = tev.paths.UserFilePath;
  const std::uint32_t stride = tev.rec.Stride;
  const std::optional<File> from = tev.files.Open(path, OpenMode::kRead);
  if (!from) Fail(Failure::kUserFileOpen, FileFailure("Cannot open", path));
  const std::uint64_t count = from->Length() / stride;
  // With a stride of 1000 a block holds 1048 records; the floor of 1 keeps the loop advancing when
  // a stride exceeds kBlockBytes.
  const std::uint64_t per_block = std::max<std::uint64_t>(kBlockBytes / stride, 1);
  std::vector<std::uint8_t> block(per_block * stride);
  for (std::uint64_t first = 0; first < count; first += per_block) {
    const std::uint64_t records = std::min(per_block, count - first);
    const std::span<std::uint8_t> bytes = std::span(block).first(records * stride);
    // count was taken once at the start, so a short read means the file shrank meanwhile.
    if (ReadOrFail(*from, first * stride, bytes, Failure::kUserFileRead) != bytes.size()) {
      Fail(Failure::kUserFileRead, path + " is shorter than it was");
    }
    for (std::uint64_t i = 0; i < records; ++i) {
      if (!visit(static_cast<std::int32_t>(first + i + 1), bytes.subspan(i * stride, stride))) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace tev
