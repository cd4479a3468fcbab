#pragma once
// A small BBS tree of six users in one of the record layouts, started as
// the command words start it, for the changes of chosen users and the
// appends of new ones: the whole user file before the run, and the same
// bytes with a record changed as a test expects it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "bbs_builder/bbs_tree.h"
#include "cli/field_context.h"
#include "maintenance/user_edits.h"
#include "startup/start_up.h"
#include "support/bytes.h"
#include "support/harness.h"
#include "support/scratch_folder.h"

namespace tev::testing {

struct EditGeometryCase {
  const char* name;
  const RecordLayout* layout;
  std::uint8_t length20;  // of the 460-byte layout: the stride / 20

  std::uint32_t Stride() const {
    return layout == &kDosLayout ? length20 * 20u : static_cast<std::uint32_t>(layout->recordSize);
  }
};

inline const EditGeometryCase kEditGeometries[] = {
    {"Dos460", &kDosLayout, 23}, {"Dos480", &kDosLayout, 24}, {"Linux", &kLinuxLayout, 23}};

inline constexpr DateTime kEditNow{2027, 1, 2, 10, 30, 0, 0};

class UserEditsFixture {
 public:
  // 0 Ada Sysop (the Sysop's level), 1 Ann Smith and 3 Carl Berg (Limited,
  // 20), 2 Bob Jones (Normal, 30, described), 4 Dora Ek (deleted), 5 Eve
  // Stone (permanent).
  explicit UserEditsFixture(const EditGeometryCase& geometry) : geometry_(geometry) {
    tree.root = folder.Host();
    tree.layout = geometry.layout;
    tree.record_length20 = geometry.length20;
    const struct {
      const char* name;
      const char* alias;
      std::uint16_t level, state;
    } users[] = {
        {"Ada Sysop", "Countess", 100, kStateNormal}, {"Ann Smith", "Annie", 20, kStateNormal},
        {"Bob Jones", "", 30, kStateNormal},          {"Carl Berg", "Bergie", 20, kStateNormal},
        {"Dora Ek", "Dee", 30, kStateDeleted},        {"Eve Stone", "Evie", 20, kStatePermanent}};
    for (int n = 0; n < 6; ++n) {
      UserRecord user = builder::SampleUser(n);
      user.setUserName(users[n].name);
      user.setAlias(users[n].alias);
      user.setAccessLevel(users[n].level);
      user.setRecordState(users[n].state);
      tree.users.push_back(user);
    }
    tree.descriptions[2] = "Bob keeps the BBS's files in order.";
  }

  // Writes the tree; the file names and bytes before any run.
  void Write() {
    root = tree.Write();
    ASSERT_FALSE(root.empty());
    before = UserFile();
  }

  // A run started on the tree as the command words start one.
  Tev& Start() {
    h = std::make_unique<Harness>(root);
    h->clock.Set(kEditNow);
    StartUp(h->tev, {""});
    run = std::make_unique<RunFieldContext>(h->tev);
    run->ReadDescriptions();
    context = run->context();
    return h->tev;
  }

  // The run's lines are gathered in `lines`.
  EditReport Edit(EditRequest request) {
    Start();
    lines.clear();
    request.changed = [this](std::span<const FieldChangeLine> changed) {
      lines.insert(lines.end(), changed.begin(), changed.end());
    };
    return EditUsers(h->tev, request, context);
  }

  std::string UserFile() const { return FileBytes(root + "/USER.BBS"); }
  std::string File(const std::string& name) const { return FileBytes(root + "/" + name); }

  // The record as the file bytes hold it.
  UserRecord RecordIn(const std::string& file, int n) const {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.data()) + Offset(n);
    return UserRecord(RecordView(*geometry_.layout, {bytes, geometry_.layout->recordSize}));
  }
  // The bytes with record n changed; every other byte as it was.
  std::string With(std::string file, int n, const std::function<void(UserRecord&)>& change) const {
    UserRecord record = RecordIn(file, n);
    change(record);
    file.replace(Offset(n), record.image().size(),
                 reinterpret_cast<const char*>(record.image().data()), record.image().size());
    return file;
  }
  // Writes bytes into the user file as a BBS node writes a record.
  void NodeWrites(int n, const std::function<void(UserRecord&)>& change) const {
    WriteBytes(root + "/USER.BBS", With(UserFile(), n, change));
  }

  std::size_t Offset(int n) const { return static_cast<std::size_t>(n) * geometry_.Stride(); }

  ScratchFolder folder;
  builder::BbsTree tree;
  std::string root, before;
  std::unique_ptr<Harness> h;
  std::unique_ptr<RunFieldContext> run;
  FieldContext context;  // the run's, valid while it lasts
  std::vector<FieldChangeLine> lines;

 private:
  const EditGeometryCase& geometry_;
};

// The assignments as the command words read them, fields by name.
inline UserEdit Assign(std::vector<std::pair<std::string, std::string>> assignments) {
  std::vector<FieldAssignment> read;
  for (auto& [field, value] : assignments) {
    const NamedField* named = FindField(field);
    EXPECT_NE(named, nullptr) << field;
    read.push_back({named, value});
  }
  return AssignFields(std::move(read));
}

}  // namespace tev::testing
