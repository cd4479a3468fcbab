#include "userfile/user_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <vector>

#include "platform/failure.h"
#include "platform/little_endian.h"
#include "platform/text.h"
#include "userfile/changed_ranges.h"
#include "userfile/description_texts.h"
#include "userfile/online_nodes.h"
#include "userfile/record_merge.h"
#include "userfile/record_reader.h"
#include "userfile/record_text.h"
#include "userfile/user_index.h"

namespace tev {
namespace {

constexpr std::size_t kLineWidth = 55;

File OpenUserFile(const Files& files, const std::string& path, OpenMode mode) {
  auto file = files.Open(path, mode);
  if (!file) Fail(Failure::kUserFileOpen, FileFailure("Cannot open", path));
  return std::move(*file);
}

std::uint64_t RecordOffset(const RecordBuffer& buffer, std::int32_t physical) {
  return static_cast<std::uint64_t>(physical) * buffer.Stride;
}

// The record image at the offset, in the file's layout.
UserRecord ReadRecordAt(const File& file, std::uint64_t offset, const RecordLayout& layout) {
  UserRecord read(layout);
  if (file.ReadAt(offset, read.image()) != layout.recordSize) {
    Fail(Failure::kUserFileRead, FileFailure("Cannot read a whole record of", file.Path()));
  }
  return read;
}

// The first bytes of the file, as many as the longest record image has
// (fewer when the file is shorter; the rest stay 0), and what they say
// about the file's layout. An empty file ends through the failure exit.
struct RecordZero {
  std::array<std::uint8_t, kLargestRecordSize> image{};
  LayoutProbe probe;
};

RecordZero ReadRecordZero(const File& file) {
  if (file.Length() == 0) Fail(Failure::kUserFileEmpty, file.Path() + " holds no user");
  RecordZero zero;
  const std::size_t got = ReadOrFail(file, 0, zero.image, Failure::kUserFileRead);
  zero.probe = ProbeLayout(std::span(zero.image).first(got));
  return zero;
}

// The record into the buffer as the file holds it, with the texts made from
// it.
void TakeRecord(RecordBuffer& buffer, const UserRecord& record) {
  buffer.record = record;
  buffer.loaded = record;
  buffer.PendingDescription.reset();
  buffer.Flags1Text = FlagText(record.flags1());
  buffer.Flags2Text = FlagText(record.flags2());
  buffer.KeysText = KeysText(record.keys());
}

WriteBackOutcome Failed(const std::string& file) {
  return {WriteBackResult::kFailed, {}, file, FileErrorText()};
}

// Whether the name index, which hashes both names, needs the record's entry
// rewritten.
bool NamesDiffer(const UserRecord& a, const UserRecord& b) {
  return UpToNul(a.userName()) != UpToNul(b.userName()) || UpToNul(a.alias()) != UpToNul(b.alias());
}

// Stores the ranges of the record at the offset; nothing, or the system's
// reason when a write failed. Whatever part of the ranges went is then put
// back as the disk held it.
std::optional<std::string> WriteRanges(File& file, std::uint64_t offset,
                                       const std::vector<ByteRange>& ranges,
                                       const UserRecord& written, const UserRecord& on_disk) {
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    const ByteRange& range = ranges[i];
    if (file.WriteAt(offset + range.offset, written.image().subspan(range.offset, range.width))) {
      continue;
    }
    std::string reason = FileErrorText();
    for (std::size_t j = 0; j <= i; ++j) {
      file.WriteAt(offset + ranges[j].offset,
                   on_disk.image().subspan(ranges[j].offset, ranges[j].width));
    }
    return reason;
  }
  return std::nullopt;
}

// Where a write-back stores its record, and whether the name index entry
// goes with it.
struct RecordPlace {
  const UserFileNames& names;
  std::int32_t physical;
  std::uint64_t offset;
  bool renamed;  // the operator changed the name or alias
};

// The name index entry first, then the record's changed fields, so that the
// two never disagree: an entry that cannot be written leaves the record
// unwritten, and a record that cannot be written puts the entry back.
WriteBackOutcome StoreRecord(const Files& files, File& file, const RecordPlace& place,
                             const UserRecord& on_disk, const UserRecord& written) {
  const std::string& base = place.names.base;
  if (place.renamed && !UpdateIndexEntry(files, base, place.physical, written)) {
    WriteBackOutcome failed = Failed(CompanionName(base, ".IDX"));
    failed.index = IndexEntry::kNotWritten;
    return failed;
  }
  const auto reason =
      WriteRanges(file, place.offset, ChangedRanges(on_disk, written), written, on_disk);
  if (!reason) return {WriteBackResult::kWritten};
  WriteBackOutcome failed{WriteBackResult::kFailed, {}, place.names.path, *reason};
  if (place.renamed && !UpdateIndexEntry(files, base, place.physical, on_disk)) {
    failed.index = IndexEntry::kAhead;
  }
  return failed;
}

// The folder part of a DOS name, separator included.
std::string DosFolder(const std::string& dos_name) {
  return dos_name.substr(0, dos_name.find_last_of("\\/:") + 1);
}

std::string DescriptionAt(const Files& files, const std::string& user_file_base,
                          std::int32_t offset) {
  if (offset <= 0) return {};
  // Only a missing file or an entry beyond its end means no description; a
  // file that fails to open or read is a failure, not an empty text.
  const std::string name = DescriptionFileName(files, user_file_base);
  if (!files.Exists(name)) return {};
  auto file = files.Open(name, OpenMode::kRead);
  if (!file) Fail(Failure::kDescriptionFileRead, FileFailure("Cannot open", name));
  std::array<std::uint8_t, kLongestDescriptionEntry> entry;
  const std::size_t got =
      ReadOrFail(*file, static_cast<std::uint64_t>(offset), entry, Failure::kDescriptionFileRead);
  return std::string(DescriptionEntryText(std::span(entry).first(got)));
}

std::vector<std::uint8_t> DescriptionEntry(std::uint16_t owner, const std::string& text) {
  const auto length = static_cast<std::uint16_t>(text.size());
  std::vector<std::uint8_t> entry(4 + text.size());
  StoreWord(entry, 0, owner);
  StoreWord(entry, 2, length);
  std::copy(text.begin(), text.end(), entry.begin() + 4);
  return entry;
}

// Opens the description file for appending, creating it beside the user
// file when it does not exist yet.
std::optional<File> OpenDescriptionFile(const Files& files, const std::string& user_file_base) {
  const std::string name = DescriptionFileName(files, user_file_base);
  if (files.Exists(name)) return files.Open(name, OpenMode::kWrite);
  return files.Open(name, OpenMode::kCreate);
}

// The first free slot above a used one, else the record count unless that
// is taken, else one above the largest; nothing when every one of the 65,536
// values is taken. Slots compare as signed 16-bit words, so slots above
// 32767 sort first.
std::optional<std::uint16_t> FreeSlot(std::vector<std::int16_t> slots) {
  std::sort(slots.begin(), slots.end());
  for (std::size_t i = 1; i < slots.size(); ++i) {
    if (slots[i] - slots[i - 1] > 1) return static_cast<std::uint16_t>(slots[i - 1] + 1);
  }
  for (const auto candidate :
       {static_cast<std::int16_t>(slots.size()), static_cast<std::int16_t>(slots.back() + 1)}) {
    if (!std::binary_search(slots.begin(), slots.end(), candidate)) {
      return static_cast<std::uint16_t>(candidate);
    }
  }
  return std::nullopt;
}

}  // namespace

