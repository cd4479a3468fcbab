#pragma once
// The commands that change users, run on the small tree of cli_tree.h in
// either record layout: the files before the run, and the user file as a
// test expects it, the bytes of the records it names changed and every
// other byte as it was.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "cli/cli_tree.h"
#include "platform/text.h"
#include "support/bytes.h"
#include "support/scratch_folder.h"

namespace tev::testing {

class ChangeTreeTest : public ::testing::TestWithParam<CliLayout> {
 protected:
  ChangeTreeTest() : root(WriteCliTree(folder.Host(), GetParam())) {
    before = UserFile();
    files_before = FolderBytes(root);
  }

  CommandResult Run(const Arguments& arguments) const { return RunCommand(root, arguments); }

  std::string UserFile() const { return FileBytes(root + "/USER.BBS"); }

  std::size_t Stride() const {
    const CliLayout& l = GetParam();
    return l.layout == &kDosLayout ? l.length20 * 20u : l.layout->recordSize;
  }
  // Record n (from 0) as the bytes hold it.
  UserRecord RecordIn(const std::string& file, int n) const {
    const auto* bytes =
        reinterpret_cast<const std::uint8_t*>(file.data()) + static_cast<std::size_t>(n) * Stride();
    return UserRecord(RecordView(*GetParam().layout, {bytes, GetParam().layout->recordSize}));
  }
  // The bytes with record n (from 0) changed, every other byte as it was.
  std::string With(std::string file, int n, const std::function<void(UserRecord&)>& change) const {
    UserRecord record = RecordIn(file, n);
    change(record);
    file.replace(static_cast<std::size_t>(n) * Stride(), record.image().size(),
                 reinterpret_cast<const char*>(record.image().data()), record.image().size());
    return file;
  }

  // Every file of the tree but the user file as it was, and the user file
  // as expected.
  void ExpectFiles(const std::string& user_file) const {
    std::map<std::string, std::string> expected = files_before;
    expected[root + "/USER.BBS"] = user_file;
    EXPECT_EQ(FolderBytes(root), expected);
  }

  ScratchFolder folder;
  std::string root, before;
  std::map<std::string, std::string> files_before;
};

inline std::string LayoutName(const ::testing::TestParamInfo<CliLayout>& info) {
  return info.param.name;
}

}  // namespace tev::testing
