// Not run by default: scripts/faults runs it. Each whole-file job and the
// record write-back, run many times on a 65,000-user BBS, killed at random
// moments, at each rename, link, unlink and flush of its run, or on a disk
// that fills up, and the files checked after every trial. A whole-file job
// is then run again after one start of TEV in between, as a sysop would:
// the start must leave the files as they were or as one whole run leaves
// them, and the run again must end exactly where one whole run ends. The
// environment sets the run:
//   TEV_FAULT_SEED    seed of the kill moments and the disk room (printed)
//   TEV_FAULT_TRIALS  trials of each job at random moments and on a full
//                     disk (a third of them on a full disk)
//   TEV_FAULT_CALLS   "all": a trial for each rename, link, unlink and flush
//                     of the job's run as well; "renames": for its renames
//                     alone; "none" (where strace cannot trace, none is made)
//   TEV_FAULT_DISK    "tmpfs:FOLDER", a small tmpfs mounted there whose free
//                     room a filler file takes down to what the trial leaves,
//                     or "fsize", a file size limit in the job's process
//   tev_tests --gtest_also_run_disabled_tests --gtest_filter='FaultInjection*'
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "maintenance/key_pass.h"
#include "maintenance/purged_users.h"
#include "maintenance/tagged_move.h"
#include "startup/start_up.h"
#include "state/config.h"
#include "support/bytes.h"
#include "support/harness.h"
#include "support/scratch_folder.h"
#include "support/syscall_kills.h"
#include "userfile/description_texts.h"
#include "userfile/user_file.h"

