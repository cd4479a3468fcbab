/*
 * Carries out a job's changes on disk so that a job cut short can be taken forward or back.
 * PlanGrowth describes an append and Grow performs it; WriteJobRecord and ReadJobRecord keep the
 * record of the steps. SurveyJob then compares the files with the identities and digests in that
 * record, and its result tells whether FinishJobFiles or UndoJobFiles fits. The steps keep no
 * state in memory between runs: they recognise work already done by a file's identity or its
 * absence, which is what lets them be repeated.
 */
#include "userfile/job_files.h"

#include <fcntl.h>
#include <md5.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>
#include <vector>

#include "platform/files.h"
#include "platform/replacement_file.h"

namespace tev {
namespace {

constexpr std::size_t kReadBlock = std::size_t{1} << 20;

std::string Because(int error) {
  return std::string(": ") + std::strerror(error);
}

// Lowercase digits, as HoldsBytes compares the result with the recorded digest as text, where case
// counts.
std::string Hex(std::span<const std::uint8_t> bytes) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const std::uint8_t byte : bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

// A file made here gets the permissions every other file of the BBS gets
// (less the umask), as the purged-users file the purge starts must.
constexpr mode_t kNewFileMode = 0644;

// The mode matters only when the flags include O_CREAT. On failure errno is left as open set it,
// and callers build their message or choose their result from it.
std::optional<File> OpenFile(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC, kNewFileMode);
  if (fd < 0) return std::nullopt;
  return File(fd, path);
}

// False when either side is absent, so two missing files do not count as the same one.
bool SameFile(const std::optional<FileIdentity>& a, const std::optional<FileIdentity>& b) {
  return a && b && a->SameFile(*b);
}

// The survey of each kind of step.
class Surveyor {
 public:
  explicit Surveyor(const JobRecord& record) : record_(record) {}

  void operator()(const JobReplacement& r) {
    const std::optional<FileIdentity> target = IdentityOf(r.target);
    const std::optional<FileIdentity> temporary = IdentityOf(r.temporary);
    // Renamed: the name holds the new file, and the temporary name is gone.
    if (SameFile(target, r.fresh) && !SameFile(temporary, r.fresh)) {
      survey.begun = true;
      return;
    }
    if (!SameFile(target, r.old)) {
      Mismatch(r.target + " is neither the file the " + Job() + " read nor its new one");
      return;
    }
    // A temporary file can be trusted as whole only if the record reached kReady and the full
    // identity matches, not just SameFile. Anything less clears complete but is no mismatch, since
    // the target is still the old file and the job can be undone.
    const bool whole =
        record_.phase == JobPhase::kReady && r.fresh && temporary && *temporary == *r.fresh;
    if (!whole) survey.complete = false;
  }

  void operator()(const JobRetirement& r) {
    const std::optional<FileIdentity> target = IdentityOf(r.target);
    // The rename is still to come. It needs nothing prepared, so complete stays as it is.
    if (SameFile(target, r.old)) return;
    if (!target && SameFile(IdentityOf(r.backup), r.old)) {
      survey.begun = true;
      return;
    }
    Mismatch(r.target + " is not the file the " + Job() + " read");
  }

  // The file must first be the recorded one and reach at least to g.start; only then do its bytes
  // matter. With start 200 and end 300, a length of 260 is an append cut short and clears
  // complete, while 320 is a mismatch unless bytes 200 to 300 have the recorded digest. Bytes
  // behind a whole append are accepted.
  void operator()(const JobGrowth& g) {
    const std::optional<FileIdentity> now = IdentityOf(g.path);
    if (g.old && !now) return Mismatch(g.path + " is gone");
    if (g.old && !now->SameFile(*g.old)) return Mismatch(g.path + " is another file now");
    const std::uint64_t length = now ? now->size : 0;
    if (now && length < g.start) return Mismatch(g.path + " is shorter than before the " + Job());
    if (g.end == g.start) return;
    if (length >= g.end && HoldsBytes(g.path, g.start, g.end, g.digest)) return;
    if (length > g.end) {
      return Mismatch(g.path + " holds other bytes where the " + Job() + " appended");
    }
    survey.complete = false;
  }

