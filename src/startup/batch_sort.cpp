#include "startup/batch_sort.h"

#include "maintenance/sorted_save.h"
#include "platform/failure.h"
#include "startup/banner.h"

namespace tev {

void RunBatchSort(Tev& tev, std::size_t key_text_limit) {
  if (!tev.out.Quiet()) PrintBanner(tev.out);
  tev.out.Progress("  Sorting " + tev.paths.UserFilePath + " file.", tev.palette[13]);
  // Nothing can be saved then: the run says so instead of ending as if the
  // file were sorted.
  if (SortUserFile(tev, key_text_limit) == SortOutcome::kTooMuchKeyText) {
    EndProgram(2, {"TEV(p) cannot sort your user base!  Aborting sort."}, kBell, tev.palette[12]);
  }
  SaveSortedFileInBatch(tev);
  tev.out.Progress("  Finished!", tev.palette.LabelText);
  EndProgram(0);
}

}  // namespace tev
