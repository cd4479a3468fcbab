// The compression configuration, read for each build's operating-system tag.
#include "startup/archivers.h"
#include "support/fuzz_folder.h"
#include "userfile/record_layout.h"

using namespace tev;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzFolder& folder = fuzz::Folder();
  folder.Write("COMPRESS.CFG", fuzz::Input(data, size));
  for (const RecordLayout* layout : {&kDosLayout, &kLinuxLayout}) {
    // Each layout gets its own guard and new tables, so a file refused under the first tag is
    // still read under the second, and no archiver carries over.
    fuzz::Refusing([&] {
      BbsTables tables;
      LoadArchivers(folder.files, "COMPRESS.CFG", layout->archiverTag, tables);
    });
  }
  return 0;
}
