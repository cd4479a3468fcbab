#include "cli/description_run.h"

#include <algorithm>
#include <array>

#include "cli/endings.h"
#include "platform/failure.h"
#include "platform/little_endian.h"
#include "platform/number_base.h"
#include "platform/text.h"
#include "userfile/user_file.h"

namespace tev {
namespace {

constexpr std::size_t kLineWidth = 55;

// The one record of the last-user file, in the layout its own bytes name.
UserRecord ReadLastUser(Tev& tev, const std::string& path) {
  auto file = tev.files.Open(path, OpenMode::kRead);
  if (!file) Fail(Failure::kLastUserFileRead, FileFailure("Cannot open", path));
  std::array<std::uint8_t, kLargestRecordSize> bytes{};
  const std::size_t got = ReadOrFail(*file, 0, bytes, Failure::kLastUserFileRead);
  const LayoutProbe probe = ProbeLayout(std::span(bytes).first(got));
  if (probe.layout == nullptr) UnknownLayoutEnd(tev, path, probe);
  if (got < probe.layout->recordSize) {
    Fail(Failure::kLastUserFileRead, path + " holds no whole record");
  }
  return UserRecord(RecordView(*probe.layout, std::span(bytes).first(probe.layout->recordSize)));
}

// A description appended for a record that could not be written back points
// nowhere: it is cut off again, as long as nothing was appended after it.
void TakeBackDescription(Tev& tev, std::int32_t offset) {
  if (offset <= 0) return;
  auto file =
      tev.files.Open(DescriptionFileName(tev.files, tev.paths.UserFileBase), OpenMode::kReadWrite);
  if (!file) return;
  const std::uint64_t length = file->Length();
  const auto at = static_cast<std::uint64_t>(offset);
  std::array<std::uint8_t, 4> head{};
  if (at + head.size() > length || file->ReadAt(at, head) != head.size()) return;
  if (at + head.size() + LoadWord(head, 2) == length) file->Truncate(at);
}

// The record image goes back whole: only descriptionOffset has changed, and
// every other byte is the one read.
void WriteLastUser(Tev& tev, const std::string& path, const UserRecord& record) {
  auto file = tev.files.Open(path, OpenMode::kWrite);
  if (!file || !file->WriteAt(0, record.image())) {
    const std::string why = FileFailure("Cannot write", path);
    TakeBackDescription(tev, record.descriptionOffset());
    Fail(Failure::kLastUserFileWrite, why);
  }
}

}  // namespace

std::array<std::string, 3> LayOutDescription(std::span<const std::string> text_lines) {
  // A fourth line takes what is carried beyond the third, to be dropped.
  std::array<std::string, 4> lines;
  const std::size_t read = std::min<std::size_t>(text_lines.size(), 3);
  std::copy_n(text_lines.begin(), read, lines.begin());
  // With fewer than three lines read, the one after the last still takes
  // what the last carries over, and may be cut again in its turn.
  const std::size_t laid_out = read == 3 ? 3 : read + 1;
  for (std::size_t k = 0; k < laid_out; ++k) {
    std::string& line = lines[k];
    if (line.size() <= kLineWidth) continue;
    const std::size_t blank = line.find_last_of(' ', kLineWidth - 1);
    if (blank != std::string::npos) {
      lines[k + 1].insert(0, TrimLeft(line.substr(blank)) + " ");
      line = TrimRight(line.substr(0, blank + 1));
    } else {
      lines[k + 1].insert(0, line.substr(kLineWidth));
      line.resize(kLineWidth);
    }
  }
  return {FitText(lines[0], kLineWidth), FitText(lines[1], kLineWidth),
          FitText(lines[2], kLineWidth)};
}

std::string LastUserFileOf(std::string_view node) {
  if (LeadingNumber(node) <= 0) return "LASTUSER.BBS";
  std::string hex = ConvertBase(node, 10, 16);
  if (hex.size() == 1) hex = "0" + hex;
  return "LASTUS" + hex + ".BBS";
}

void RequireDescriptionSource(Tev& tev, const std::string& source) {
  if (!tev.files.Readable(source)) MissingFileEnd(tev, source);
}

void RunDescription(Tev& tev, const std::string& last_user_file, const std::string& source) {
  const std::string path = tev.bbs.SystemPath + last_user_file;
  if (!tev.files.Exists(path)) EndProgram(1);
  RecordBuffer& rec = tev.rec;
  rec.record = ReadLastUser(tev, path);
  const auto text_lines = tev.files.ReadStreamLines(source);
  if (!text_lines) Fail(Failure::kDescriptionSourceRead, FileFailure("Cannot read", source));
  rec.DescriptionLines = LayOutDescription(*text_lines);
  const std::string text =
      rec.DescriptionLines[0] + rec.DescriptionLines[1] + rec.DescriptionLines[2];
  // A description that was not written leaves the record pointing at the
  // caller's old one: a write-back would lose that and report success.
  if (!AppendDescription(tev.files, tev.paths.UserFileBase, text, rec)) {
    MessageEnd(tev, {"  Error: " + tev.paths.UserFileBase + ".Ext, Bad path or name?"}, 1, kBell);
  }
  WriteLastUser(tev, path, rec.record);
  EndProgram(0);
}

}  // namespace tev
