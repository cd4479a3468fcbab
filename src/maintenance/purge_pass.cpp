#include "maintenance/purge_pass.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "maintenance/last_read_purge.h"
#include "maintenance/purge_log.h"
#include "maintenance/user_file_walk.h"
#include "maintenance/whole_file_job.h"
#include "platform/little_endian.h"
#include "platform/replacement_file.h"
#include "platform/text.h"
#include "userfile/job_files.h"
#include "userfile/user_file.h"
#include "userfile/user_record.h"

namespace tev {

namespace {

constexpr std::uint16_t kLongestEntry = 166;  // text and NUL
constexpr std::uint8_t kDescriptionMark[] = {'M', '!'};

struct PurgeNames {
  std::string user_file, new_user_file, backup, purged, index;
  std::string description, new_description, description_backup;
};

PurgeNames NamesOf(const Tev& tev) {
  const std::string& base = tev.paths.UserFileBase;
  return {tev.paths.UserFilePath,      CompanionName(base, ".U$$"),
          CompanionName(base, ".BAK"), PurgedUsersPath(tev.paths),
          CompanionName(base, ".IDX"), DescriptionFileName(tev.files, base),
          CompanionName(base, ".E$$"), CompanionName(base, ".EXB")};
}

std::string Because(int error) {
  return std::string(": ") + std::strerror(error);
}

PurgeFailure FailureOf(const ReplaceFailure& failed, const std::string& temporary,
                       const std::string& backup) {
  switch (failed.step) {
    case ReplaceStep::kCreate:
      return {"Cannot create " + temporary + Because(failed.error), Failure::kReplacementCreate};
    case ReplaceStep::kWrite:
      return {"Cannot write " + temporary + Because(failed.error), Failure::kReplacementWrite};
    case ReplaceStep::kBackup:
      return {"Cannot keep the backup " + backup + Because(failed.error),
              Failure::kReplacementBackup};
    case ReplaceStep::kRename:
      break;
  }
  return {"Cannot rename " + temporary + Because(failed.error), Failure::kReplacementRename};
}

// A step of the job record for a file that a temporary replaces, before the
// temporary is written.
JobReplacement ReplacementOf(const Files& files, const std::string& name,
                             const std::string& temporary, const std::string& backup) {
  const ReplacementFile::HostPaths paths = ReplacementFile::PathsOf(files, name, temporary);
  return {paths.path, paths.temporary, files.HostPath(backup), IdentityOf(paths.path),
          std::nullopt};
}

// The descriptions of the kept users copied, entry by entry, into a new
// description file that holds nothing else. The old file is read whole
// when the first kept user with a description comes.
class DescriptionCompaction {
 public:
  DescriptionCompaction(const Tev& tev, const PurgeNames& names)
      : tev_(tev), names_(names), exists_(tev.files.Exists(names.description)) {}

  // Without a description file the records keep their offsets.
  bool Applies() const { return exists_; }

  // The offset of the entry in the new file, or 0 for an entry that is cut
  // short, too long or owned by another user; nothing when the new file
  // could not be written.
  std::optional<std::int32_t> Move(std::int32_t offset, std::uint16_t owner) {
    if (!new_file_) Start();
    const auto at = static_cast<std::uint64_t>(offset);
    if (at + 4 > old_.size()) return 0;
    const std::uint16_t text = LoadWord(old_, at + 2);
    if (LoadWord(old_, at) != owner || text == 0 || text > kLongestEntry ||
        at + 4 + text > old_.size()) {
      return 0;
    }
    const auto moved = static_cast<std::int32_t>(written_);
    if (!new_file_->Write(std::span(old_).subspan(at, 4 + text))) return std::nullopt;
    written_ += 4 + text;
    return moved;
  }

  bool Started() const { return new_file_.has_value(); }
  // Whether the new file holds any entry.
  bool HoldsEntries() const { return written_ > std::size(kDescriptionMark); }
  ReplacementFile& NewFile() { return *new_file_; }

