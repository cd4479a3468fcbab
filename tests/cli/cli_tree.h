#pragma once
// The small BBS tree the tests of the commands run on, in either record
// layout, and the whole program run on it in the test's process.
#include <ostream>
#include <string>
#include <vector>

#include "bbs_builder/bbs_tree.h"
#include "startup/command_line.h"
#include "support/harness.h"
#include "userfile/user_record.h"

namespace tev::testing {

struct CliLayout {
  const char* name;
  const RecordLayout* layout;
  std::uint8_t length20;  // the stride of a 460-byte record is length20 x 20
};

inline void PrintTo(const CliLayout& layout, std::ostream* out) {
  *out << layout.name;
}

inline constexpr CliLayout kCliLayouts[] = {{"Dos480", &kDosLayout, 24},
                                            {"Linux468", &kLinuxLayout, 23}};

// The users, one-based as the commands count:
//   #1 Ada Sysop (Countess)   level 100, 30 calls, last call 2026-12-01
//   #2 Jürgen Müller          level 20, 5 calls, 2024-01-10 (CP437 0x81 for ü)
//   #3 bob smith (Twin)       level 30, 5 calls, 2025-06-01, deleted, described
//   #4 Twin                   level 20, no call, permanent
//   #5 Dave Jones             level 30, 5 calls, 2026-11-30
inline std::vector<UserRecord> CliUsers() {
  struct Made {
    const char* name;
    const char* alias;
    std::uint16_t level, calls;
    DateStamp last_call;
    std::uint16_t state;
  } made[] = {
      {"Ada Sysop", "Countess", 100, 30, builder::MakeStamp(2026, 12, 1, 9, 0, 0), kStateNormal},
      {"J\x81rgen M\x81ller", "", 20, 5, builder::MakeStamp(2024, 1, 10), kStateNormal},
      {"bob smith", "Twin", 30, 5, builder::MakeStamp(2025, 6, 1), kStateDeleted},
      {"Twin", "", 20, 0, {}, kStatePermanent},
      {"Dave Jones", "", 30, 5, builder::MakeStamp(2026, 11, 30), kStateNormal},
  };
  std::vector<UserRecord> users;
  for (std::size_t n = 0; n < std::size(made); ++n) {
    UserRecord user = builder::SampleUser(static_cast<int>(n));
    user.setUserName(made[n].name);
    user.setAlias(made[n].alias);
    user.setAccessLevel(made[n].level);
    user.setCallCount(made[n].calls);
    user.setLastCallStamp(made[n].last_call);
    user.setRecordState(made[n].state);
    users.push_back(user);
  }
  return users;
}

// Writes the tree of CliUsers into the folder; the folder.
inline std::string WriteCliTree(const std::string& root, const CliLayout& layout) {
  builder::BbsTree tree;
  tree.root = root;
  tree.layout = layout.layout;
  tree.record_length20 = layout.length20;
  tree.users = CliUsers();
  tree.descriptions[2] = "Runs the games door.";
  return tree.Write();
}

struct CommandResult {
  int status = -1;
  std::string output, errors;  // standard output and standard error
};

// The whole program with the arguments, in the folder, on the harness's
// clock (2026-12-21).
inline CommandResult RunCommand(const std::string& folder, const Arguments& arguments) {
  Harness h(folder);
  const int status = h.RunArguments(arguments);
  return {status, h.output.str(), h.errors.str()};
}

}  // namespace tev::testing