namespace tev {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kUsers = 65000;
// Every other purged user is tagged for the move back, as many as the
// last-read slots left free allow.
constexpr int kPurged = 1000;
constexpr int kWrittenBack = 32500;
// The files a job may touch, put back before every trial.
const char* const kJobFiles[] = {"USER.BBS", "USER.IDX", "USER.EXT", "USER.PRG", "TEV.LOG"};
// Names no run may leave behind once TEV has started after it.
const char* const kLeftovers[] = {"USER.U$$", "USER.E$$", "USER.P$$", "TEV.JOB", "TEV.JOB$",
                                  "TEV.LCK"};

std::string Environment(const char* name, const std::string& otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : otherwise;
}

// The program started on the folder, as far as a job needs it.
struct Started {
  testing::Harness h;
  explicit Started(const std::string& root) : h(root) { StartUp(h.tev, {""}); }
};

// What a job's process does with the folder; its exit status says whether
// it reports the job done (0) or not.
using JobRun = std::function<int(const std::string& root)>;

// The real binary with the switch, in the folder, its output thrown away.
int Batch(const std::string& root, const char* job_switch) {
  if (::chdir(root.c_str()) != 0) return 125;
  const int quiet = ::open("/dev/null", O_WRONLY);
  ::dup2(quiet, 1);
  ::dup2(quiet, 2);
  char* const argv[] = {const_cast<char*>(TEV_BINARY), const_cast<char*>(job_switch), nullptr};
  char* const envp[] = {nullptr};
  ::execve(TEV_BINARY, argv, envp);
  return 126;
}

int SortAndSave(const std::string& root) {
  return Batch(root, "/sL1");
}

int Purge(const std::string& root) {
  return Batch(root, "/p");
}

int SetKeyXOfEveryLevel(const std::string& root) {
  Started s(root);
  KeyChanges changes;
  changes.levels.set();
  changes.set = 1u << 31;
  const Tev& tev = s.h.tev;
  ApplyKeyChanges(tev.files, tev.paths.UserFilePath, *tev.rec.Layout, tev.rec.Stride, changes);
  return 0;
}

int MoveTaggedUsersBack(const std::string& root) {
  Started s(root);
  return MoveTaggedUsers(s.h.tev).failure ? 1 : 0;
}

// A node counts a call of the user while the operator has the record on the
// screen and raises its level; the write-back keeps both.
void NodeCountsACall(UserRecord& r) {
  r.setCallCount(static_cast<std::uint16_t>(r.callCount() + 1));
}

int WriteBackBesideANode(const std::string& root) {
  Started s(root);
  Tev& tev = s.h.tev;
  tev.rec.CurrentRecord = kWrittenBack;
  LoadCurrent(tev.files, tev.CurrentFile(), tev.rec);
  UserRecord on_disk = tev.rec.loaded;
  NodeCountsACall(on_disk);
  const int fd = ::open((root + "/USER.BBS").c_str(), O_WRONLY);
  const off_t at = static_cast<off_t>(kWrittenBack) * tev.rec.Stride;
  const auto image = on_disk.image();
  if (fd < 0 || ::pwrite(fd, image.data(), image.size(), at) != std::ssize(image)) return 125;
  ::close(fd);
  tev.rec.record.setAccessLevel(100);
  tev.rec.ModifiedFlag = true;
  const WriteBackResult result = WriteBack(tev.files, tev.CurrentFile(), tev.rec).result;
  return result == WriteBackResult::kMerged ? 0 : 1;
}

// What a trial does after the job's run.
enum class Again {
  kNo,       // nothing: the job is one write that a second run would repeat
  kRun,      // the job run again: it changes records in place, and a run
             // again completes what a killed one began
  kSettled,  // TEV started, which settles the job's record, then the job run
             // again
};

struct Job {
  const char* name;
  JobRun run;
  Again again;
  // A record the job writes on its way that is neither an original nor in
  // its result: the node's record before the write-back merges it.
  std::function<void(UserRecord&)> passing_change = nullptr;
};

// A new job is one row.
const std::vector<Job>& Jobs() {
  static const std::vector<Job> jobs = {
      {"sorted save (tev /sL1)", SortAndSave, Again::kSettled},
      {"batch purge (tev /p)", Purge, Again::kSettled},
      {"global keys", SetKeyXOfEveryLevel, Again::kRun},
      {"restore move", MoveTaggedUsersBack, Again::kSettled},
      {"record write-back", WriteBackBesideANode, Again::kNo, NodeCountsACall},
  };
  return jobs;
}


// The job's files of the folder, and the names of all its files.
struct FolderFiles {
  std::map<std::string, std::string> bytes;  // by name; a missing file has none
  std::set<std::string> names;
  static FolderFiles Of(const std::string& root) {
    FolderFiles f;
    for (const char* name : kJobFiles) {
      if (fs::exists(root + "/" + name)) f.bytes[name] = testing::FileBytes(root + "/" + name);
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
      f.names.insert(entry.path().filename().string());
    }
    return f;
  }
  const std::string* Find(const std::string& name) const {
    const auto it = bytes.find(name);
    return it == bytes.end() ? nullptr : &it->second;
  }
  // The folder as it was, without the backups and new files of a trial.
  void PutBack(const std::string& root) const {
    for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
      if (!names.contains(entry.path().filename().string())) fs::remove(entry.path());
    }
    for (const char* name : kJobFiles) fs::remove(root + "/" + name);
    for (const auto& [name, content] : bytes) testing::WriteBytes(root + "/" + name, content);
  }
};

struct Trial {
  int status = 0;  // as waitpid gives it
  std::chrono::microseconds took{};
};

class FaultRun {
 public:
  FaultRun() {
    seed_ = static_cast<std::uint32_t>(
        std::stoul(Environment("TEV_FAULT_SEED", std::to_string(std::random_device{}()))));
    trials_ = std::stoi(Environment("TEV_FAULT_TRIALS", "30"));
    calls_ = Environment("TEV_FAULT_CALLS", "all");
    const std::string disk = Environment("TEV_FAULT_DISK", "fsize");
    if (disk.rfind("tmpfs:", 0) == 0) tmpfs_ = disk.substr(6);
    root_ = tmpfs_.empty() ? folder_.Host("bbs") : tmpfs_ + "/bbs";
    random_.seed(seed_);
  }

