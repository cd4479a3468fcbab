/*
 * Collects a new user's defaults from the caller's slot, the record buffer's stride and the BBS
 * tables, with one clock reading for the stamps.
 */
#include "state/new_user.h"

namespace tev {

NewUserDefaults NewUserDefaultsOf(const Tev& tev, std::uint16_t slot) {
  NewUserDefaults defaults;
  defaults.lastReadIndex = slot;
  defaults.stride = tev.rec.Stride;
  defaults.msgArea = tev.bbs.NewUserMsgArea;
  defaults.fileArea = tev.bbs.NewUserFileArea;
  defaults.accessLevel = tev.bbs.NewUserLevel;
  defaults.classOldLevel = OldLevelOf(tev.bbs, tev.bbs.NewUserLevel);
  defaults.now = CurrentStamp(tev.console.clock().Now());
  return defaults;
}

}  // namespace tev
