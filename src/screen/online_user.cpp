/*
 * Decides whether an edit may start: for an unmodified record the user's node is looked up afresh,
 * the shown node is corrected, and only a user found on-line leads to a question, where anything
 * but yes refuses.
 */
#include "screen/online_user.h"

#include <string>

#include "screen/record_screen.h"
#include "toolkit/boxes.h"
#include "userfile/online_nodes.h"

namespace tev {

bool MayChangeFields(Tev& tev) {
  RecordBuffer& rec = tev.rec;
  // A change already made was asked about, or made before the caller came.
  if (rec.ModifiedFlag) return true;
  const std::optional<std::string> system = tev.CurrentFile().system;
  if (!system) return true;
  const std::optional<int> node = FindOnlineNode(tev.files, *system, rec.record);
  // Differs also when the user has just come on-line or left.
  if (node != rec.OnlineNode) {
    rec.OnlineNode = node;
    DrawRecord(tev, ValueRegion::kTitleToKeys);
  }
  if (!node) return true;
  const std::string where = "User is on-line on node " + std::to_string(*node) +
                            ": the BBS rewrites the record at logoff.";
  return QuestionBox(tev, {where, "Change anyway?"}) == PromptAnswer::kYes;
}

}  // namespace tev