 private:
  void Start() {
    const std::optional<File> file = tev_.files.Open(names_.description, OpenMode::kRead);
    if (!file) Fail(Failure::kDescriptionFileRead, FileFailure("Cannot open", names_.description));
    old_.resize(file->Length());
    old_.resize(ReadOrFail(*file, 0, old_, Failure::kDescriptionFileRead));
    new_file_.emplace(tev_.files, names_.description, names_.new_description);
    new_file_->Write(kDescriptionMark);
    written_ = std::size(kDescriptionMark);
  }

  const Tev& tev_;
  const PurgeNames& names_;
  const bool exists_;
  std::vector<std::uint8_t> old_;
  std::optional<ReplacementFile> new_file_;
  std::uint64_t written_ = 0;
};

class Pass {
 public:
  // The purged users are appended in the purged-users file's own layout.
  Pass(Tev& tev, const PurgeProgress& progress, WholeFileJob& job,
       const RecordLayout& purged_layout)
      : tev_(tev),
        progress_(progress),
        job_(job),
        purged_layout_(purged_layout),
        names_(NamesOf(tev)),
        rules_(tev),
        descriptions_(tev, names_) {}

  // The run from the log's begin line to its end line. A run that fails
  // after its begin line is undone, and its log entry says why it purged
  // nobody, so that no user is logged as purged who was not.
  std::variant<PurgeOutcome, PurgeFailure> Run() {
    if (std::optional<std::string> failed = Prepare()) {
      return PurgeFailure{*failed, Failure::kJobRecord};
    }
    std::variant<PurgeOutcome, PurgeFailure> result = Steps();
    if (const auto* failed = std::get_if<PurgeFailure>(&result); failed && !failed->left) {
      job_.Settle();
      WriteLog(tev_, ' ', "");
      WriteLog(tev_, '+',
               std::vector<std::string>{"Begin, purging user base.",
                                        "End, failed: " + failed->text + "."});
      WriteLog(tev_, ' ', "");
    }
    return result;
  }

 private:
  std::variant<PurgeOutcome, PurgeFailure> Steps() {
    WriteLog(tev_, ' ', "");
    WriteLog(tev_, '+', "Begin, purging user base.");
    new_users_.emplace(tev_.files, names_.user_file, names_.new_user_file);
    if (!ReadAll()) return Failed();
    if (outcome_.purged == 0) {
      // Every file as it was: a description file compacted for records that
      // keep their old offsets would lose them.
      Abandon();
      WriteLog(tev_, '+', PurgeEndText(0));
      WriteLog(tev_, ' ', "");
      job_.Drop();
      return outcome_;
    }
    if (outcome_.kept == 0) {
      // A user file without a record cannot be opened again, not even to
      // bring the purged users back.
      Abandon();
      return PurgeFailure{"Nothing purged: " + names_.user_file + " would be left empty",
                          Failure::kPurgeLeavesNoUser};
    }
    // The purged users' lines go to the log together, once the pass is over
    // and before any file is replaced.
    WriteLog(tev_, '!', log_lines_);
    return Replace();
  }

  // The job record before the first file is written: what an undo removes
  // and cuts back.
  std::optional<std::string> Prepare() {
    JobRecord& record = job_.record;
    record.steps = {
        ReplacementOf(tev_.files, names_.user_file, names_.new_user_file, names_.backup)};
    if (descriptions_.Applies()) {
      record.steps.push_back(ReplacementOf(tev_.files, names_.description, names_.new_description,
                                           names_.description_backup));
    }
    JobPurge purge;
    purge.image_size = static_cast<std::uint32_t>(purged_layout_.recordSize);
    const std::string log = tev_.config.LogFileName();
    if (!log.empty()) {
      const std::string path = tev_.files.HostPath(log);
      purge.log = JobLog{path, IdentityOf(path), std::nullopt};
    }
    record.purge = purge;
    return job_.Save();
  }

  bool ReadAll() {
    return WalkUserFile(tev_, [&](std::int32_t number, std::span<std::uint8_t> bytes) {
      if (progress_.record_read) progress_.record_read(number);
      return Take(bytes);
    });
  }

