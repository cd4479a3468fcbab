/*
 * Puts a cleared screen and the banner before PurgeInBatch, whose result it returns unchanged.
 */
#include "cli/batch_purge.h"

#include "cli/banner.h"

namespace tev {

BatchPurgeEnd RunBatchPurge(Tev& tev) {
  if (!tev.out.Quiet()) {
    tev.out.ClearScreen();
    PrintBanner(tev.out);
  }
  return PurgeInBatch(tev);
}

}  // namespace tev
