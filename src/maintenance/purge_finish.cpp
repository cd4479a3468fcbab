#include "maintenance/purge_finish.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "maintenance/last_read_purge.h"
#include "maintenance/purge_log.h"
#include "platform/little_endian.h"
#include "platform/number_base.h"
#include "userfile/record_layout.h"

namespace tev {
namespace {

const RecordLayout* LayoutOfImage(std::uint32_t image_size) {
  for (const RecordLayout* layout : {&kDosLayout, &kLinuxLayout}) {
    if (layout->recordSize == image_size) return layout;
  }
  return nullptr;
}

const JobGrowth* PurgedUsersGrowth(const JobRecord& record) {
  for (const JobStep& step : record.steps) {
    if (const auto* growth = std::get_if<JobGrowth>(&step)) return growth;
  }
  return nullptr;
}

std::optional<std::string> FileBytes(const std::string& path, std::uint64_t from,
                                     std::uint64_t to) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  const File file(fd);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(to - from));
  const std::optional<std::size_t> got = file.ReadAt(from, bytes);
  if (!got) return std::nullopt;
  return std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(*got));
}

// Each purged user's message-tag file: the last-read pointer in eight
// upper-case hexadecimal digits.
void DeleteTagFiles(const Files& files, const std::string& folder,
                    const std::vector<std::uint16_t>& pointers) {
  // Without the folder there is nothing to look up for each user.
  if (folder.empty() || !files.AnyMatches(folder + "*.DAT")) return;
  for (const std::uint16_t pointer : pointers) {
    const std::string digits = ConvertBase(std::to_string(pointer), 10, 16);
    const std::string name = folder + std::string(8 - digits.size(), '0') + digits + ".DAT";
    if (files.Exists(name)) files.Delete(name);
  }
}

int LogEnd(const Files& files, const JobLog& log, std::int32_t purged, const DateTime& now) {
  const std::optional<FileIdentity> current = IdentityOf(log.path);
  // A log that grew beyond the purged users' lines holds the end line of a
  // run killed after writing it.
  const bool same = current && (!log.old || current->SameFile(*log.old));
  if (same && log.end && current->size > *log.end) return 0;
  if (files.AppendLine(log.path, LogLine('+', PurgeEndText(purged), now) + "\r\n")) return 0;
  return errno != 0 ? errno : EIO;
}

}  // namespace

std::vector<std::uint16_t> PurgedPointers(const JobRecord& record) {
  const JobGrowth* growth = PurgedUsersGrowth(record);
  const RecordLayout* layout = record.purge ? LayoutOfImage(record.purge->image_size) : nullptr;
  if (growth == nullptr || layout == nullptr) return {};
  const std::optional<std::string> images = FileBytes(growth->path, growth->start, growth->end);
  if (!images) return {};
  const std::size_t at = (*layout)[UserField::lastReadIndex].offset;
  const auto bytes =
      std::span(reinterpret_cast<const std::uint8_t*>(images->data()), images->size());
  std::vector<std::uint16_t> pointers;
  for (std::size_t record_at = 0; record_at + layout->recordSize <= bytes.size();
       record_at += layout->recordSize) {
    const std::uint16_t pointer = LoadWord(bytes, record_at + at);
    if (pointer > 0) pointers.push_back(pointer);
  }
  return pointers;
}

std::string PurgeEndText(std::int32_t purged) {
  return purged < 1 ? "End, no users purged."
                    : "End, purged " + std::to_string(purged) + " user(s).";
}

int FinishPurge(const Files& files, const JobRecord& record, const DateTime& now,
                const PurgeFinishProgress& progress) {
  if (!record.purge) return 0;
  const JobPurge& purge = *record.purge;
  std::vector<std::uint16_t> pointers = PurgedPointers(record);
  if (!pointers.empty()) {
    if (progress.clearing_slots) progress.clearing_slots();
    // Slots in file order.
    std::vector<std::uint16_t> sorted = pointers;
    std::sort(sorted.begin(), sorted.end());
    for (const JobSlotFile& file : purge.slot_files) {
      if (progress.slot_file) progress.slot_file();
      // A file that cannot be written leaves its area; the others still go.
      ClearSlots(files, {file.path, file.slot_size}, sorted);
    }
    if (progress.deleting_tags) progress.deleting_tags();
    DeleteTagFiles(files, purge.tag_folder, pointers);
  }
  return purge.log ? LogEnd(files, *purge.log, purge.purged, now) : 0;
}

void UndoPurgeLog(const JobLog& log) {
  const std::optional<FileIdentity> current = IdentityOf(log.path);
  if (!current || (log.old && !current->SameFile(*log.old))) return;
  const std::uint64_t from = log.old ? log.old->size : 0;
  if (current->size <= from) return;
  const std::optional<std::string> tail = FileBytes(log.path, from, current->size);
  if (!tail) return;
  for (std::string_view rest = *tail; !rest.empty();) {
    const auto end = rest.find("\r\n");
    // A piece without a line end at the very end is the rest of a write
    // that a kill cut short.
    if (end == std::string_view::npos) break;
    // Something else wrote after the purge: its lines stay where they are.
    if (!IsLogLine(rest.substr(0, end))) return;
    rest.remove_prefix(end + 2);
  }
  if (!log.old) {
    ::unlink(log.path.c_str());
    return;
  }
  const int fd = ::open(log.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return;
  File file(fd);
  if (file.Truncate(from)) file.Flush();
}

}  // namespace tev