std::int32_t PhysicalRecord(const RecordBuffer& buffer, std::int32_t display_position) {
  // Positions past the sorted order (a record appended since it was built)
  // are physical numbers already.
  if (buffer.PrimarySortKey > 0 && display_position >= 0 &&
      static_cast<std::size_t>(display_position) < buffer.RecordOrder.size()) {
    return buffer.RecordOrder[static_cast<std::size_t>(display_position)];
  }
  return display_position;
}

LayoutProbe ProbeUserFile(const Files& files, const std::string& path) {
  return ReadRecordZero(OpenUserFile(files, path, OpenMode::kRead)).probe;
}

PurgedUsersLayout ProbePurgedUsers(const Files& files, const std::string& path,
                                   const RecordLayout& user_layout) {
  if (files.Missing(path)) return {&user_layout, ""};
  const std::optional<File> file = files.Open(path, OpenMode::kRead);
  if (!file) return {nullptr, FileFailure("Cannot open", path)};
  std::array<std::uint8_t, kLargestRecordSize> first{};
  const std::size_t got = ReadOrFail(*file, 0, first, Failure::kUserFileRead);
  if (got < kDosLayout.recordSize) return {&user_layout, ""};
  const LayoutProbe probe = ProbeLayout(std::span(first).first(got));
  // Its records are bare images, whatever stride the user file they came
  // from has; a length byte below 23 names no layout.
  if (probe.layout != nullptr && probe.stride >= probe.layout->recordSize) {
    return {probe.layout, ""};
  }
  return {nullptr, path + " holds records of neither layout: its first holds " +
                       std::to_string(probe.dosLengthByte) + " at byte 161 and " +
                       std::to_string(probe.linuxLengthByte) + " at byte 163"};
}