  std::uint32_t seed() const { return seed_; }
  int trials() const { return trials_; }
  std::string calls() const {
    if (const std::optional<std::string> why = testing::SyscallKillsUnavailable()) {
      return "none (" + *why + ")";
    }
    return calls_ == "all"       ? "each rename, link, unlink and flush of a whole run"
           : calls_ == "renames" ? "each rename of a whole run"
                                 : "none";
  }
  std::string disk() const {
    return tmpfs_.empty() ? "a file size limit (RLIMIT_FSIZE) in the job's process"
                          : "a tmpfs at " + tmpfs_ + " filled to the room left";
  }

  void WriteFixture() {
    builder::BbsTree tree;
    tree.root = root_;
    for (int n = 0; n < kUsers; ++n) {
      // The sample names repeat: a number in the first name tells the users
      // apart and leaves the last names to sort by.
      UserRecord user = builder::SampleUser(n);
      std::string name = user.userName();
      name.insert(std::min(name.find(' '), name.size()), std::to_string(n));
      user.setUserName(name);
      // Every twentieth deleted, for the purge.
      if (n % 20 == 3) user.setRecordState(kStateDeleted);
      tree.users.push_back(user);
      if (n % 3 == 0) tree.descriptions[n] = "User " + std::to_string(n) + " runs a board.";
    }
    Config config;
    config.SetLogFileName("TEV.LOG");
    tree.config = config.record;
    tree.Write();
    std::vector<UserRecord> purged;
    for (int n = 0; n < kPurged; ++n) {
      purged.push_back(
          testing::PurgedUser(n, tree.record_length20, n % 2 == 0 ? kStateTagged : kStateDeleted));
    }
    testing::WriteBytes(root_ + "/USER.PRG", testing::PurgedImages(purged));
    original_ = FolderFiles::Of(root_);
    Started s(root_);
    layout_ = s.h.tev.rec.Layout;
    stride_ = s.h.tev.rec.Stride;
    for (const std::string& image : Images(original_)) everyone_.insert(NameOf(image));
    ASSERT_EQ(everyone_.size(), std::size_t{kUsers + kPurged}) << "names are not unique";
    descriptions_ = DescriptionsByName(original_);
  }

  struct Tally {
    int trials = 0, killed = 0, at_calls = 0, full_disk = 0, refused = 0, finished = 0,
        undone = 0, losses = 0;
  };

  Tally RunJob(const Job& job) {
    Tally tally;
    // The result the job means to leave, from a run without faults.
    original_.PutBack(root_);
    const Trial whole = RunOnce(job, {}, std::nullopt);
    EXPECT_TRUE(WIFEXITED(whole.status) && WEXITSTATUS(whole.status) == 0) << job.name;
    const FolderFiles result = FolderFiles::Of(root_);
    Allowed allowed;
    Allow(original_, allowed);
    Allow(result, allowed);
    if (job.passing_change) {
      for (const std::string& image : Images(original_)) {
        UserRecord r(RecordView(*layout_, Span(image).first(layout_->recordSize)));
        job.passing_change(r);
        allowed[r.userName()].insert(Image(r, image));
      }
    }
    const std::uint64_t job_bytes = Bytes(result);
    for (const std::string& fault : Check(result, result, allowed, true)) {
      ADD_FAILURE() << job.name << " without faults: " << fault;
    }

    const std::vector<std::pair<std::string, int>> points = KillPoints(job);
    std::uniform_int_distribution<long> moment(0, whole.took.count() * 6 / 5);
    const int total = trials_ + static_cast<int>(points.size());
    for (int n = 0; n < total; ++n) {
      original_.PutBack(root_);
      const bool at_call = n >= trials_;
      const bool full_disk = !at_call && n % 3 == 2;
      Trial trial;
      if (at_call) {
        const auto& [call, number] = points[static_cast<std::size_t>(n - trials_)];
        trial.status = testing::RunKilledAt(root_, JobCommand(job), call, number);
        ++tally.at_calls;
      } else if (full_disk) {
        trial = RunOnce(job, Room(job_bytes), std::nullopt);
        ++tally.full_disk;
      } else {
        trial = RunOnce(job, std::nullopt, std::chrono::microseconds(moment(random_)));
      }
      ++tally.trials;
      // strace ends with the status of the job it killed.
      const bool killed = WIFSIGNALED(trial.status) ||
                          (at_call && WIFEXITED(trial.status) && WEXITSTATUS(trial.status) == 137);
      if (killed) ++tally.killed;
      const bool done = WIFEXITED(trial.status) && WEXITSTATUS(trial.status) == 0;
      if (WIFEXITED(trial.status) && !done && !killed) ++tally.refused;
      std::vector<std::string> faults = Check(FolderFiles::Of(root_), result, allowed, done);
      if (job.again != Again::kNo) {
        for (std::string& fault : RunAgain(job, result, done, tally)) faults.push_back(fault);
      }
      if (!faults.empty()) {
        ++tally.losses;
        ADD_FAILURE() << job.name << ", trial " << n
                      << (at_call ? " (killed at " + points[n - trials_].first + " #" +
                                        std::to_string(points[n - trials_].second) + ")"
                                  : "")
                      << ": " << faults.front();
      }
    }
    original_.PutBack(root_);
    return tally;
  }

