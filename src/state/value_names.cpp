/*
 * Copies the names in the BBS tables into a ValueNames, each list in its table's order.
 */
#include "state/value_names.h"

#include "platform/text.h"

namespace tev {

ValueNames ValueNamesOf(const BbsTables& tables) {
  ValueNames names;
  for (const AccessClass& c : tables.AccessClasses) {
    // Only the right end is trimmed, so blanks before a name stay.
    names.classes.push_back({TrimRight(c.name), c.level, c.oldLevel});
  }
  names.languages.assign(tables.LanguageNames.begin(), tables.LanguageNames.end());
  names.protocols.assign(tables.ProtocolNames.begin(), tables.ProtocolNames.end());
  names.archivers.assign(tables.ArchiverNames.begin(), tables.ArchiverNames.end());
  return names;
}

}  // namespace tev