  // One record, stride bytes, to the one file or the other.
  bool Take(std::span<std::uint8_t> bytes) {
    const RecordView view(*tev_.rec.Layout, bytes.first(tev_.rec.Layout->recordSize));
    if (std::optional<PurgedUser> user = rules_.UserToPurge(view)) {
      Purge(view, std::move(*user));
      return true;
    }
    ++outcome_.kept;
    const auto offset = static_cast<std::int32_t>(view.Long(UserField::descriptionOffset));
    if (offset > 0 && descriptions_.Applies()) {
      const std::optional<std::int32_t> moved =
          descriptions_.Move(offset, view.Word(UserField::lastReadIndex));
      if (!moved) return false;
      if (*moved != offset) {
        UserRecord record(view);
        record.setDescriptionOffset(*moved);
        std::copy(record.image().begin(), record.image().end(), bytes.begin());
      }
    }
    return new_users_->Write(bytes);
  }

  void Purge(const RecordView& view, PurgedUser user) {
    log_lines_.push_back(FitText(user.name, 36) + user.reason);
    purged_users_.push_back(std::move(user));
    UserRecord record = UserRecord::InLayout(view, purged_layout_);
    record.setRecordState(kStateDeleted);
    record.setDescriptionOffset(0);
    // The Linux layout keeps its length byte at 23 whatever stride the user
    // file had: its records always lie back to back.
    if (&purged_layout_ != &view.layout() && &purged_layout_ == &kLinuxLayout) {
      record.setRecordLength20(kRecordLength20);
    }
    purged_images_.insert(purged_images_.end(), record.image().begin(), record.image().end());
    ++outcome_.purged;
    if (record.lastReadIndex() > 0) outcome_.pointers.push_back(record.lastReadIndex());
  }

  // The new files flushed and recorded, the purged users appended to the
  // purged-users file, then the job finished: the name index deleted, the
  // new files renamed in place, the slots and tag files cleared.
  std::variant<PurgeOutcome, PurgeFailure> Replace() {
    if (!new_users_->Flush()) return Failed();
    if (descriptions_.Started() && !descriptions_.NewFile().Flush()) return Failed();
    const std::string purged = tev_.files.HostPath(names_.purged);
    const std::optional<JobGrowth> growth =
        PlanGrowth(LinkTarget(purged), purged_layout_.recordSize, purged_images_);
    if (!growth) {
      return PurgeFailure{"Cannot read " + names_.purged + Because(errno),
                          Failure::kPurgedUsersWrite};
    }
    if (std::optional<std::string> failed = Ready(*growth)) {
      return PurgeFailure{*failed, Failure::kJobRecord};
    }
    if (std::optional<GrowFailure> failed = Grow(*growth, purged_images_)) {
      job_.Settle();
      return PurgeFailure{failed->text, Failure::kPurgedUsersWrite};
    }
    // The purged users are reported once they are out of the user file.
    PurgeFinishProgress finish = progress_.finish;
    finish.files_in_place = [&] {
      if (!progress_.purged) return;
      for (const PurgedUser& user : purged_users_) progress_.purged(user);
    };
    const Settlement settled = job_.Settle(finish);
    switch (settled.result) {
      case SettleResult::kFinished:
        break;
      case SettleResult::kUndone:
        return PurgeFailure{settled.text, Failure::kReplacementRename};
      case SettleResult::kLeft:
      case SettleResult::kMismatch:
        return PurgeFailure{settled.text + "; " + LeftForNextStart(JobKind::kPurge),
                            Failure::kReplacementRename, false, true};
    }
    if (settled.log_error != 0) LogFailureEnd(tev_, settled.log_error);
    return outcome_;
  }

