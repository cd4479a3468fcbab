/*
 * Tries a change on copies of the chosen users' records and returns either the list of records to
 * write or the reason to stop. Run counts the records, notes who is on line unless forced, and
 * passes the chosen users to Check one by one. Check applies the edit, drops users it leaves
 * unchanged, and gathers on-line users, new names and planned writes. Only after that walk are the
 * on-line users refused together and the new names looked up, in a second read of the file. Once
 * plan_.stop is set, the remaining stages are skipped.
 */
#include "maintenance/edit_check.h"

#include <algorithm>
#include <map>

#include "platform/cp437.h"
#include "platform/failure.h"
#include "platform/text.h"
#include "userfile/online_nodes.h"
#include "userfile/record_reader.h"
#include "userfile/taken_names.h"

namespace tev {
namespace {

std::int32_t RecordCount(const Files& files, const std::string& path, std::uint32_t stride) {
  const std::optional<std::uint64_t> length = files.Length(path);
  // Fail must not return, as the length is used on the next line.
  if (!length) Fail(Failure::kUserFileOpen, FileFailure("Cannot open", path));
  // The division drops an incomplete record at the end: a file of two and a half strides holds 2
  // users.
  return static_cast<std::int32_t>(*length / stride);
}

// A user whose name or alias the change alters: the names as they will be
// stored, and those of them that the user takes anew, which no other user
// may have.
struct Renaming {
  std::int32_t physical = 0;
  std::string name, alias;
  std::vector<std::string> claimed;
};

std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) joined += (joined.empty() ? "" : ", ") + text;
  return joined;
}

// Good for a single Run, which moves the plan out at its end. The request and geometry are held by
// reference and must outlive it; the context is a copy, because its record number changes along
// the way.
class Checker {
 public:
  Checker(const Tev& tev, const EditRequest& request, const FieldContext& context,
          const EditGeometry& geometry)
      : tev_(tev), request_(request), context_(context), geometry_(geometry) {}

  EditPlan Run() {
    const std::int32_t count = RecordCount(tev_.files, tev_.paths.UserFilePath, geometry_.stride);
    // With force the list of callers stays empty, which is what lets a change to a user on line
    // through.
    if (!request_.force) {
      callers_ = OnlineCallers(tev_.files, tev_.bbs.SystemPath, geometry_.layout);
    }
    RecordReader reader = Reader();
    if (request_.users.matches) {
      for (std::int32_t n = 0; n < count && !plan_.stop; ++n) {
        const RecordView user = reader.Read(n);
        // The context counts records from 1 and the file position from 0. It is set before
        // `matches`, which is given the context too.
        context_.record = n + 1;
        if (request_.users.matches(user, context_)) Check(n, user);
      }
    } else {
      CheckRecords(reader, count);
    }
    // Refused here and not in Check, so that the message names all the chosen users on line and
    // not just the first.
    if (!plan_.stop && !online_.empty()) {
      plan_.stop = EditError{EditOutcome::kRefused, Joined(online_) +
                                                        ": the BBS rewrites the record at logoff "
                                                        "(--force changes it anyway)"};
    }
    // This reads the whole file again, so it is done only when some user takes a new name.
    if (!plan_.stop && !renamings_.empty()) CheckNames(count);
    return std::move(plan_);
  }

 private:
  RecordReader Reader() const {
    return RecordReader(tev_.files, tev_.paths.UserFilePath, geometry_.layout, geometry_.stride,
                        RecordReader::BlockFor(geometry_.stride));
  }

  // The records given, each once, in file order.
  void CheckRecords(RecordReader& reader, std::int32_t count) {
    // A copy is sorted, since the request is const; unique removes only neighbours, so the sort
    // has to come first. Records 4, 2, 4 are checked as 2, 4.
    std::vector<std::int32_t> records = request_.users.records;
    std::ranges::sort(records);
    records.erase(std::unique(records.begin(), records.end()), records.end());
    for (const std::int32_t n : records) {
      // Messages count from 1: in a file of 10 users, position 10 is reported as record 11.
      if (n < 0 || n >= count) {
        plan_.stop =
            EditError{EditOutcome::kFailed, "record " + std::to_string(n + 1) + " is not in " +
                                                tev_.paths.UserFilePath + ", which holds " +
                                                std::to_string(count) + " users"};
        return;
      }
      context_.record = n + 1;
      Check(n, reader.Read(n));
      if (plan_.stop) return;
    }
  }

