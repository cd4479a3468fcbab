#pragma once
// The record a whole-file job keeps in the BBS's system folder while it
// runs: which files it will replace, grow or delete, and what it expects of
// each. A job that is killed or fails on its way leaves the record behind,
// and the next start of the program finishes the job or undoes it from the
// record alone. The record is a few lines of text that a sysop can read:
//
//   TEV job record
//   job purge
//   process 4242
//   phase ready
//   replace /srv/bbs/USER.BBS /srv/bbs/USER.U$$ /srv/bbs/USER.BAK 2049:131073:29900000 ...
//   grow /srv/bbs/USER.PRG 2049:131075:460000 460000 - 3450000 9e107d9d372bb6826bd81d3542a419d6
//   end
//
// Paths are host paths (the targets of symbolic links), written with blanks,
// control bytes and "%" as %XX; "-" stands for nothing. A file's identity is
// device:inode:length.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/file_identity.h"

namespace tev {

// The key pass and the changes of chosen users change bytes in place and
// keep no record; they only take the lock.
enum class JobKind { kPurge, kSortedSave, kRestoreMove, kKeyPass, kUserEdit };

// "purge", "sorted save", "restore move", "key pass", "change of users":
// the messages' name of the job.
std::string_view JobName(JobKind kind);

// kPreparing while the job writes its new files: nothing it did yet is
// more than a temporary file or bytes appended to a file, so the job can be
// undone. kReady once every new file is whole and flushed, each with the
// identity recorded: from here the job can be finished.
enum class JobPhase { kPreparing, kReady };

// A new file, written whole under a temporary name, that takes the place of
// a file, which is kept under the backup name (if any).
struct JobReplacement {
  std::string target, temporary, backup;  // no backup: empty
  std::optional<FileIdentity> old;        // the target as the job read it
  std::optional<FileIdentity> fresh;      // the temporary, whole and flushed (kReady)
  bool operator==(const JobReplacement&) const = default;
};

// A file that goes to its backup name with nothing in its place.
struct JobRetirement {
  std::string target, backup;
  FileIdentity old;
  bool operator==(const JobRetirement&) const = default;
};

// Bytes appended to a file. They start on the file's record grid, over the
// part of a record that the file may end in, which undoing puts back.
struct JobGrowth {
  std::string path;
  std::optional<FileIdentity> old;  // nothing: the job creates the file
  std::uint64_t start = 0;          // where the appended bytes begin
  std::string overwritten;          // the bytes from start to the old length
  std::uint64_t end = 0;            // the length once the bytes are appended
  std::string digest;               // MD5 of the appended bytes, in hex
  bool operator==(const JobGrowth&) const = default;
};

// A file deleted on the way: the file the job read, or (with no identity)
// whatever has the name, such as the name index.
struct JobRemoval {
  std::string path;
  std::optional<FileIdentity> old;
  bool operator==(const JobRemoval&) const = default;
};

// The steps in the order a finish carries them out.
using JobStep = std::variant<JobReplacement, JobRetirement, JobGrowth, JobRemoval>;

// The purge's text lines in its log: the log as it was before the job's
// first line, and its length once the purged users' lines were written.
struct JobLog {
  std::string path;
  std::optional<FileIdentity> old;   // nothing: the job creates the log
  std::optional<std::uint64_t> end;  // kReady
  bool operator==(const JobLog&) const = default;
};

// A last-read file whose slots of the purged users the purge clears.
struct JobSlotFile {
  std::string path;
  std::uint32_t slot_size = 0;
  bool operator==(const JobSlotFile&) const = default;
};

// What the purge still does after the files are in place: clear the purged
// users' last-read slots and delete their message-tag files (the pointers
// are those of the purged users the growth of the purged-users file holds,
// records of image_size bytes), and end its log entry.
struct JobPurge {
  std::int32_t purged = 0;
  std::uint32_t image_size = 0;
  std::vector<JobSlotFile> slot_files;
  std::string tag_folder;  // host path ending in "/"; empty: none
  std::optional<JobLog> log;
  bool operator==(const JobPurge&) const = default;
};

struct JobRecord {
  JobKind kind = JobKind::kPurge;
  std::int64_t process = 0;
  JobPhase phase = JobPhase::kPreparing;
  std::vector<JobStep> steps;
  std::string note_log;  // where a recovery logs what it did; empty: nowhere
  std::optional<JobPurge> purge;
  bool operator==(const JobRecord&) const = default;
};

// The record as text, and back; nothing for a text that is not a whole
// record (a line missing or out of place, a word unknown, no "end").
std::string JobRecordText(const JobRecord& record);
std::optional<JobRecord> ParseJobRecord(std::string_view text);

// MD5 of the bytes, in lower-case hex.
std::string DigestText(std::string_view bytes);

}  // namespace tev
