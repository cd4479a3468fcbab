#include "maintenance/user_add.h"

#include <variant>

#include "maintenance/whole_file_job.h"
#include "platform/text.h"
#include "state/new_user.h"
#include "userfile/record_reader.h"
#include "userfile/taken_names.h"
#include "userfile/user_index.h"

namespace tev {
namespace {

// The new user as Ins makes it, with the request's fields set on it; the
// slot is the file's to give.
std::variant<UserChange, EditError> NewUserChange(const Tev& tev, const AddRequest& request,
                                                  const FieldContext& context) {
  UserChange change{UserRecord(*tev.rec.Layout), std::nullopt};
  InitialiseNewRecord(change.record, NewUserDefaultsOf(tev, 0));
  std::vector<FieldAssignment> assignments = {{FindField("name"), request.name}};
  assignments.insert(assignments.end(), request.assignments.begin(), request.assignments.end());
  if (std::optional<EditError> error = AssignFields(std::move(assignments))(change, context)) {
    return *error;
  }
  return change;
}

// Another user who has the new user's name or alias.
std::optional<EditError> NameTaken(const Tev& tev, const RecordBuffer& geometry, std::int32_t count,
                                   RecordView user) {
  TakenNames taken;
  RecordReader reader(tev.files, tev.paths.UserFilePath, *geometry.Layout, geometry.Stride,
                      RecordReader::BlockFor(geometry.Stride));
  for (std::int32_t n = 0; n < count; ++n) {
    const RecordView other = reader.Read(n);
    taken.Add(n, other.Text(UserField::userName), other.Text(UserField::alias));
  }
  for (const UserField field : {UserField::userName, UserField::alias}) {
    const std::string text = TrimRight(UpToNul(user.Text(field)));
    if (const std::optional<NameHolder> holder = taken.HolderOtherThan(text, -1)) {
      return EditError{EditOutcome::kRefused, TakenMessage(text, *holder)};
    }
  }
  return std::nullopt;
}

AddReport Stopped(EditOutcome outcome, std::string message) {
  return {outcome, -1, std::move(message)};
}

// The description, through the change of one user, which appends it and
// stores its offset in the record as the write-back does.
AddReport Describe(Tev& tev, const AddRequest& request, const FieldContext& context,
                   std::int32_t record) {
  std::vector<FieldAssignment> lines;
  for (const FieldAssignment& a : request.assignments) {
    if (a.field->needsDescription) lines.push_back(a);
  }
  EditRequest edit;
  edit.users.records = {record};
  edit.edit = AssignFields(std::move(lines));
  edit.force = true;  // nobody can be on line as a user who was not there
  const EditReport described = EditUsers(tev, edit, context);
  if (described.outcome != EditOutcome::kDone) {
    return {described.outcome, record, "added without its description: " + described.message};
  }
  return {EditOutcome::kDone, record, ""};
}

}  // namespace

AddReport AddUser(Tev& tev, const AddRequest& request, const FieldContext& context) {
  std::variant<UserChange, EditError> made = NewUserChange(tev, request, context);
  if (const auto* error = std::get_if<EditError>(&made)) {
    return Stopped(error->outcome, error->message);
  }
  const UserChange& change = std::get<UserChange>(made);
  RecordBuffer geometry;
  SlotScan scan = ScanSlots(tev.files, tev.paths.UserFilePath, geometry);
  const auto count = static_cast<std::int32_t>(scan.slots.size());
  if (std::optional<EditError> taken = NameTaken(tev, geometry, count, change.record.view())) {
    return Stopped(taken->outcome, taken->message);
  }
  std::optional<AppendedRecord> appended;
  {
    // Another TEV's purge would replace the file it is appended to.
    std::variant<WholeFileJob, JobRefusal> job = WholeFileJob::Begin(tev, JobKind::kUserEdit);
    if (const auto* refused = std::get_if<JobRefusal>(&job)) {
      return Stopped(refused->held_elsewhere ? EditOutcome::kRefused : EditOutcome::kFailed,
                     refused->text);
    }
    appended =
        AppendNewUser(tev.files, tev.paths.UserFilePath, geometry, scan, [&](std::uint16_t slot) {
          UserRecord record = change.record;
          record.setLastReadIndex(slot);
          return record;
        });
    if (!appended)
      return Stopped(EditOutcome::kFailed, "no last-read slot is left: all 65536 are in use");
    // An index that reaches this far holds a stale entry for the record.
    if (!UpdateIndexEntry(tev.files, tev.paths.UserFileBase, appended->physical, change.record)) {
      return {EditOutcome::kFailed, appended->physical,
              "added, but " + CompanionName(tev.paths.UserFileBase, ".IDX") +
                  " could not be written: " + FileErrorText()};
    }
  }
  if (change.description) return Describe(tev, request, context, appended->physical);
  return {EditOutcome::kDone, appended->physical, ""};
}

}  // namespace tev