  // The record of a job that can be finished: every new file whole, the
  // growth of the purged-users file planned, the files to clear named.
  std::optional<std::string> Ready(const JobGrowth& growth) {
    JobRecord& record = job_.record;
    auto& user_file = std::get<JobReplacement>(record.steps.front());
    user_file.fresh = new_users_->Identity();
    std::vector<JobStep> steps = {
        growth, JobRemoval{tev_.files.HostPath(names_.index), std::nullopt}, user_file};
    if (descriptions_.Started() && descriptions_.HoldsEntries()) {
      auto descriptions = std::get<JobReplacement>(record.steps.back());
      descriptions.fresh = descriptions_.NewFile().Identity();
      steps.push_back(descriptions);
    } else if (descriptions_.Applies()) {
      // No kept user has a description left: the old file goes to the
      // backup name and none is left.
      const auto& descriptions = std::get<JobReplacement>(record.steps.back());
      if (descriptions_.Started()) descriptions_.NewFile().Abandon();
      if (descriptions.old) {
        steps.push_back(JobRetirement{descriptions.target, descriptions.backup, *descriptions.old});
      }
    }
    record.steps = std::move(steps);
    JobPurge& purge = *record.purge;
    purge.purged = outcome_.purged;
    purge.slot_files.clear();
    for (const LastReadFile& file :
         ExistingLastReadFiles(tev_.files, tev_.paths.AreaDataPath, tev_.bbs.SystemPath)) {
      purge.slot_files.push_back({file.name, file.slot_size});
    }
    if (tev_.files.AnyMatches(tev_.paths.TagDataPath + "*.DAT")) {
      purge.tag_folder = tev_.files.HostPath(tev_.paths.TagDataPath + "X");
      purge.tag_folder.pop_back();
    }
    if (purge.log) {
      const std::optional<FileIdentity> log = IdentityOf(purge.log->path);
      purge.log->end = log ? log->size : 0;
    }
    record.phase = JobPhase::kReady;
    if (std::optional<std::string> failed = job_.Save()) return failed;
    // The record puts them in place from here on.
    new_users_->HandOver();
    if (descriptions_.Started() && descriptions_.HoldsEntries()) descriptions_.NewFile().HandOver();
    return std::nullopt;
  }

  void Abandon() {
    new_users_->Abandon();
    if (descriptions_.Started()) descriptions_.NewFile().Abandon();
  }

  // The first replacement that failed; both are abandoned.
  PurgeFailure Failed() {
    PurgeFailure failed{"", Failure::kReplacementWrite};
    if (new_users_->failure()) {
      failed = FailureOf(*new_users_->failure(), names_.new_user_file, names_.backup);
    } else if (descriptions_.Started() && descriptions_.NewFile().failure()) {
      failed = FailureOf(*descriptions_.NewFile().failure(), names_.new_description,
                         names_.description_backup);
    }
    Abandon();
    return failed;
  }

  Tev& tev_;
  const PurgeProgress& progress_;
  WholeFileJob& job_;
  const RecordLayout& purged_layout_;
  const PurgeNames names_;
  const PurgeRules rules_;
  std::optional<ReplacementFile> new_users_;
  DescriptionCompaction descriptions_;
  std::vector<std::uint8_t> purged_images_;
  std::vector<std::string> log_lines_;
  std::vector<PurgedUser> purged_users_;
  PurgeOutcome outcome_;
};

}  // namespace

std::variant<PurgeOutcome, PurgeFailure> PurgeUserFile(Tev& tev, const PurgeProgress& progress) {
  // Nothing is written beside a purged-users file whose records cannot be
  // told: appending in the wrong layout would lose its last user.
  const PurgedUsersLayout purged =
      ProbePurgedUsers(tev.files, PurgedUsersPath(tev.paths), *tev.rec.Layout);
  if (purged.layout == nullptr) return PurgeFailure{purged.refusal, Failure::kPurgedUsersLayout};
  std::variant<WholeFileJob, JobRefusal> job = WholeFileJob::Begin(tev, JobKind::kPurge);
  if (const auto* refused = std::get_if<JobRefusal>(&job)) {
    return PurgeFailure{refused->text, Failure::kJobRecord, true};
  }
  return Pass(tev, progress, std::get<WholeFileJob>(job), *purged.layout).Run();
}

}  // namespace tev