 private:
  // The job's process as the trials start it.
  testing::Command JobCommand(const Job& job) const {
    return {{fs::read_symlink("/proc/self/exe").string(), "--gtest_also_run_disabled_tests",
             "--gtest_filter=FaultInjection.DISABLED_OneJob"},
            {{"TEV_FAULT_JOB", job.name}, {"TEV_FAULT_ROOT", root_}}};
  }

  // The calls of a whole run of the job to kill it at, as TEV_FAULT_CALLS
  // asks and where strace can trace.
  std::vector<std::pair<std::string, int>> KillPoints(const Job& job) {
    if (job.again == Again::kNo || calls_ == "none" || testing::SyscallKillsUnavailable()) {
      return {};
    }
    original_.PutBack(root_);
    std::vector<std::pair<std::string, int>> points;
    for (auto& point : testing::KillPoints(root_, JobCommand(job))) {
      if (calls_ == "all" || point.first.starts_with("rename")) points.push_back(point);
    }
    return points;
  }

  // After a trial: TEV started once, then the job run again. The start
  // leaves the files of a job with a record as they were or as one whole
  // run leaves them; the run again ends exactly where one whole run ends.
  std::vector<std::string> RunAgain(const Job& job, const FolderFiles& result, bool done,
                                    Tally& tally) {
    std::vector<std::string> faults;
    testing::RunQuietly(root_, {{TEV_BINARY, "--export", "csv"}, {}});
    if (job.again == Again::kSettled) {
      const FolderFiles started = FolderFiles::Of(root_);
      const bool as_before = SameJobFiles(started, original_, true);
      const bool as_result = SameJobFiles(started, result, true);
      if (!as_before && !as_result) {
        faults.push_back("the start after it left the files half done (" +
                         Difference(started, result) + ")");
      }
      if (!done) tally.undone += as_before, tally.finished += as_result && !as_before;
      if (const std::string left = Leftovers(); !left.empty()) {
        faults.push_back("the start after it left " + left);
      }
    }
    const Trial again = RunOnce(job, std::nullopt, std::nullopt);
    if (!WIFEXITED(again.status) || WEXITSTATUS(again.status) != 0) {
      faults.push_back("the run again did not end with 0: " + std::to_string(again.status));
    }
    const FolderFiles ended = FolderFiles::Of(root_);
    if (!SameJobFiles(ended, result, false)) {
      faults.push_back("the run again ends elsewhere than one whole run (" +
                       Difference(ended, result) + ")");
    }
    if (const std::string left = Leftovers(); !left.empty()) {
      faults.push_back("the run again left " + left);
    }
    return faults;
  }

  std::string Leftovers() const {
    std::string found;
    for (const char* name : kLeftovers) {
      if (fs::exists(root_ + "/" + name)) found += std::string(found.empty() ? "" : ", ") + name;
    }
    return found;
  }