  void operator()(const JobRemoval& r) {
    // There was no file to remove when the job was recorded, so the step says nothing of its
    // progress.
    if (!r.old) return;
    const std::optional<FileIdentity> now = IdentityOf(r.path);
    if (!now) {
      survey.begun = true;
      return;
    }
    if (!now->SameFile(*r.old)) Mismatch(r.path + " is not the file the " + Job() + " read");
  }

  // Steps only ever clear complete and set begun. A mismatch changes neither, so the mismatches
  // must be read along with the two flags.
  JobSurvey survey;

 private:
  std::string Job() const { return std::string(JobName(record_.kind)); }
  void Mismatch(std::string text) { survey.mismatches.push_back(std::move(text)); }

  const JobRecord& record_;
};

// A growth cut back to the file's old length, the bytes it wrote over put
// back.
std::optional<std::string> CutBack(const JobGrowth& g) {
  // No file means that the growth never created it or that an earlier undo already deleted it. An
  // existing file is not compared with g.old here, so the survey has to rule out another file
  // first.
  if (!IdentityOf(g.path)) return std::nullopt;
  if (!g.old) {
    if (::unlink(g.path.c_str()) != 0 && errno != ENOENT) {
      return "Cannot delete " + g.path + Because(errno);
    }
    FlushFolderOf(g.path);
    return std::nullopt;
  }
  std::optional<File> file = OpenFile(g.path, O_RDWR);
  if (!file) return "Cannot open " + g.path + Because(errno);
  const auto put_back =
      std::span(reinterpret_cast<const std::uint8_t*>(g.overwritten.data()), g.overwritten.size());
  // With records of 100 bytes and an old size of 250, start is 200: the file is cut to 200, the 50
  // saved bytes go back, and the length is set to 250. A kill in between leaves it no shorter than
  // start, so the survey still accepts it and the undo can run again.
  if (!file->Truncate(g.start) || !file->WriteAt(g.start, put_back) ||
      !file->Truncate(g.old->size) || !file->Flush()) {
    return "Cannot cut " + g.path + " back" + Because(errno);
  }
  return std::nullopt;
}

std::optional<std::string> RemoveFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0) {
    // A file already gone counts as removed, so that a repeated undo or finish does not fail on
    // it.
    if (errno == ENOENT) return std::nullopt;
    return "Cannot delete " + path + Because(errno);
  }
  FlushFolderOf(path);
  return std::nullopt;
}

std::string FailureText(const ReplaceFailure& failed, const JobReplacement& r) {
  switch (failed.step) {
    case ReplaceStep::kBackup:
      return "Cannot keep the backup " + r.backup + Because(failed.error);
    case ReplaceStep::kRename:
      break;
    case ReplaceStep::kCreate:
    case ReplaceStep::kWrite:
      return "Cannot write " + r.temporary + Because(failed.error);
  }
  return "Cannot rename " + r.temporary + Because(failed.error);
}

// Each kind of step, finished.
struct Finisher {
  std::optional<std::string> operator()(const JobReplacement& r) const {
    // After an earlier run the temporary name is gone, and putting it in place again would fail.
    if (SameFile(IdentityOf(r.target), r.fresh)) return std::nullopt;
    if (const std::optional<ReplaceFailure> failed = PutInPlace(r.temporary, r.target, r.backup)) {
      return FailureText(*failed, r);
    }
    return std::nullopt;
  }
  std::optional<std::string> operator()(const JobRetirement& r) const {
    // A target that is no longer the old file is taken as already retired; the survey is what
    // tells that apart from a foreign file.
    if (!SameFile(IdentityOf(r.target), r.old)) return std::nullopt;
    if (std::rename(r.target.c_str(), r.backup.c_str()) != 0) {
      return "Cannot rename " + r.target + Because(errno);
    }
    FlushFolderOf(r.target);
    return std::nullopt;
  }
  // Appends are made by Grow before a job is finished, and the survey has checked their digest, so
  // nothing is left to do.
  std::optional<std::string> operator()(const JobGrowth&) const { return std::nullopt; }
  std::optional<std::string> operator()(const JobRemoval& r) const { return RemoveFile(r.path); }
};

}  // namespace

