#pragma once
// Where the write of a change of chosen users (maintenance/user_edits.h)
// reads each record as the file holds it just before the write and stores
// the bytes that change: the file's mapped pages, or single reads and
// writes where the file cannot be mapped. Nodes only write records and
// append; a file that another program cuts short while it is mapped ends
// the program (SIGBUS, as for the key pass), the records stored by then
// kept.
#include <cstdint>
#include <optional>
#include <string>

#include "maintenance/user_edits.h"
#include "platform/mapped_file.h"

namespace tev {

class EditStore {
 public:
  // The file open for reading and writing, its whole records as it holds
  // them now; a node's append from here on is not among them.
  EditStore(File& file, const RecordLayout& layout, std::uint32_t stride, EditWay way);

  std::int32_t Count() const { return count_; }
  // The record as the file holds it now; nothing when the file no longer
  // holds it whole, or it cannot be read.
  std::optional<UserRecord> Read(std::int32_t physical) const;
  // Stores the fields where `written` differs from `disk` (the record as
  // just read), whole, and nothing else: nothing, or the system's reason
  // when a write failed, whatever part of it went put back.
  std::optional<std::string> Store(std::int32_t physical, const UserRecord& disk,
                                   const UserRecord& written);
  // The stored bytes on the disk; the system's reason when they are not.
  std::optional<std::string> Flush();

 private:
  std::uint64_t Offset(std::int32_t physical) const {
    return static_cast<std::uint64_t>(physical) * stride_;
  }

  File& file_;
  const RecordLayout& layout_;
  std::uint32_t stride_;
  std::int32_t count_;
  std::optional<MappedFile> mapped_;
};

}  // namespace tev