  void Check(std::int32_t n, RecordView user) {
    ++plan_.chosen;
    // The edit works on a copy, so `user` still shows the record as stored for the comparisons
    // below.
    UserChange change{UserRecord(user), std::nullopt};
    if (std::optional<EditError> error = request_.edit(change, context_)) {
      // A bad value is the value's fault, whichever user it met first.
      if (error->outcome != EditOutcome::kBadValue) {
        error->message = UserLabel(n, user) + ": " + error->message;
      }
      plan_.stop = std::move(error);
      return;
    }
    // A user whose bytes stay the same and who gets no new description counts as chosen but is not
    // planned. This comes before the on-line test, so such a user being on line refuses nothing.
    if (!change.description && std::ranges::equal(change.record.image(), user.image())) return;
    if (const std::optional<int> node = NodeOfCaller(callers_, user)) {
      online_.push_back(UserLabel(n, user) + " is on-line on node " + std::to_string(*node));
    }
    NoteRenaming(n, user, change.record.view());
    if (request_.dryRun && request_.changed) {
      std::ranges::move(lines_.Lines(user, change, context_), std::back_inserter(plan_.lines));
    }
    // The slot is taken from the record before the change, as that is what the file still holds
    // when the write looks for the user.
    plan_.users.push_back({n, user.Word(UserField::lastReadIndex)});
  }

  void NoteRenaming(std::int32_t n, RecordView before, RecordView after) {
    const auto same = [&](UserField field) {
      return std::ranges::equal(before.Bytes(field), after.Bytes(field));
    };
    if (same(UserField::userName) && same(UserField::alias)) return;
    Renaming renaming{n,
                      std::string(after.Text(UserField::userName)),
                      std::string(after.Text(UserField::alias)),
                      {}};
    for (const UserField field : {UserField::userName, UserField::alias}) {
      const std::string key = NameKey(after.Text(field));
      // A cleared field claims nothing, nor does new text with the same key as the old. Name and
      // alias are each compared with their own former value, so a user who swaps the two claims
      // both; CheckNames leaves out the user's own record, so the swap passes.
      if (!key.empty() && key != NameKey(before.Text(field))) {
        renaming.claimed.push_back(TrimRight(UpToNul(after.Text(field))));
      }
    }
    if (!renaming.claimed.empty()) renamings_.push_back(std::move(renaming));
  }

  // Every user's names as they will be once the changes are made, then the
  // names claimed anew looked up among the others'.
  void CheckNames(std::int32_t count) {
    // The pointers lead into renamings_, which must not grow while this map is in use.
    std::map<std::int32_t, const Renaming*> renamed;
    for (const Renaming& r : renamings_) renamed[r.physical] = &r;
    TakenNames taken;
    RecordReader reader = Reader();
    for (std::int32_t n = 0; n < count; ++n) {
      if (const auto it = renamed.find(n); it != renamed.end()) {
        // The new names go in instead of the stored ones, so two users can trade names in one
        // change: if #1 becomes Bob and #2 becomes Ann, neither finds the other holding the name.
        // Two users claiming the same name do find each other.
        taken.Add(n, it->second->name, it->second->alias);
      } else {
        const RecordView user = reader.Read(n);
        taken.Add(n, user.Text(UserField::userName), user.Text(UserField::alias));
      }
    }
    for (const Renaming& r : renamings_) {
      for (const std::string& text : r.claimed) {
        if (const std::optional<NameHolder> holder = taken.HolderOtherThan(text, r.physical)) {
          plan_.stop = EditError{EditOutcome::kRefused, TakenMessage(text, *holder)};
          return;
        }
      }
    }
  }

  const Tev& tev_;
  const EditRequest& request_;
  FieldContext context_;  // its record number set for each user
  const EditGeometry& geometry_;
  std::vector<OnlineCaller> callers_;
  std::vector<std::string> online_;
  std::vector<Renaming> renamings_;
  ChangeLineFinder lines_;
  EditPlan plan_;
};

}  // namespace

// The stored name is cut at its first NUL, trimmed on the right and turned from code page 437 into
// UTF-8.
std::string UserLabel(std::int32_t physical, RecordView user) {
  return "#" + std::to_string(physical + 1) + " " +
         Cp437ToUtf8(TrimRight(UpToNul(user.Text(UserField::userName))));
}

EditPlan CheckEdits(const Tev& tev, const EditRequest& request, const FieldContext& context,
                    const EditGeometry& geometry) {
  return Checker(tev, request, context, geometry).Run();
}

}  // namespace tev
