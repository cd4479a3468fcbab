#include "screen/write_back.h"

#include <string>
#include <vector>

#include "screen/record_screen.h"
#include "toolkit/boxes.h"
#include "userfile/user_file.h"

namespace tev {

namespace {

constexpr std::size_t kLineWidth = 74;

// The field names, as many to a line as fit.
std::vector<std::string> FieldLines(const RecordLayout& layout,
                                    const std::vector<UserField>& fields) {
  std::vector<std::string> lines(1);
  for (const UserField field : fields) {
    const std::string name(layout[field].name);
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
  for (std::string& line : FieldLines(*tev.rec.Layout, conflicts)) lines.push_back(line);
  // The box has room for two lines of names; more would reach the bottom line.
  if (lines.size() > 3) {
    lines.resize(3);
    lines.back() += " ...";
  }
  NoticeBox(tev, lines);
}

}  // namespace

void WriteBackIfModified(Tev& tev) {
  if (!tev.rec.ModifiedFlag) return;
  const WriteBackOutcome outcome = WriteBack(tev.files, tev.CurrentFile(), tev.rec);
  if (outcome.result != WriteBackResult::kMerged) return;
  DrawRecord(tev, ValueRegion::kAll);
  if (!outcome.conflicts.empty()) TellConflicts(tev, outcome.conflicts);
}

}  // namespace tev
