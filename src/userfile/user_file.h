#pragma once
// Every read and write of single user records and of descriptions. The file
// is opened for each transfer and closed at once: BBS nodes may have it open.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "userfile/record_buffer.h"

namespace tev {

// The file being edited (the user file, or the purged-users file in restore
// mode) and the base name that the description and index files hang off.
struct UserFileNames {
  std::string path;  // e.g. "USER.BBS"
  std::string base;  // UserFileBase, e.g. "USER"
  // The BBS's system folder, where the running nodes say who is on-line;
  // nothing for a file whose users are not looked for there.
  std::optional<std::string> system = std::nullopt;
};

// Physical record number of a display position.
std::int32_t PhysicalRecord(const RecordBuffer& buffer, std::int32_t display_position);

// What record 0 of the file says about its layout and stride. An empty file
// ends through the failure exit.
LayoutProbe ProbeUserFile(const Files& files, const std::string& path);

// The layout of a purged-users file, told by its own first record as the
// user file's is: a board moved from one BBS build to the other keeps its
// old file. A file that is missing or shorter than one record takes the
// user file's layout, in which a purge starts it. A first record of
// neither layout gives no layout and the reason, naming the file.
struct PurgedUsersLayout {
  const RecordLayout* layout = nullptr;
  std::string refusal;
};
PurgedUsersLayout ProbePurgedUsers(const Files& files, const std::string& path,
                                   const RecordLayout& user_layout);

// Reads record 0 into the buffer, sets Layout and Stride from it and returns
// the highest record number. An empty file, or one whose record 0 names
// neither layout, ends through the failure exit (start-up says why first).
std::int32_t CountRecords(const Files& files, const std::string& path, RecordBuffer& buffer);

// Loads CurrentRecord, makes the flag texts and KeysText, outside restore
// mode reads the description, and looks up the node the user is on-line on.
// ModifiedFlag is left alone.
void LoadCurrent(const Files& files, const UserFileNames& names, RecordBuffer& buffer);

enum class WriteBackResult {
  kWritten,     // the file held the record as loaded; the buffer went as it is
  kMerged,      // the record had changed on disk: the operator's changes went onto it
  kRecordGone,  // the file no longer holds the record at its place: nothing written
  kFailed,      // a file could not be opened, read or written
};

// How a failed write-back that changed the name or alias left the record's
// entry in the BBS's name index.
enum class IndexEntry {
  kInStep,      // as it was, in step with the record on disk
  kNotWritten,  // it could not be written, so the record was not written either
  kAhead,       // it holds the new names: the record could not be written, nor it put back
};

struct WriteBackOutcome {
  WriteBackResult result = WriteBackResult::kWritten;
  std::vector<UserField> conflicts = {};  // kMerged: changed on disk too; the operator's value kept
  std::string file = {};                  // kFailed: the file, as the program names it
  std::string reason = {};                // kFailed: the system's words
  IndexEntry index = IndexEntry::kInStep;  // kFailed
};

// Writes the buffer's record to CurrentRecord's place in one open of the
// file: reads the bytes there, and when they are no longer the record as
// loaded writes the merge of the operator's changes onto them
// (userfile/record_merge.h) instead. Only the fields that differ from the
// bytes read are written (userfile/changed_ranges.h), so that a node's write
// to another field meanwhile stays. When the operator changed the name or
// alias, the BBS's name index entry is rewritten first: a record whose entry
// cannot be written is not written, and an entry whose record cannot be
// written is put back. A PendingDescription is appended to the description
// file before the record goes; one the file cannot take is a failure, and
// nothing is written. Once the record is written
// the buffer holds it as written, its texts and description made afresh,
// and ModifiedFlag is cleared. Gone: the file ends before the record's end,
// or holds another user there (another last-read slot); nothing is written.
// Gone and failed leave the buffer as it was, but for a pending description
// that the file took: its offset stays in the record for the next try.
[[nodiscard]] WriteBackOutcome WriteBack(const Files& files, const UserFileNames& names,
                                         RecordBuffer& buffer);

// Drops the edit without reading the file: the buffer holds the record as
// it was last loaded or written, with its texts and, outside restore mode,
// its description read again; ModifiedFlag is cleared.
void DropEdit(const Files& files, const UserFileNames& names, RecordBuffer& buffer);

// The last-read slots of a user file's records as a scan found them, and
// the slot for a new user: never one that a record holds; nothing when all
// 65,536 are taken.
struct SlotScan {
  std::vector<std::int16_t> slots;  // of records 0 onward; compared as signed words
  std::optional<std::uint16_t> free;
};

// Every record's slot, in one pass. Sets Stride and leaves the buffer
// holding the last record.
SlotScan ScanSlots(const Files& files, const std::string& path, RecordBuffer& buffer);

// Brings the scan up to the records the open user file holds (the count),
// just before a new record is written into it: the slots of the records
// appended since the scan, a BBS node's new users, join it, and the free
// slot is found again when one of them took it.
void CatchUpWithAppends(const File& file, const RecordBuffer& buffer, std::uint64_t records,
                        SlotScan& scan);

// Where an append put its record.
struct AppendedRecord {
  std::int32_t physical = 0;     // the record written
  std::int32_t last_record = 0;  // the highest record number once it is there
};

// Writes a new user, the record `make` gives for the slot, behind the last
// whole record of the file in the buffer's layout and stride (padded with
// zeros to the stride), over any partial record at the end of the file, so
// that every record stays on the record grid. The place, the count and the
// slot come from the file as it is now (CatchUpWithAppends, in the same
// open). A record that cannot be written whole (a full disk) is cut off
// again before the failure exit, so that the BBS never finds a partial
// user. Nothing when no slot is left.
std::optional<AppendedRecord> AppendNewUser(
    const Files& files, const std::string& path, const RecordBuffer& buffer, SlotScan& scan,
    const std::function<UserRecord(std::uint16_t slot)>& make);

// Fills DescriptionText and DescriptionLines from the buffer's descriptionOffset.
void ReadDescription(const Files& files, const std::string& user_file_base, RecordBuffer& buffer);

// Appends a description entry owned by the buffer's lastReadIndex and points
// descriptionOffset at it (0 for an empty text). False when it failed.
bool AppendDescription(const Files& files, const std::string& user_file_base,
                       const std::string& text, RecordBuffer& buffer);

// The description file name as it exists on disk ("USER.Ext" or "USER.EXT").
std::string DescriptionFileName(const Files& files, const std::string& user_file_base);

}  // namespace tev
