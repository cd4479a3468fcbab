#include "maintenance/key_pass.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "platform/failure.h"
#include "platform/little_endian.h"
#include "platform/mapped_file.h"
#include "userfile/record_reader.h"
#include "userfile/record_view.h"

namespace tev {

namespace {

// Whether the record's keys changed; only its four key bytes are stored.
bool ChangeKeys(const RecordLayout& layout, const KeyChanges& changes,
                std::span<std::uint8_t> image) {
  const RecordView record(layout, image);
  if (!changes.Changes(record.Word(UserField::accessLevel))) return false;
  const std::uint32_t keys = record.Long(UserField::keys);
  const std::uint32_t applied = changes.Applied(keys);
  if (applied == keys) return false;
  StoreLong(image, layout[UserField::keys].offset, applied);
  return true;
}

// The records in the file's mapped pages; nothing when the file cannot be
// mapped.
std::optional<std::int64_t> ChangeMapped(const File& file, const RecordLayout& layout,
                                         std::uint32_t stride, const KeyChanges& changes) {
  const std::uint64_t count = file.Length() / stride;
  if (count == 0) return 0;
  const std::size_t size = static_cast<std::size_t>((count - 1) * stride + layout.recordSize);
  const std::optional<MappedFile> mapped = MappedFile::Map(file, size, MapAccess::kReadWrite);
  if (!mapped) return std::nullopt;
  const std::span<std::uint8_t> bytes = mapped->writable();
  std::int64_t changed = 0;
  for (std::uint64_t r = 0; r < count; ++r) {
    changed += ChangeKeys(layout, changes, bytes.subspan(r * stride, layout.recordSize));
  }
  if (changed > 0 && !mapped->Flush()) {
    Fail(Failure::kUserFileWrite, FileFailure("Cannot flush", file.Path()));
  }
  return changed;
}

// Neighbouring changed records of a block, written in one go: bytes
// from..to of the block, from the first image to the end of the last, with
// the bytes a wider stride keeps between them as they were read. One write
// per record would cost many times the read of the file.
struct ChangedRun {
  std::size_t from = 0, to = 0;
  std::size_t next = 0;  // where the record after the last one starts

  bool Empty() const { return from == to; }
};

class KeyPass {
 public:
  KeyPass(File& file, const RecordLayout& layout, std::uint32_t stride, const KeyChanges& changes)
      : file_(file),
        layout_(layout),
        stride_(stride),
        changes_(changes),
        records_per_block_(RecordReader::BlockFor(stride)),
        block_((records_per_block_ - 1) * stride + layout.recordSize) {}

  std::int64_t Apply() {
    // Records a node appends meanwhile are left for the next run.
    const std::uint64_t count = file_.Length() / stride_;
    for (std::uint64_t first = 0; first < count; first += records_per_block_) {
      const std::uint64_t records = std::min<std::uint64_t>(records_per_block_, count - first);
      if (!ChangeBlock(first * stride_, static_cast<std::size_t>(records))) break;
    }
    return changed_;
  }

 private:
  // False when the file ended before the block did.
  bool ChangeBlock(std::uint64_t at, std::size_t records) {
    const std::size_t wanted = (records - 1) * stride_ + layout_.recordSize;
    const std::span<std::uint8_t> bytes = std::span(block_).first(wanted);
    const std::size_t got = ReadOrFail(file_, at, bytes, Failure::kUserFileRead);
    const std::size_t whole =
        got < layout_.recordSize ? 0 : (got - layout_.recordSize) / stride_ + 1;
    ChangedRun run;
    for (std::size_t r = 0; r < std::min(records, whole); ++r) {
      const std::size_t start = r * stride_;
      if (!ChangeKeys(layout_, changes_, bytes.subspan(start, layout_.recordSize))) continue;
      ++changed_;
      if (run.Empty() || run.next != start) {
        Write(at, bytes, run);
        run.from = start;
      }
      run.to = start + layout_.recordSize;
      run.next = start + stride_;
    }
    Write(at, bytes, run);
    return got == wanted;
  }

  void Write(std::uint64_t at, std::span<const std::uint8_t> bytes, const ChangedRun& run) {
    if (run.Empty()) return;
    if (!file_.WriteAt(at + run.from, bytes.subspan(run.from, run.to - run.from))) {
      Fail(Failure::kUserFileWrite, FileFailure("Cannot write", file_.Path()));
    }
  }

  File& file_;
  const RecordLayout& layout_;
  const std::uint32_t stride_;
  const KeyChanges& changes_;
  const std::size_t records_per_block_;
  std::vector<std::uint8_t> block_;
  std::int64_t changed_ = 0;
};

}  // namespace

std::int64_t ApplyKeyChanges(const Files& files, const std::string& path,
                             const RecordLayout& layout, std::uint32_t stride,
                             const KeyChanges& changes, KeyPassWay way) {
  auto file = files.Open(path, OpenMode::kReadWrite);
  if (!file) Fail(Failure::kUserFileOpen, FileFailure("Cannot open", path));
  if (way == KeyPassWay::kMapped) {
    if (const auto changed = ChangeMapped(*file, layout, stride, changes)) return *changed;
  }
  const std::int64_t changed = KeyPass(*file, layout, stride, changes).Apply();
  // "Finished" means on the disk, as for every other job.
  if (changed > 0 && !file->Flush()) {
    Fail(Failure::kUserFileWrite, FileFailure("Cannot flush", path));
  }
  return changed;
}

}  // namespace tev
