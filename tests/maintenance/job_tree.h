#pragma once
// The BBS tree the tests of interrupted whole-file jobs run on, in either
// record layout: 40 users, a third described, every seventh deleted; a
// purged-users file of ten, every other one tagged; two message areas,
// message-tag files of the deleted users and a purge log.
#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "bbs_builder/bbs_tree.h"
#include "purged_users.h"
#include "state/config.h"
#include "support/bytes.h"
#include "userfile/description_texts.h"
#include "userfile/user_record.h"

namespace tev::testing {

struct JobLayout {
  const char* name;
  const RecordLayout* layout;
  std::uint8_t length20;
  std::uint32_t Stride() const {
    return layout == &kDosLayout ? length20 * 20u : static_cast<std::uint32_t>(layout->recordSize);
  }
};

inline void PrintTo(const JobLayout& layout, std::ostream* out) {
  *out << layout.name;
}

inline constexpr JobLayout kJobLayouts[] = {{"Dos480", &kDosLayout, 24},
                                            {"Linux468", &kLinuxLayout, 23}};

inline constexpr int kJobTreeUsers = 40, kJobTreePurged = 10;

// User n's name: the sample names repeat, the number tells them apart.
inline std::string JobTreeName(int n) {
  std::string name = builder::SampleUser(n).userName();
  name.resize(name.find('\0'));
  name.insert(std::min(name.find(' '), name.size()), std::to_string(n));
  return name;
}

inline void WriteJobTree(const std::string& root, const JobLayout& layout) {
  builder::BbsTree tree;
  tree.root = root;
  tree.layout = layout.layout;
  tree.record_length20 = layout.length20;
  for (int n = 0; n < kJobTreeUsers; ++n) {
    UserRecord user = builder::SampleUser(n);
    user.setUserName(JobTreeName(n));
    if (n % 7 == 3) user.setRecordState(kStateDeleted);
    tree.users.push_back(user);
    if (n % 3 == 0) tree.descriptions[n] = "User " + std::to_string(n) + " runs a board.";
  }
  tree.message_areas = {{"MSG", "MSG\\GENERAL\\", false}, {"SQ", "MSG\\PUBLIC"}};
  Config config;
  config.SetLogFileName("PURGE.LOG");
  tree.config = config.record;
  tree.Write();
  std::string purged;
  for (int n = 0; n < kJobTreePurged; ++n) {
    const UserRecord user =
        PurgedUser(n, layout.length20, n % 2 == 0 ? kStateTagged : kStateDeleted);
    const UserRecord image = UserRecord::InLayout(user.view(), *layout.layout);
    purged.append(image.image().begin(), image.image().end());
  }
  WriteBytes(root + "/USER.PRG", purged);
  std::filesystem::create_directories(root + "/OLR/Dats");
  for (int slot : {3, 10, 17}) {
    char name[32];
    std::snprintf(name, sizeof name, "/OLR/Dats/%08X.DAT", slot);
    WriteBytes(root + name, "tags");
  }
}

// The description each user of the user file reaches through its offset,
// by name.
inline std::map<std::string, std::string> ReachedDescriptions(const std::string& root,
                                                              const JobLayout& layout) {
  const std::string users = FileBytes(root + "/USER.BBS");
  const std::string ext = FileBytes(root + "/USER.EXT");
  const auto bytes = [](const std::string& s) {
    return std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
  };
  std::map<std::string, std::string> texts;
  for (std::size_t at = 0; at + layout.Stride() <= users.size(); at += layout.Stride()) {
    const UserRecord r(
        RecordView(*layout.layout, bytes(users).subspan(at, layout.layout->recordSize)));
    const std::uint32_t offset = r.descriptionOffset();
    texts[r.userName().substr(0, r.userName().find('\0'))] =
        offset > 0 && offset < ext.size()
            ? std::string(DescriptionEntryText(bytes(ext).subspan(offset)))
            : "";
  }
  return texts;
}

}  // namespace tev::testing
