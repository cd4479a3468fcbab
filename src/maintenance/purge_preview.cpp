/*
 * Applies the purge's rules to the user file, collecting whom they condemn and counting the rest,
 * then words the result. One PurgeRules serves the whole walk, so every record is judged against
 * the same day.
 */
#include "maintenance/purge_preview.h"

#include "maintenance/purge_rules.h"
#include "maintenance/user_file_walk.h"
#include "platform/text.h"
#include "userfile/record_view.h"

namespace tev {

PurgePreview PreviewPurge(const Tev& tev) {
  const PurgeRules rules(tev);
  const RecordLayout& layout = *tev.rec.Layout;
  PurgePreview preview;
  WalkUserFile(tev, [&](std::int32_t number, std::span<std::uint8_t> bytes) {
    if (std::optional<PurgedUser> user =
            rules.UserToPurge(RecordView(layout, bytes.first(layout.recordSize)))) {
      preview.candidates.push_back({number, std::move(user->name), std::move(user->reason)});
    } else {
      ++preview.kept;
    }
    // True keeps the walk going to the next record, whatever the rules said.
    return true;
  });
  return preview;
}

std::string CandidateLine(const PurgeCandidate& candidate) {
  // The reason brings its own leading blank, which would double the one after the colon.
  return "#" + std::to_string(candidate.record) + " " + candidate.name + ": " +
         TrimLeft(candidate.reason);
}

std::string PreviewSummary(const PurgePreview& preview, const std::string& user_file) {
  if (preview.LeavesNoUser()) {
    return "Nothing would be purged: " + user_file + " would be left empty";
  }
  const std::size_t count = preview.candidates.size();
  return std::to_string(count) + (count == 1 ? " user" : " users") + " would be purged";
}

}  // namespace tev
