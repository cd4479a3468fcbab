#include "maintenance/tagged_move.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "maintenance/whole_file_job.h"
#include "platform/failure.h"
#include "platform/replacement_file.h"
#include "userfile/free_slots.h"
#include "userfile/job_files.h"
#include "userfile/record_reader.h"
#include "userfile/user_file.h"

namespace tev {
namespace {

std::string Reason(int error) {
  return std::string(": ") + std::strerror(error);
}

// The user file as it is now: a BBS node may have appended users since the
// records were counted.
struct UserFileGeometry {
  const RecordLayout* layout;
  std::uint32_t stride;
  std::uint8_t length20;  // record 0's, which every moved record carries
  std::int32_t last;
};

UserFileGeometry GeometryOf(const Tev& tev) {
  RecordBuffer probe;
  const std::int32_t last = CountRecords(tev.files, tev.paths.UserFilePath, probe);
  return {probe.Layout, probe.Stride, probe.record.recordLength20(), last};
}

std::vector<std::uint16_t> UsedSlots(const Tev& tev, const UserFileGeometry& user) {
  RecordReader reader(tev.files, tev.paths.UserFilePath, *user.layout, user.stride,
                      RecordReader::BlockFor(user.stride));
  std::vector<std::uint16_t> slots;
  slots.reserve(static_cast<std::size_t>(user.last) + 1);
  for (std::int32_t n = 0; n <= user.last; ++n) {
    slots.push_back(reader.Read(n).Word(UserField::lastReadIndex));
  }
  return slots;
}

std::string FailureText(const ReplaceFailure& failed, const std::string& temporary) {
  switch (failed.step) {
    case ReplaceStep::kCreate:
      return "Cannot create " + temporary + Reason(failed.error);
    case ReplaceStep::kWrite:
    case ReplaceStep::kBackup:
      return "Cannot write " + temporary + Reason(failed.error);
    case ReplaceStep::kRename:
      break;
  }
  return "Cannot rename " + temporary + Reason(failed.error);
}

// The tagged users as stride-long records for the user file, the others
// written to the new purged-users file.
struct Split {
  std::vector<std::uint8_t> moved;
  std::int32_t moved_count = 0, kept_count = 0;
  bool slots_left = true;
};

// Each moved user converted field by field from the purged-users file's
// layout into the user file's; the users who stay keep their images.
Split SplitTagged(const Tev& tev, const UserFileGeometry& user, const RecordLayout& layout,
                  ReplacementFile& kept) {
  FreeSlots slots(UsedSlots(tev, user));
  const std::string purged = PurgedUsersPath(tev.paths);
  const std::size_t image = layout.recordSize;
  const std::optional<std::uint64_t> length = tev.files.Length(purged);
  if (!length) Fail(Failure::kUserFileOpen, FileFailure("Cannot open", purged));
  const auto count = static_cast<std::int32_t>(*length / image);
  RecordReader reader(tev.files, purged, layout, static_cast<std::uint32_t>(image),
                      RecordReader::BlockFor(static_cast<std::uint32_t>(image)));
  Split split;
  for (std::int32_t n = 0; n < count; ++n) {
    const RecordView view = reader.Read(n);
    if (view.Word(UserField::recordState) != kStateTagged) {
      kept.Write(view.image());
      ++split.kept_count;
      continue;
    }
    const std::optional<std::uint16_t> slot = slots.Take();
    if (!slot) {
      split.slots_left = false;
      return split;
    }
    UserRecord record = UserRecord::InLayout(view, *user.layout);
    record.setRecordState(kStateNormal);
    record.setLastReadIndex(*slot);
    record.setRecordLength20(user.length20);
    const auto bytes = record.image();
    split.moved.insert(split.moved.end(), bytes.begin(), bytes.end());
    split.moved.resize(split.moved.size() + (user.stride - bytes.size()), 0);
    ++split.moved_count;
  }
  return split;
}

// The moved users' growth of the user file, planned from the file as it is
// now and recorded before the append: the record names the bytes the
// append puts behind the last whole record. A node that appends a user
// meanwhile moves the plan behind it.
constexpr int kPlanTries = 3;

}  // namespace

std::string MoveFileName(const Paths& paths) {
  return CompanionName(paths.UserFileBase, ".P$$");
}

MoveResult MoveTaggedUsers(Tev& tev) {
  const std::string purged = PurgedUsersPath(tev.paths), temporary = MoveFileName(tev.paths);
  std::variant<WholeFileJob, JobRefusal> begun = WholeFileJob::Begin(tev, JobKind::kRestoreMove);
  if (const auto* refused = std::get_if<JobRefusal>(&begun)) return {0, refused->text};
  WholeFileJob& job = std::get<WholeFileJob>(begun);
  const ReplacementFile::HostPaths paths = ReplacementFile::PathsOf(tev.files, purged, temporary);
  JobReplacement replacement{paths.path, paths.temporary, "", IdentityOf(paths.path), std::nullopt};
  job.record.steps = {replacement};
  if (std::optional<std::string> failed = job.Save()) return {0, *failed};

  const UserFileGeometry user = GeometryOf(tev);
  const PurgedUsersLayout layout = ProbePurgedUsers(tev.files, purged, *user.layout);
  if (layout.layout == nullptr) return {0, layout.refusal};
  ReplacementFile kept(tev.files, purged, temporary);
  const Split split = SplitTagged(tev, user, *layout.layout, kept);
  if (!split.slots_left) return {0, "No unique LR Ptr left: all 65536 are in use!"};
  if (!kept.Flush()) return {0, FailureText(*kept.failure(), temporary)};

  std::vector<JobStep> steps;
  if (split.kept_count > 0) {
    replacement.fresh = kept.Identity();
    steps.push_back(replacement);
  } else {
    kept.Abandon();
    if (!replacement.old) return {0, purged + " is gone"};
    steps.push_back(JobRemoval{replacement.target, replacement.old});
  }
  // The BBS's name index knows nothing of the users moved back.
  steps.push_back(
      JobRemoval{tev.files.HostPath(CompanionName(tev.paths.UserFileBase, ".IDX")), std::nullopt});
  const std::string users = LinkTarget(tev.files.HostPath(tev.paths.UserFilePath));
  std::optional<GrowFailure> appended = GrowFailure{"", true};
  for (int tries = 0; tries < kPlanTries && appended && appended->file_changed; ++tries) {
    const std::optional<JobGrowth> growth = PlanGrowth(users, user.stride, split.moved);
    if (!growth) return {0, "Cannot read " + tev.paths.UserFilePath + Reason(errno)};
    job.record.steps = steps;
    job.record.steps.insert(job.record.steps.begin(), *growth);
    job.record.phase = JobPhase::kReady;
    if (std::optional<std::string> failed = job.Save()) return {0, *failed};
    if (split.kept_count > 0) kept.HandOver();
    appended = Grow(*growth, split.moved);
  }
  const Settlement settled = job.Settle();
  switch (settled.result) {
    case SettleResult::kFinished:
      return {split.moved_count, std::nullopt};
    case SettleResult::kUndone:
      return {0, appended ? appended->text : settled.text};
    case SettleResult::kLeft:
    case SettleResult::kMismatch:
      break;
  }
  return {0, settled.text + "; " + LeftForNextStart(JobKind::kRestoreMove), true};
}

}  // namespace tev
