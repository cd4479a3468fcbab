#pragma once
// Small user files written straight into a temporary folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/files.h"
#include "support/bytes.h"
#include "support/scratch_folder.h"
#include "userfile/record_buffer.h"
#include "userfile/user_file.h"
#include "userfile/user_record.h"

namespace tev::testing {

inline Files FilesIn(const std::string& folder) {
  return Files(DosNames([](const std::string&) { return std::optional<std::string>(); }, folder));
}

// Record n: named "User n", slot n, every unnamed byte a pattern, so that a
// stray write shows up in a byte comparison.
inline UserRecord MakeUser(int n, std::uint32_t stride) {
  UserRecord r;
  for (std::size_t i = 0; i < kDosLayout.recordSize; ++i) {
    r.image()[i] = static_cast<std::uint8_t>(i * 7 + static_cast<std::size_t>(n) + 1);
  }
  r.setUserName("User " + std::to_string(n));
  r.setAlias("Alias " + std::to_string(n));
  r.setLastReadIndex(static_cast<std::uint16_t>(n));
  r.setRecordLength20(static_cast<std::uint8_t>(stride / 20));
  r.setDescriptionOffset(0);
  return r;
}

inline std::vector<UserRecord> MakeUsers(int count, std::uint32_t stride) {
  std::vector<UserRecord> users;
  for (int n = 0; n < count; ++n) users.push_back(MakeUser(n, stride));
  return users;
}

// The records laid stride bytes apart; the bytes past each 460 hold 0xEE.
inline std::vector<std::uint8_t> UserFileImage(const std::vector<UserRecord>& records,
                                               std::uint32_t stride) {
  std::vector<std::uint8_t> image(records.size() * stride, 0xEE);
  for (std::size_t n = 0; n < records.size(); ++n) {
    std::copy(records[n].image().begin(), records[n].image().end(), image.begin() + n * stride);
  }
  return image;
}

// The failure that the call ended with.
inline std::optional<Failure> FailureOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const FailureExit& e) {
    return e.failure;
  }
  return std::nullopt;
}

// A folder holding USER.BBS, and the buffer that works on it.
class UserFileTest : public ::testing::Test {
 protected:
  // Writes count records of the stride as USER.BBS and counts them.
  std::vector<UserRecord> WriteUsers(int count, std::uint32_t stride) {
    std::vector<UserRecord> users = MakeUsers(count, stride);
    WriteUserFile(users, stride);
    return users;
  }
  void WriteUserFile(const std::vector<UserRecord>& users, std::uint32_t stride) {
    WriteBytes(folder.Host("USER.BBS"), UserFileImage(users, stride));
    buffer.LastRecord = CountRecords(files, names.path, buffer);
  }
  void Load(std::int32_t position) {
    buffer.CurrentRecord = position;
    LoadCurrent(files, names, buffer);
  }
  std::vector<std::uint8_t> Bytes(const std::string& name = "USER.BBS") const {
    return ReadBytes(folder.Host(name));
  }

  ScratchFolder folder;
  Files files = FilesIn(folder.path());
  UserFileNames names{"USER.BBS", "USER"};
  RecordBuffer buffer;
};

}  // namespace tev::testing
