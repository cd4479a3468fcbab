/*
 * Fills the built-in names and looks up access classes by level with a linear scan.
 */
#include "state/bbs_tables.h"

namespace tev {

BbsTables::BbsTables() {
  ArchiverNames[0] = "None    ";
  const char* built_in[] = {"GYmodemG", "Zmodem  ", "SeaLink ", "1kXmodem",
                            "Ymodem  ", "Xmodem  ", "None    "};
  // Takes slots 249 to 255, clear of the external names, which fill from 0.
  for (int i = 0; i < 7; ++i) ProtocolNames[249 + i] = built_in[i];
}

std::string ClassName(const BbsTables& tables, std::uint16_t level) {
  for (const AccessClass& c : tables.AccessClasses) {
    if (c.level == level) return c.name;
  }
  return {};
}

std::uint16_t OldLevelOf(const BbsTables& tables, std::uint16_t level) {
  std::uint16_t old_level = 0;
  for (const AccessClass& c : tables.AccessClasses) {
    // No break: old levels 3 then 5 for one level give 5.
    if (c.level == level) old_level = c.oldLevel;
  }
  return old_level;
}

}  // namespace tev