JobSurvey SurveyJob(const JobRecord& record) {
  Surveyor surveyor(record);
  // The surveyor is passed as an lvalue, so its findings add up over the steps.
  for (const JobStep& step : record.steps) std::visit(surveyor, step);
  return surveyor.survey;
}

bool HoldsBytes(const std::string& path, std::uint64_t start, std::uint64_t end,
                const std::string& digest) {
  const std::optional<File> file = OpenFile(path, O_RDONLY);
  // The order of the bounds is checked before end - start is computed, as the unsigned difference
  // would wrap.
  if (!file || end < start) return false;
  MD5_CTX context;
  MD5Init(&context);
  // Reads at most 1 MiB at a time: a range of 2.5 MiB takes pieces of 1, 1 and 0.5 MiB.
  std::vector<std::uint8_t> block(static_cast<std::size_t>(
      std::min<std::uint64_t>(kReadBlock, std::max<std::uint64_t>(end - start, 1))));
  for (std::uint64_t at = start; at < end;) {
    const auto piece = std::span(block).first(
        static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), end - at)));
    const std::optional<std::size_t> got = file->ReadAt(at, piece);
    // A short read means that the file ends before the range does, so it cannot hold the bytes.
    if (!got || *got != piece.size()) return false;
    MD5Update(&context, piece.data(), piece.size());
    at += piece.size();
  }
  std::array<std::uint8_t, MD5_DIGEST_LENGTH> sum;
  MD5Final(sum.data(), &context);
  return Hex(sum) == digest;
}

std::optional<JobGrowth> PlanGrowth(const std::string& path, std::uint64_t record_size,
                                    std::span<const std::uint8_t> bytes) {
  JobGrowth growth;
  growth.path = path;
  growth.old = IdentityOf(path);
  if (growth.old && record_size > 0) {
    // Integer division rounds down to whole records: a size of 1050 with records of 100 gives
    // start 1000, and the last 50 bytes are saved for CutBack.
    growth.start = growth.old->size / record_size * record_size;
    const std::optional<File> file = OpenFile(path, O_RDONLY);
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> tail(static_cast<std::size_t>(growth.old->size - growth.start));
    // An empty optional differs from every size, so this catches a failed read as well as a short
    // one.
    if (file->ReadAt(growth.start, tail) != tail.size()) return std::nullopt;
    growth.overwritten.assign(tail.begin(), tail.end());
  }
  growth.end = growth.start + bytes.size();
  growth.digest =
      DigestText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return growth;
}

std::optional<GrowFailure> Grow(const JobGrowth& growth, std::span<const std::uint8_t> bytes) {
  // O_EXCL makes the open fail with EEXIST when a file has appeared since the plan found none;
  // that is reported as a changed file.
  std::optional<File> file =
      OpenFile(growth.path, growth.old ? O_WRONLY : O_WRONLY | O_CREAT | O_EXCL);
  if (!file) {
    return GrowFailure{"Cannot write " + growth.path + Because(errno), errno == EEXIST};
  }
  // Taken from the open descriptor, not the path, so the file checked is the very one written to.
  const std::optional<FileIdentity> now = IdentityOf(file->Descriptor());
  if (growth.old && !(now && now->SameFile(*growth.old) && now->size == growth.old->size)) {
    return GrowFailure{growth.path + " changed while the job prepared to append to it", true};
  }
  // Clears any older error, so that a failure which sets no errno is reported as EIO and not as
  // something unrelated.
  errno = 0;
  if (!file->WriteAt(growth.start, bytes) || !file->Flush()) {
    return GrowFailure{"Cannot write " + growth.path + Because(errno != 0 ? errno : EIO)};
  }
  // A new file's name lives in its folder, which needs a flush of its own for the name to survive
  // a crash.
  if (!growth.old && !FlushFolderOf(growth.path)) {
    return GrowFailure{"Cannot flush the folder of " + growth.path + Because(errno)};
  }
  return std::nullopt;
}

