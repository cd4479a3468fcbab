#include "maintenance/tagged_move.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/failure.h"
#include "platform/replacement_file.h"
#include "userfile/free_slots.h"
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

Split SplitTagged(const Tev& tev, const UserFileGeometry& user, ReplacementFile& kept) {
  FreeSlots slots(UsedSlots(tev, user));
  const std::string purged = PurgedUsersPath(tev.paths);
  const std::size_t image = user.layout->recordSize;
  const std::optional<std::uint64_t> length = tev.files.Length(purged);
  if (!length) Fail(Failure::kUserFileOpen);
  const auto count = static_cast<std::int32_t>(*length / image);
  RecordReader reader(tev.files, purged, *user.layout, static_cast<std::uint32_t>(image),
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
    UserRecord record(view);
    record.setRecordState(kStateNormal);
    record.setLastReadIndex(*slot);
    record.setRecordLength20(user.length20);
    const auto bytes = record.image();
    split.moved.insert(split.moved.end(), bytes.begin(), bytes.end());
    split.moved.resize(split.moved.size() + (user.stride - image), 0);
    ++split.moved_count;
  }
  return split;
}

// Where the moved users went, so that they can be taken out again.
struct Appended {
  std::uint64_t old_length;
  std::uint64_t new_length;
  std::vector<std::uint8_t> partial;  // a partial record the append wrote over
};

// The moved users behind the last whole record, over any partial record at
// the end, flushed. Nothing on failure: the file is cut back as it was.
std::optional<Appended> AppendToUserFile(const Tev& tev, const UserFileGeometry& user,
                                         const std::vector<std::uint8_t>& moved) {
  auto file = tev.files.Open(tev.paths.UserFilePath, OpenMode::kReadWrite);
  if (!file) Fail(Failure::kUserFileOpen);
  Appended appended;
  appended.old_length = file->Length();
  const std::uint64_t offset = appended.old_length / user.stride * user.stride;
  appended.partial.resize(appended.old_length - offset);
  ReadOrFail(*file, offset, appended.partial, Failure::kUserFileRead);
  if (!file->WriteAt(offset, moved) || !file->Flush()) {
    const int error = errno;
    file->Truncate(appended.old_length);
    file->WriteAt(offset, appended.partial);
    errno = error;
    return std::nullopt;
  }
  appended.new_length = offset + moved.size();
  return appended;
}

// Takes the moved users out of the user file again, unless a node has
// written beyond them since.
void TakeBack(const Tev& tev, const Appended& appended) {
  auto file = tev.files.Open(tev.paths.UserFilePath, OpenMode::kReadWrite);
  if (!file || file->Length() != appended.new_length) return;
  file->Truncate(appended.old_length);
  file->WriteAt(appended.old_length - appended.partial.size(), appended.partial);
  file->Flush();
}

}  // namespace

std::string MoveFileName(const Paths& paths) {
  return paths.UserFileBase + ".P$$";
}

MoveResult MoveTaggedUsers(Tev& tev) {
  const std::string purged = PurgedUsersPath(tev.paths), temporary = MoveFileName(tev.paths);
  const UserFileGeometry user = GeometryOf(tev);
  ReplacementFile kept(tev.files, purged, temporary);
  const Split split = SplitTagged(tev, user, kept);
  if (!split.slots_left) return {0, "No unique LR Ptr left: all 65536 are in use!"};
  if (!kept.Flush()) return {0, FailureText(*kept.failure(), temporary)};

  const std::optional<Appended> appended = AppendToUserFile(tev, user, split.moved);
  if (!appended) return {0, "Cannot write " + tev.paths.UserFilePath + Reason(errno)};

  if (split.kept_count > 0) {
    if (!kept.Commit()) {
      TakeBack(tev, *appended);
      return {0, FailureText(*kept.failure(), temporary)};
    }
  } else {
    kept.Abandon();
    if (!tev.files.Delete(purged)) {
      const int error = errno;
      TakeBack(tev, *appended);
      return {0, "Cannot delete " + purged + Reason(error)};
    }
  }
  // The BBS's name index knows nothing of the users moved back.
  const std::string index = tev.paths.UserFileBase + ".IDX";
  if (tev.files.Exists(index) && !tev.files.Delete(index)) {
    return {split.moved_count, "Cannot delete " + index + Reason(errno)};
  }
  return {split.moved_count, std::nullopt};
}

}  // namespace tev
