#pragma once
// The whole program over a small BBS tree whose users the test names, and
// the order in which the user file holds them.
#include <string>
#include <vector>

#include "support/bytes.h"
#include "support/program_test.h"

namespace tev::testing {

class SortTest : public ProgramTest {
 protected:
  // Users 0, 1, ... with these names and otherwise varied fields.
  void NameUsers(const std::vector<std::string>& names) {
    tree.users.clear();
    for (std::size_t n = 0; n < names.size(); ++n) {
      tree.users.push_back(builder::SampleUser(static_cast<int>(n)));
      tree.users.back().setUserName(names[n]);
    }
  }

  // The names in the order the records lie in the file.
  static std::vector<std::string> NamesInFile(const std::string& path, std::size_t stride = 460) {
    const std::string bytes = FileBytes(path);
    std::vector<std::string> names;
    for (std::size_t at = 0; at + stride <= bytes.size(); at += stride) {
      names.push_back(CString(bytes, at));
    }
    return names;
  }

  // The names of the records in display order while a sorted order is shown.
  std::vector<std::string> NamesShown() const {
    const std::vector<std::string> in_file = NamesInFile(UserFile());
    std::vector<std::string> names;
    for (const std::int32_t physical : h->tev.rec.RecordOrder) {
      names.push_back(in_file.at(static_cast<std::size_t>(physical)));
    }
    return names;
  }
};

}  // namespace tev::testing