  // The log's lines without their stamps and the recovery's notes, without
  // the entries of purges that failed, and without those of purges that
  // purged nobody when told so (a purge run again after a whole one).
  static std::vector<std::string> LogLines(const std::string& log, bool idle_purges_count) {
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = log.find("\r\n", at)) != std::string::npos; at = end + 2) {
      const std::string line = log.substr(at, end - at);
      if (line.find("TEV  Recovery: ") != std::string::npos) continue;
      lines.push_back(line.size() > 17 ? line.substr(0, 1) + line.substr(17) : line);
    }
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // The entry of a purge that failed and changed nothing (a full disk).
      const bool entry = i + 3 < lines.size() && lines[i].empty() &&
                         lines[i + 1] == "+ TEV  Begin, purging user base." && lines[i + 3].empty();
      const bool failed = entry && lines[i + 2].starts_with("+ TEV  End, failed: ");
      const bool idle = entry && lines[i + 2] == "+ TEV  End, no users purged.";
      if (failed || (idle && !idle_purges_count)) {
        i += 3;
        continue;
      }
      kept.push_back(lines[i]);
    }
    return kept;
  }

  // The job's files alike: the user, description, purged-users and index
  // files byte for byte, the log line for line (a log of nothing but notes
  // is no log).
  static bool SameJobFiles(const FolderFiles& a, const FolderFiles& b, bool idle_purges_count) {
    for (const char* name : kJobFiles) {
      const std::string* x = a.Find(name);
      const std::string* y = b.Find(name);
      if (std::string(name) == "TEV.LOG") {
        const auto lines = [&](const std::string* log) {
          return log ? LogLines(*log, idle_purges_count) : std::vector<std::string>();
        };
        if (lines(x) != lines(y)) return false;
      } else if ((x == nullptr) != (y == nullptr) || (x != nullptr && *x != *y)) {
        return false;
      }
    }
    return true;
  }

  // Which of the job's files differ, with their lengths.
  static std::string Difference(const FolderFiles& now, const FolderFiles& want) {
    std::string text;
    for (const char* name : kJobFiles) {
      const std::string* x = now.Find(name);
      const std::string* y = want.Find(name);
      if ((x == nullptr) == (y == nullptr) && (x == nullptr || *x == *y)) continue;
      const auto length = [](const std::string* f) {
        return f ? std::to_string(f->size()) + " bytes" : std::string("missing");
      };
      text += std::string(text.empty() ? "" : ", ") + name + " " + length(x) + " against " +
              length(y);
    }
    return text.empty() ? "the log's lines" : text;
  }

  static std::span<const std::uint8_t> Span(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
  }
  // The image of the record, with the bytes past it up to the stride as the
  // record it came from had them.
  static std::string Image(const UserRecord& r, const std::string& from) {
    std::string image = from;
    image.replace(0, r.image().size(), reinterpret_cast<const char*>(r.image().data()),
                  r.image().size());
    return image;
  }

  std::vector<std::string> Records(const std::string& bytes) const {
    std::vector<std::string> records;
    for (std::size_t at = 0; at + stride_ <= bytes.size(); at += stride_) {
      records.push_back(bytes.substr(at, stride_));
    }
    return records;
  }
  // The images each user may have in a file: as before the job, as after it
  // or on its way.
  using Allowed = std::unordered_map<std::string, std::set<std::string>>;
  void Allow(const FolderFiles& files, Allowed& allowed) const {
    for (std::string& image : Images(files)) {
      const std::string name = NameOf(image);
      allowed[name].insert(std::move(image));
    }
  }

  std::vector<std::string> Images(const FolderFiles& files) const {
    std::vector<std::string> images;
    for (const char* name : {"USER.BBS", "USER.PRG"}) {
      if (const std::string* bytes = files.Find(name)) {
        for (std::string& r : Records(*bytes)) images.push_back(std::move(r));
      }
    }
    return images;
  }
  std::string NameOf(const std::string& image) const {
    return UserRecord(RecordView(*layout_, Span(image).first(layout_->recordSize))).userName();
  }

  // The description text of each user of the user file by name, as far as
  // the record's offset reaches it. A purged user has none, the purge's
  // description file none of its own.
  std::map<std::string, std::string> DescriptionsByName(const FolderFiles& files) const {
    std::map<std::string, std::string> texts;
    const std::string* users = files.Find("USER.BBS");
    const std::string* ext = files.Find("USER.EXT");
    if (users != nullptr) {
      for (const std::string& image : Records(*users)) {
        const UserRecord r(RecordView(*layout_, Span(image).first(layout_->recordSize)));
        const std::int64_t offset = r.descriptionOffset();
        std::string text;
        if (offset > 0 && ext != nullptr && offset < std::ssize(*ext)) {
          text = std::string(DescriptionEntryText(Span(*ext).subspan(offset)));
        }
        texts[r.userName()] = text;
      }
    }
    return texts;
  }

  static std::uint64_t Bytes(const FolderFiles& files) {
    std::uint64_t bytes = 0;
    for (const auto& [name, content] : files.bytes) bytes += content.size();
    return bytes;
  }

  // The room a full disk leaves, spread evenly over its orders of magnitude
  // up to the job's files: the new purged-users file of a move back needs a
  // hundredth of what a new user file needs, and both should run out.
  std::uint64_t Room(std::uint64_t job_bytes) {
    std::uniform_real_distribution<double> magnitude(0, std::log(static_cast<double>(job_bytes)));
    return static_cast<std::uint64_t>(std::exp(magnitude(random_)));
  }

  // The invariants; what broke them, nothing when the files are sound.
  std::vector<std::string> Check(const FolderFiles& now, const FolderFiles& result,
                                 const Allowed& allowed, bool done) const {
    // The files as they were or as the job leaves them hold the invariants
    // (the result is checked once); the rest is for files on the way.
    if (now.bytes == original_.bytes) return {};
    if (now.bytes == result.bytes && &now != &result) return {};
    std::vector<std::string> faults;
    const std::string* users = now.Find("USER.BBS");
    if (users == nullptr) return {"no user file"};
    if (users->size() % stride_ != 0) faults.push_back("the user file ends inside a record");
    std::unordered_set<std::string> found;
    for (const char* name : {"USER.BBS", "USER.PRG"}) {
      const std::string* bytes = now.Find(name);
      if (bytes == nullptr) continue;
      for (const std::string& image : Records(*bytes)) {
        const std::string user = NameOf(image);
        const auto images = allowed.find(user);
        if (images == allowed.end() || !images->second.contains(image)) {
          faults.push_back(std::string(name) + " holds a record that is neither an original nor " +
                           "the job's: " + user);
        }
        found.insert(user);
      }
    }
    for (const std::string& name : everyone_) {
      if (!found.contains(name)) faults.push_back("a user in neither file: " + name);
    }
    const std::string* ext = now.Find("USER.EXT");
    if (ext != nullptr && ext->rfind("M!", 0) != 0) faults.push_back("USER.EXT lost its head");
    // Between the renames of the user file and the description file the
    // offsets point into the new description file under its temporary
    // name; the job record left beside them has the next start finish the
    // job, and the run again is checked against one whole run.
    const bool recorded = now.names.contains("TEV.JOB");
    for (const auto& [name, text] : DescriptionsByName(now)) {
      const auto was = descriptions_.find(name);
      if (!recorded && was != descriptions_.end() && was->second != text) {
        faults.push_back("the description of " + name + " is out of reach");
      }
    }
    if (done) {
      for (const char* name : {"USER.BBS", "USER.PRG"}) {
        const std::string* want = result.Find(name);
        const std::string* have = now.Find(name);
        if ((want == nullptr) != (have == nullptr) || (want != nullptr && *want != *have)) {
          faults.push_back(std::string("done reported, but ") + name + " is not the job's result");
        }
      }
    }
    return faults;
  }

  // The job in a child process, on a disk with the room given (none: as it
  // is), killed after the moment given (none: left to end).
  // The job in a process of its own, on a disk with the room given (none:
  // as it is), killed after the moment given (none: left to end). The
  // process is this program started afresh: a fork would copy the page
  // tables of the files this one holds, and take longer than some jobs.
  Trial RunOnce(const Job& job, std::optional<std::uint64_t> room,
                std::optional<std::chrono::microseconds> kill_after) {
    const std::string filler = tmpfs_ + "/FILLER";
    if (room && !tmpfs_.empty()) Fill(filler, *room);
    std::vector<std::string> environment = {std::string("TEV_FAULT_JOB=") + job.name,
                                            "TEV_FAULT_ROOT=" + root_};
    if (room && tmpfs_.empty()) environment.push_back("TEV_FAULT_FSIZE=" + std::to_string(*room));
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string filter = "--gtest_filter=FaultInjection.DISABLED_OneJob";
    std::vector<char*> argv = {const_cast<char*>(self.c_str()),
                               const_cast<char*>("--gtest_also_run_disabled_tests"),
                               const_cast<char*>(filter.c_str()), nullptr};
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&quiet, 1, 2);
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    const int spawned =
        ::posix_spawn(&pid, self.c_str(), &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    Trial trial;
    EXPECT_EQ(spawned, 0);
    if (spawned != 0) return trial;
    if (kill_after) {
      std::this_thread::sleep_for(*kill_after);
      ::kill(pid, SIGKILL);
    }
    ::waitpid(pid, &trial.status, 0);
    trial.took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    if (room && !tmpfs_.empty()) fs::remove(filler);
    return trial;
  }

  // Takes the free room of the tmpfs down to the bytes given.
  static void Fill(const std::string& filler, std::uint64_t room) {
    struct statvfs disk {};
    ASSERT_EQ(::statvfs(filler.substr(0, filler.rfind('/')).c_str(), &disk), 0);
    const std::uint64_t free = static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize;
    ASSERT_GT(free, room) << "the tmpfs is too small for the trial";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::posix_fallocate(fd, 0, static_cast<off_t>(free - room)), 0);
    ::close(fd);
  }

  testing::ScratchFolder folder_;
  std::string tmpfs_, root_;
  std::uint32_t seed_ = 0;
  int trials_ = 0;
  std::string calls_;
  std::mt19937 random_;
  FolderFiles original_;
  const RecordLayout* layout_ = nullptr;
  std::uint32_t stride_ = 0;
  std::unordered_set<std::string> everyone_;
  std::map<std::string, std::string> descriptions_;
};

