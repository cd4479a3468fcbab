#include "platform/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tev {
namespace {

int LastError() {
  return errno != 0 ? errno : EIO;
}

// A new file that nothing else may hold open or link to: a leftover of the
// name is removed first, so that neither it nor whatever it links to is
// written through.
std::optional<File> CreateFresh(const std::string& path, mode_t mode) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return std::nullopt;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return std::nullopt;
  return File(fd);
}

// The new file takes the old one's permissions, and its owner where the
// system lets us give it, so that the BBS can go on writing it.
bool TakeOver(const File& file, const struct stat& old) {
  if (::fchmod(file.Descriptor(), old.st_mode & 07777) != 0) return false;
  // Only root may give a file away: anyone else keeps the mode alone.
  return ::fchown(file.Descriptor(), old.st_uid, old.st_gid) == 0 || errno == EPERM;
}

// A flushed copy of the file under the backup name, for file systems
// without hard links. An error number on failure.
std::optional<int> CopyToBackup(const std::string& path, const std::string& backup) {
  const int from_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (from_fd < 0) return LastError();
  const File from(from_fd);
  struct stat old;
  if (::fstat(from_fd, &old) != 0) return LastError();
  std::optional<File> to = CreateFresh(backup, old.st_mode & 07777);
  if (!to) return LastError();
  std::vector<std::uint8_t> block(ReplacementFile::kWriteBlock);
  bool copied = true;
  for (std::uint64_t at = 0; copied;) {
    const std::optional<std::size_t> got = from.ReadAt(at, block);
    copied = got.has_value();
    if (!copied || *got == 0) break;
    copied = to->WriteAt(at, std::span(block).first(*got));
    at += *got;
  }
  if (copied && TakeOver(*to, old) && ::fsync(to->Descriptor()) == 0) return std::nullopt;
  const int error = LastError();
  ::unlink(backup.c_str());
  return error;
}

// The old file under the backup name. An error number on failure.
std::optional<int> KeepBackup(const std::string& path, const std::string& backup) {
  // Removing a backup that is the file itself would lose the file.
  if (backup == path) return EINVAL;
  struct stat old;
  if (::stat(path.c_str(), &old) != 0) {
    if (errno == ENOENT) return std::nullopt;
    return LastError();
  }
  if (::unlink(backup.c_str()) != 0 && errno != ENOENT) return LastError();
  // The link is the old file itself, kept whole without a byte copied.
  if (::link(path.c_str(), backup.c_str()) == 0) return std::nullopt;
  return CopyToBackup(path, backup);
}

}  // namespace

std::optional<ReplaceFailure> PutInPlace(const std::string& temporary, const std::string& path,
                                         const std::string& backup) {
  if (temporary == path || (!backup.empty() && backup == temporary)) {
    return ReplaceFailure{ReplaceStep::kBackup, EINVAL};
  }
  if (!backup.empty()) {
    if (const std::optional<int> error = KeepBackup(path, backup)) {
      return ReplaceFailure{ReplaceStep::kBackup, *error};
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    return ReplaceFailure{ReplaceStep::kRename, LastError()};
  }
  // The name holds the new file now, and nothing is left to undo: a folder
  // that cannot be flushed is not reported as a file left unchanged.
  FlushFolderOf(path);
  return std::nullopt;
}

ReplacementFile::HostPaths ReplacementFile::PathsOf(const Files& files, const std::string& dos_name,
                                                    const std::string& temporary_name) {
  const std::string path = files.HostPath(dos_name);
  const std::string temporary = files.HostPath(temporary_name);
  if (path.empty() || temporary.empty()) return {};
  const std::string target = LinkTarget(path);
  // A link's target is replaced from a temporary file beside it, so that
  // the rename stays within its folder.
  if (target == path) return {path, temporary};
  return {target, FolderOf(target) + "/" + LastComponent(temporary)};
}

ReplacementFile::ReplacementFile(const Files& files, const std::string& dos_name,
                                 const std::string& temporary_name)
    : files_(files) {
  HostPaths paths = PathsOf(files, dos_name, temporary_name);
  path_ = std::move(paths.path);
  temporary_ = std::move(paths.temporary);
  if (path_.empty() || temporary_.empty() || path_ == temporary_) {
    Fail(ReplaceStep::kCreate, EINVAL);
    return;
  }
  struct stat old;
  const bool replacing = ::stat(path_.c_str(), &old) == 0;
  file_ = CreateFresh(temporary_, 0644);
  if (!file_) {
    Fail(ReplaceStep::kCreate, LastError());
    return;
  }
  created_ = true;
  if (replacing && !TakeOver(*file_, old)) Fail(ReplaceStep::kCreate, LastError());
}

ReplacementFile::~ReplacementFile() {
  if (!committed_) Abandon();
}

bool ReplacementFile::Fail(ReplaceStep step, int error) {
  if (!failure_) failure_ = ReplaceFailure{step, error};
  return false;
}

bool ReplacementFile::Open() const {
  return file_.has_value() && !failure_;
}

bool ReplacementFile::Write(std::span<const std::uint8_t> bytes) {
  if (!Open()) return false;
  flushed_ = false;
  if (pending_.size() + bytes.size() < kWriteBlock) {
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    return true;
  }
  // A large piece goes straight to the file rather than through the buffer.
  if (!WriteOut()) return false;
  if (bytes.size() < kWriteBlock) {
    pending_.assign(bytes.begin(), bytes.end());
    return true;
  }
  return WriteAtEnd(bytes);
}

bool ReplacementFile::WriteAtEnd(std::span<const std::uint8_t> bytes) {
  errno = 0;
  if (!file_->WriteAt(written_, bytes)) return Fail(ReplaceStep::kWrite, LastError());
  written_ += bytes.size();
  return true;
}

bool ReplacementFile::WriteOut() {
  if (!WriteAtEnd(pending_)) return false;
  pending_.clear();
  return true;
}

bool ReplacementFile::Flush() {
  if (!Open()) return false;
  if (!WriteOut()) return false;
  if (::fsync(file_->Descriptor()) != 0) return Fail(ReplaceStep::kWrite, LastError());
  flushed_ = true;
  return true;
}

bool ReplacementFile::Commit(const std::optional<std::string>& backup_name) {
  if (!Open() || (!flushed_ && !Flush())) return false;
  std::string backup;
  if (backup_name) {
    backup = files_.HostPath(*backup_name);
    // A backup that cannot be named would be no backup.
    if (backup.empty()) return Fail(ReplaceStep::kBackup, EINVAL);
  }
  file_.reset();
  if (const std::optional<ReplaceFailure> failed = PutInPlace(temporary_, path_, backup)) {
    return Fail(failed->step, failed->error);
  }
  committed_ = true;
  return true;
}

void ReplacementFile::Abandon() {
  file_.reset();
  if (created_ && !committed_) ::unlink(temporary_.c_str());
  created_ = false;
}

void ReplacementFile::HandOver() {
  file_.reset();
  committed_ = true;
}

std::optional<FileIdentity> ReplacementFile::Identity() const {
  if (file_) return IdentityOf(file_->Descriptor());
  return IdentityOf(temporary_);
}

}  // namespace tev