std::optional<std::string> UndoJobFiles(const JobRecord& record) {
  // Backwards, because two growths may touch one file. If it grew from 100 to 200 and then to 300,
  // this order cuts it to 200 and then 100; the other would end at the second growth's old length,
  // 200. Retirements and removals are not reversed, so this is only for a job that the survey does
  // not call begun.
  for (auto step = record.steps.rbegin(); step != record.steps.rend(); ++step) {
    if (const auto* growth = std::get_if<JobGrowth>(&*step)) {
      if (std::optional<std::string> failed = CutBack(*growth)) return failed;
    }
  }
  for (const JobStep& step : record.steps) {
    if (const auto* replacement = std::get_if<JobReplacement>(&step)) {
      if (std::optional<std::string> failed = RemoveFile(replacement->temporary)) return failed;
    }
  }
  return std::nullopt;
}

std::optional<std::string> FinishJobFiles(const JobRecord& record) {
  for (const JobStep& step : record.steps) {
    // Stops at the first failure; a later run passes over the steps already done and goes on from
    // there.
    if (std::optional<std::string> failed = std::visit(Finisher{}, step)) return failed;
  }
  return std::nullopt;
}

std::optional<std::string> WriteJobRecord(const std::string& path, const JobRecord& record) {
  const std::string text = JobRecordText(record);
  const std::string temporary = path + "$";
  ::unlink(temporary.c_str());
  // O_EXCL insists on a fresh file, which is why a leftover of an earlier attempt is unlinked
  // first.
  std::optional<File> file = OpenFile(temporary, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW);
  if (!file) return "Cannot write " + temporary + Because(errno);
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  // Flushed before the rename, so that the record's name does not come to stand for half-written
  // contents after a crash.
  if (!file->WriteAt(0, bytes) || !file->Flush()) {
    // Saved because the unlink may change errno before the message is built.
    const int error = errno;
    ::unlink(temporary.c_str());
    return "Cannot write " + temporary + Because(error);
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return "Cannot rename " + temporary + Because(error);
  }
  // The new record already has its name here; a failure means only that the rename may not outlast
  // a crash.
  if (!FlushFolderOf(path)) return "Cannot flush the folder of " + path + Because(errno);
  return std::nullopt;
}

std::optional<StoredJobRecord> ReadJobRecord(const std::string& path) {
  std::optional<File> file = OpenFile(path, O_RDONLY | O_NOFOLLOW);
  if (!file) {
    // Only a missing file gives an empty result. Other failures, such as a symbolic link refused
    // by O_NOFOLLOW, come back as a StoredJobRecord with its failure text set.
    if (errno == ENOENT) return std::nullopt;
    return StoredJobRecord{std::nullopt, "Cannot read " + path + Because(errno)};
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file->Length()));
  const std::optional<std::size_t> got = file->ReadAt(0, bytes);
  if (!got) return StoredJobRecord{std::nullopt, "Cannot read " + path + Because(errno)};
  // Cut to the bytes actually read, so a short read does not add zero bytes to the text.
  const std::string text(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(*got));
  std::optional<JobRecord> record = ParseJobRecord(text);
  if (!record) return StoredJobRecord{std::nullopt, path + " is no job record TEV can read"};
  return StoredJobRecord{std::move(record), ""};
}

std::optional<std::string> RemoveJobRecord(const std::string& path) {
  return RemoveFile(path);
}

}  // namespace tev