std::int32_t CountRecords(const Files& files, const std::string& path, RecordBuffer& buffer) {
  const File file = OpenUserFile(files, path, OpenMode::kRead);
  const RecordZero zero = ReadRecordZero(file);
  if (zero.probe.layout == nullptr) {
    Fail(Failure::kUserFileUnknownLayout, path + " holds records of neither layout");
  }
  buffer.Layout = zero.probe.layout;
  buffer.Stride = zero.probe.stride;
  buffer.record = UserRecord(
      RecordView(*buffer.Layout, std::span(zero.image).first(buffer.Layout->recordSize)));
  buffer.loaded = buffer.record;
  // A file too short for one whole record holds no record to edit.
  const std::uint64_t count = file.Length() / buffer.Stride;
  if (count == 0) Fail(Failure::kUserFileEmpty, path + " holds no whole record");
  return static_cast<std::int32_t>(count - 1);
}

void LoadCurrent(const Files& files, const UserFileNames& names, RecordBuffer& buffer) {
  const std::int32_t physical = PhysicalRecord(buffer, buffer.CurrentRecord);
  TakeRecord(buffer, ReadRecordAt(OpenUserFile(files, names.path, OpenMode::kRead),
                                  RecordOffset(buffer, physical), *buffer.Layout));
  if (!buffer.RestoreMode) ReadDescription(files, names.base, buffer);
  buffer.OnlineNode =
      names.system ? FindOnlineNode(files, *names.system, buffer.record) : std::nullopt;
}

WriteBackOutcome WriteBack(const Files& files, const UserFileNames& names, RecordBuffer& buffer) {
  const std::int32_t physical = PhysicalRecord(buffer, buffer.CurrentRecord);
  const UserRecord& loaded = buffer.loaded;
  const UserRecord& edited = buffer.record;
  // The index belongs to the user file, not to the purged-users file.
  const bool renamed = !buffer.RestoreMode && NamesDiffer(loaded, edited);
  const RecordPlace place{names, physical, RecordOffset(buffer, physical), renamed};
  WriteBackOutcome outcome;
  UserRecord written;
  {
    // Read, compare and write in one open. Only the fields that differ
    // from the disk's record go, so that a node's write between the read
    // and the write survives unless it is to one of those fields.
    auto file = files.Open(names.path, OpenMode::kReadWrite);
    if (!file) return Failed(names.path);
    UserRecord on_disk(edited.layout());
    const auto got = file->ReadAt(place.offset, on_disk.image());
    if (!got) return Failed(names.path);
    if (*got < on_disk.image().size() || on_disk.lastReadIndex() != loaded.lastReadIndex()) {
      return {WriteBackResult::kRecordGone};
    }
    // A description the file has taken stays taken, also when the record
    // then fails: the next try writes the record with it.
    if (buffer.PendingDescription) {
      if (!AppendDescription(files, names.base, *buffer.PendingDescription, buffer)) {
        std::string reason = FileErrorText();
        return {WriteBackResult::kFailed, {}, DescriptionFileName(files, names.base), reason};
      }
      buffer.PendingDescription.reset();
    }
    written = edited;
    if (on_disk != loaded) {
      RecordMerge merge = MergeRecord(loaded, edited, on_disk);
      written = merge.merged;
      outcome = {WriteBackResult::kMerged, std::move(merge.conflicts)};
    }
    WriteBackOutcome stored = StoreRecord(files, *file, place, on_disk, written);
    if (stored.result == WriteBackResult::kFailed) return stored;
  }
  TakeRecord(buffer, written);
  if (outcome.result == WriteBackResult::kMerged && !buffer.RestoreMode) {
    ReadDescription(files, names.base, buffer);
  }
  buffer.ModifiedFlag = false;
  return outcome;
}

void DropEdit(const Files& files, const UserFileNames& names, RecordBuffer& buffer) {
  const UserRecord last_read = buffer.loaded;
  TakeRecord(buffer, last_read);
  if (!buffer.RestoreMode) ReadDescription(files, names.base, buffer);
  buffer.ModifiedFlag = false;
}

SlotScan ScanSlots(const Files& files, const std::string& path, RecordBuffer& buffer) {
  const std::int32_t last = CountRecords(files, path, buffer);
  SlotScan scan;
  scan.slots.reserve(static_cast<std::size_t>(last) + 1);
  // One pass over the file in large blocks: a read per record would cost
  // several times the read of the whole file.
  RecordReader reader(files, path, *buffer.Layout, buffer.Stride,
                      RecordReader::BlockFor(buffer.Stride));
  for (std::int32_t n = 0; n <= last; ++n) {
    scan.slots.push_back(static_cast<std::int16_t>(reader.Read(n).Word(UserField::lastReadIndex)));
  }
  buffer.record = UserRecord(reader.Read(last));
  buffer.loaded = buffer.record;
  scan.free = FreeSlot(scan.slots);
  return scan;
}

