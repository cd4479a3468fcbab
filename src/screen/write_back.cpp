#include "screen/write_back.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/field_labels.h"
#include "screen/record_screen.h"
#include "toolkit/boxes.h"
#include "userfile/user_file.h"

namespace tev {

namespace {

constexpr std::size_t kLineWidth = 74;

// The file as the program names it, or its last part when a line has no
// room for the whole name.
std::string FileName(const std::string& name, std::size_t room) {
  if (name.size() <= room) return name;
  return name.substr(name.find_last_of("\\/:") + 1);
}

// The fields by their labels on the record screen, each label once (the
// three birth date fields are one DOB), as many to a line as fit.
std::vector<std::string> FieldLines(const std::vector<UserField>& fields) {
  std::vector<std::string> lines(1);
  std::vector<std::string_view> named;
  for (const UserField field : fields) {
    const std::string_view label = LabelOf(field);
    if (std::ranges::find(named, label) != named.end()) continue;
    named.push_back(label);
    const std::string name(label);
    std::string& line = lines.back();
    if (line.empty()) {
      line = name;
    } else if (line.size() + 2 + name.size() + 1 <= kLineWidth) {
      line += ", " + name;
    } else {
      line += ",";
      lines.push_back(name);
    }
  }
  return lines;
}

void TellConflicts(Tev& tev, const std::vector<UserField>& conflicts) {
  std::vector<std::string> lines = {"Changed on disk meanwhile too, written with your value:"};
  for (std::string& line : FieldLines(conflicts)) lines.push_back(line);
  // The box has room for two lines of names; more would reach the bottom line.
  if (lines.size() > 3) {
    lines.resize(3);
    lines.back() += " ...";
  }
  NoticeBox(tev, lines);
}

void TellGone(Tev& tev) {
  const std::string file = FileName(tev.CurrentFile().path, 30);
  NoticeBox(tev, {file + " no longer holds this record in its place: nothing written.",
                  "The screen shows what the file holds there now."});
}

// What a failed rename left in the name index, when there is more to say
// than that nothing was saved.
std::optional<std::string> IndexLine(const Tev& tev, IndexEntry index) {
  switch (index) {
    case IndexEntry::kInStep:
      return std::nullopt;
    case IndexEntry::kNotWritten:
      return FileName(tev.CurrentFile().path, 30) +
             " is left as it was too, in step with its index.";
    case IndexEntry::kAhead:
      return FileName(tev.CurrentFile().base + ".IDX", 30) +
             " holds the new name already: it could not be put back.";
  }
  return std::nullopt;
}

// The edit stays; the notice's own key may drop it at once.
void TellFailure(Tev& tev, const WriteBackOutcome& outcome) {
  const std::string opening = "Not saved! ";
  const std::size_t taken = opening.size() + 2 + outcome.reason.size();
  const std::string file = FileName(outcome.file, taken < kLineWidth ? kLineWidth - taken : 0);
  std::vector<std::string> lines = {opening + file + ": " + outcome.reason};
  if (const auto index = IndexLine(tev, outcome.index)) lines.push_back(*index);
  lines.push_back("The edit stays on the screen: move again to retry, Ctrl+U drops it.");
  if (NoticeBox(tev, lines) == kDiscardKey) DiscardEdit(tev);
}

// The record in its place as the file holds it now, after the file changed
// under the record: it may hold fewer records, and a sorted order may then
// point past its end.
void ReloadFromFile(Tev& tev) {
  RecordBuffer& rec = tev.rec;
  const UserFileNames names = tev.CurrentFile();
  rec.LastRecord = CountRecords(tev.files, names.path, rec);
  const bool order_fits = std::ranges::all_of(
      rec.RecordOrder, [&](std::int32_t physical) { return physical <= rec.LastRecord; });
  if (rec.PrimarySortKey > 0 && !order_fits) {
    rec.PrimarySortKey = rec.SecondarySortKey = 0;
    rec.RecordOrder.clear();
  }
  rec.CurrentRecord = std::clamp(rec.CurrentRecord, 0, rec.LastRecord);
  rec.ModifiedFlag = false;
  LoadCurrent(tev.files, names, rec);
  DrawRecord(tev, ValueRegion::kAll);
}

}  // namespace

bool WriteBackIfModified(Tev& tev) {
  if (!tev.rec.ModifiedFlag) return true;
  const WriteBackOutcome outcome = WriteBack(tev.files, tev.CurrentFile(), tev.rec);
  switch (outcome.result) {
    case WriteBackResult::kWritten:
      return true;
    case WriteBackResult::kMerged:
      DrawRecord(tev, ValueRegion::kAll);
      if (!outcome.conflicts.empty()) TellConflicts(tev, outcome.conflicts);
      return true;
    case WriteBackResult::kRecordGone:
      ReloadFromFile(tev);
      TellGone(tev);
      return false;
    case WriteBackResult::kFailed:
      TellFailure(tev, outcome);
      return false;
  }
  return false;
}

Redraw DiscardEdit(Tev& tev) {
  for (;;) {
    const UserFileNames names = tev.CurrentFile();
    if (tev.files.Open(names.path, OpenMode::kRead)) {
      ReloadFromFile(tev);
      return Redraw::kNothing;
    }
    // The file is gone or will not open: the edit is dropped all the same,
    // and TEV goes on without it until the file is back.
    const std::string reason = FileErrorText();
    DropEdit(tev.files, names, tev.rec);
    DrawRecord(tev, ValueRegion::kAll);
    const std::string key =
        NoticeBox(tev, {FileName(names.path, 30) + ": " + reason + ": the record cannot be read.",
                        "The edit is dropped; the screen shows the record as TEV last read it.",
                        "Ctrl+U reads it again once the file is back."});
    if (key != kDiscardKey) return Redraw::kNothing;
  }
}

}  // namespace tev