// The process of one trial: the job named, on a disk whose files can grow
// no larger than TEV_FAULT_FSIZE when it is set. Its exit status is the
// job's.
TEST(FaultInjection, DISABLED_OneJob) {
  const std::string name = Environment("TEV_FAULT_JOB", "");
  if (name.empty()) GTEST_SKIP() << "a trial of scripts/faults";
  const std::string room = Environment("TEV_FAULT_FSIZE", "");
  if (!room.empty()) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(std::stoull(room));
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  int status = 127;
  for (const Job& job : Jobs()) {
    if (job.name != name) continue;
    try {
      status = job.run(Environment("TEV_FAULT_ROOT", "."));
    } catch (...) {
      status = 3;  // the failure exit
    }
  }
  ::_exit(status);
}

TEST(FaultInjection, DISABLED_WholeFileJobsAndTheWriteBack) {
  FaultRun run;
  std::printf("seed %u (TEV_FAULT_SEED=%u repeats the run); %d trials a job\n", run.seed(),
              run.seed(), run.trials());
  std::printf("full disk: %s\n", run.disk().c_str());
  std::printf("kills at calls: %s\n", run.calls().c_str());
  run.WriteFixture();
  if (::testing::Test::HasFatalFailure()) return;
  std::printf("%d users, %d in the purged-users file, a third described\n\n", kUsers, kPurged);
  std::printf("%-24s %7s %7s %9s %10s %8s %9s %7s %7s\n", "job", "trials", "killed", "at calls",
              "full disk", "refused", "finished", "undone", "losses");
  int losses = 0;
  for (const Job& job : Jobs()) {
    const FaultRun::Tally t = run.RunJob(job);
    losses += t.losses;
    std::printf("%-24s %7d %7d %9d %10d %8d %9d %7d %7d\n", job.name, t.trials, t.killed,
                t.at_calls, t.full_disk, t.refused, t.finished, t.undone, t.losses);
    std::fflush(stdout);
  }
  EXPECT_EQ(losses, 0);
}

}  // namespace
}  // namespace tev
