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
  // The switch's errorlevel is 0 after a refusal too: the BBS's batch files
  // take anything else for a failure.
  PurgeInBatch(tev);
  EndProgram(0);
}

}  // namespace tev