void CatchUpWithAppends(const File& file, const RecordBuffer& buffer, std::uint64_t records,
                        SlotScan& scan) {
  bool taken = false;
  for (std::uint64_t n = scan.slots.size(); n < records; ++n) {
    const UserRecord appended = ReadRecordAt(file, n * buffer.Stride, *buffer.Layout);
    scan.slots.push_back(static_cast<std::int16_t>(appended.lastReadIndex()));
    taken = taken || appended.lastReadIndex() == scan.free;
  }
  if (taken) scan.free = FreeSlot(scan.slots);
}

std::optional<AppendedRecord> AppendNewUser(
    const Files& files, const std::string& path, const RecordBuffer& buffer, SlotScan& scan,
    const std::function<UserRecord(std::uint16_t slot)>& make) {
  File file = OpenUserFile(files, path, OpenMode::kReadWrite);
  const std::uint32_t stride = buffer.Stride;
  const std::uint64_t old_length = file.Length();
  const std::uint64_t count = old_length / stride;
  const std::uint64_t offset = count * stride;
  CatchUpWithAppends(file, buffer, count, scan);
  if (!scan.free) return std::nullopt;
  std::vector<std::uint8_t> partial(old_length - offset);
  if (file.ReadAt(offset, partial) != partial.size()) {
    Fail(Failure::kUserFileRead, FileFailure("Cannot read", path));
  }
  const UserRecord record = make(*scan.free);
  std::vector<std::uint8_t> image(stride, 0);
  std::ranges::copy(record.image(), image.begin());
  if (!file.WriteAt(offset, image)) {
    const std::string why = FileFailure("Cannot write", path);
    file.Truncate(old_length);
    file.WriteAt(offset, partial);
    Fail(Failure::kUserFileWrite, why);
  }
  return AppendedRecord{static_cast<std::int32_t>(count),
                        static_cast<std::int32_t>(file.Length() / stride) - 1};
}

void ReadDescription(const Files& files, const std::string& user_file_base, RecordBuffer& buffer) {
  buffer.DescriptionText = DescriptionAt(files, user_file_base, buffer.record.descriptionOffset());
  for (std::size_t line = 0; line < buffer.DescriptionLines.size(); ++line) {
    const std::size_t from = std::min(line * kLineWidth, buffer.DescriptionText.size());
    std::string& text = buffer.DescriptionLines[line];
    text = buffer.DescriptionText.substr(from, kLineWidth);
    text.resize(kLineWidth, ' ');
  }
}

bool AppendDescription(const Files& files, const std::string& user_file_base,
                       const std::string& text, RecordBuffer& buffer) {
  const std::string trimmed = TrimRight(text);
  if (trimmed.empty()) {
    buffer.record.setDescriptionOffset(0);
    return true;
  }
  if (!files.Exists(DescriptionFileName(files, user_file_base)) &&
      !files.AnyMatches(user_file_base + "*.*")) {
    buffer.record.setDescriptionOffset(0);
    return false;
  }
  auto file = OpenDescriptionFile(files, user_file_base);
  if (!file) return false;
  // An empty file gets its head too, so that no entry lands on offset 0,
  // which means "no description".
  static constexpr std::array<std::uint8_t, 2> kHead = {'M', '!'};
  const std::uint64_t before = file->Length();
  // A write that goes in part (a full disk) is cut off again: the BBS must
  // never find half an entry at the end of the file.
  const auto cut_back = [&] {
    const int error = errno;
    file->Truncate(before);
    errno = error;
    return false;
  };
  if (before == 0 && !file->WriteAt(0, kHead)) return cut_back();
  const std::uint64_t at = file->Length();
  const std::string stored = text.ends_with('\0') ? text : trimmed + '\0';
  if (!file->WriteAt(at, DescriptionEntry(buffer.record.lastReadIndex(), stored))) {
    return cut_back();
  }
  buffer.record.setDescriptionOffset(static_cast<std::int32_t>(at));
  return true;
}

std::string DescriptionFileName(const Files& files, const std::string& user_file_base) {
  // The name lookup ignores case, so this finds "USER.Ext" as well; the
  // spelling on disk is kept so that renames leave it as it was.
  const std::string name = CompanionName(user_file_base, ".EXT");
  if (!files.Exists(name)) return name;
  const std::string host = files.HostPath(name);
  return DosFolder(user_file_base) + host.substr(host.rfind('/') + 1);
}

}  // namespace tev
