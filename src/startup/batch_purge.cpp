#include "startup/batch_purge.h"

#include "maintenance/purge.h"
#include "platform/failure.h"
#include "startup/banner.h"

namespace tev {

void RunBatchPurge(Tev& tev) {
  if (!tev.out.Quiet()) {
    tev.out.ClearScreen();
    PrintBanner(tev.out);
  }
  PurgeInBatch(tev);
  EndProgram(0);
}

}  // namespace tev
