#include "maintenance/last_read_purge.h"

#include <array>
#include <optional>

#include "platform/little_endian.h"
#include "platform/text.h"

namespace tev {

namespace {

constexpr std::size_t kHeader = 4;
constexpr std::size_t kPathOffset = 12, kKind = 44, kFixedNeeded = kKind + 1;
constexpr std::uint8_t kMsgArea = 1, kSquishArea = 2;

struct AreaRecord {
  std::size_t fixed, overrides, heap;  // L, V and H
};

std::optional<AreaRecord> RecordAt(std::span<const std::uint8_t> data, std::size_t start) {
  if (start + 6 > data.size()) return std::nullopt;
  return AreaRecord{LoadWord(data, start), LoadWord(data, start + 2), LoadWord(data, start + 4)};
}

// Whether records with overrides of the size follow one another, each of the
// first one's fixed length, exactly to the end of the file.
bool WalksToTheEnd(std::span<const std::uint8_t> data, std::size_t override_size) {
  const std::optional<AreaRecord> first = RecordAt(data, kHeader);
  if (!first) return false;
  std::size_t start = kHeader;
  while (start < data.size()) {
    const std::optional<AreaRecord> record = RecordAt(data, start);
    if (!record || record->fixed != first->fixed || record->fixed < kFixedNeeded) return false;
    start += record->fixed + override_size * record->overrides + record->heap;
  }
  return start == data.size();
}

bool EndsInSeparator(const std::string& path) {
  return !path.empty() && (path.back() == '\\' || path.back() == '/');
}

std::optional<LastReadFile> LastReadFileOf(std::span<const std::uint8_t> record,
                                           std::span<const std::uint8_t> heap) {
  const std::size_t at = LoadWord(record, kPathOffset);
  if (at >= heap.size()) return std::nullopt;
  std::string path = UpperCase(UpToNul(heap.subspan(at)));
  switch (record[kKind]) {
    case kMsgArea:
      return LastReadFile{path + (EndsInSeparator(path) ? "" : "\\") + "LASTREAD.BBS", 2};
    case kSquishArea:
      if (EndsInSeparator(path)) path.pop_back();
      return LastReadFile{path + ".SQL", 4};
    default:
      return std::nullopt;
  }
}

}  // namespace

std::vector<LastReadFile> LastReadFiles(std::span<const std::uint8_t> area_data) {
  const std::size_t override_size = WalksToTheEnd(area_data, 8)    ? 8
                                    : WalksToTheEnd(area_data, 12) ? 12
                                                                   : 8;
  std::vector<LastReadFile> files;
  std::size_t start = kHeader;
  while (const std::optional<AreaRecord> record = RecordAt(area_data, start)) {
    const std::size_t heap_start = start + record->fixed + override_size * record->overrides;
    const std::size_t next = heap_start + record->heap;
    if (record->fixed < kFixedNeeded || next > area_data.size()) break;
    const auto fixed = area_data.subspan(start, record->fixed);
    if (auto file = LastReadFileOf(fixed, area_data.subspan(heap_start, record->heap))) {
      files.push_back(std::move(*file));
    }
    start = next;
  }
  return files;
}

bool ClearSlots(const Files& files, const LastReadFile& file,
                std::span<const std::uint16_t> pointers) {
  // Read access too, for the mapping of its pages.
  std::optional<File> open = files.Open(file.name, OpenMode::kReadWrite, Links::kRefuse);
  if (!open) return false;
  const std::uint64_t length = open->Length();
  // Whole slots in the file; a slot of which the file holds only a part
  // (two bytes or more) is written out, as the BBS would extend it.
  std::vector<std::uint64_t> inside;
  std::vector<std::uint64_t> at_the_end;
  for (const std::uint16_t pointer : pointers) {
    const std::uint64_t offset = std::uint64_t{pointer} * file.slot_size;
    if (offset + file.slot_size <= length) {
      inside.push_back(offset);
    } else if (length > offset + 1) {
      at_the_end.push_back(offset);
    }
  }
  if (!open->ZeroSlots(inside, file.slot_size)) return false;
  constexpr std::array<std::uint8_t, 4> kZeros{};
  for (const std::uint64_t offset : at_the_end) {
    if (!open->WriteAt(offset, std::span(kZeros).first(file.slot_size))) return false;
  }
  return true;
}

std::vector<LastReadFile> ExistingLastReadFiles(const Files& files,
                                                const std::string& area_data_path,
                                                const std::string& system_path) {
  // The BBS's own parameter files name the area data by its base name
  // ("./marea"), to which the BBS adds ".dat".
  const std::string name = files.Exists(area_data_path) ? area_data_path : area_data_path + ".DAT";
  const std::optional<File> area_data = files.Open(name, OpenMode::kRead);
  if (!area_data) return {};
  std::vector<std::uint8_t> bytes(area_data->Length());
  if (area_data->ReadAt(0, bytes) != bytes.size()) return {};
  std::vector<LastReadFile> existing;
  for (LastReadFile file : LastReadFiles(bytes)) {
    if (!DosNames::IsAbsolute(file.name)) file.name = system_path + file.name;
    if (!files.Exists(file.name)) continue;
    file.name = files.HostPath(file.name);
    existing.push_back(std::move(file));
  }
  return existing;
}

}  // namespace tev
