#pragma once
// The one current user record and what belongs to it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "userfile/user_record.h"

namespace tev {

struct RecordBuffer {
  UserRecord record;
  // The record as the file held it when it was loaded or last written: a
  // write-back tells by it what the operator changed and whether anyone else
  // wrote the record meanwhile.
  UserRecord loaded;
  std::int32_t CurrentRecord = 0;  // zero-based display position
  std::int32_t LastRecord = 0;     // highest display position
  bool ModifiedFlag = false;
  // "Y"/"N" texts of flags1 and of the whole flags2 word, character 1 = bit 0.
  std::string Flags1Text = "NNNNNNNN";
  std::string Flags2Text = "NNNNNNNN";
  // The 32 keys as shown: "1"-"8", "A"-"X", 0xF9 where a key is clear.
  std::string KeysText;
  std::array<std::string, 3> DescriptionLines{std::string(55, ' '), std::string(55, ' '),
                                              std::string(55, ' ')};
  std::string DescriptionText;
  // A description the operator typed and the description file has not
  // taken yet: the write-back appends it before it writes the record, so
  // that a description that cannot be written holds the record back too.
  std::optional<std::string> PendingDescription;
  // The BBS node the user is on-line on, looked up at every load; nothing
  // when the user is not on-line (or the file is the purged-users file).
  std::optional<int> OnlineNode;
  // The geometry of the file, both set when its records are counted: the
  // layout its record images are read and written in, and the bytes from
  // one record to the next (the image size, or more in the 460-byte layout).
  const RecordLayout* Layout = &kDosLayout;
  std::uint32_t Stride = static_cast<std::uint32_t>(kDosLayout.recordSize);
  // Display position -> physical record, consulted while PrimarySortKey > 0.
  std::vector<std::int32_t> RecordOrder;
  int PrimarySortKey = 0;
  int SecondarySortKey = 0;
  // While set, the file edited is the purged-users file and descriptions are
  // not read.
  bool RestoreMode = false;
};

}  // namespace tev
