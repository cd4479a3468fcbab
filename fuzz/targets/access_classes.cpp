// The access-class file as start-up reads it, and the class levels it
// stores into the configuration record.
#include "startup/access_classes.h"

#include "state/config.h"
#include "support/fuzz_folder.h"

using namespace tev;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzFolder& folder = fuzz::Folder();
  folder.Write("ACCESS.DAT", fuzz::Input(data, size));
  fuzz::Refusing([&] {
    BbsTables tables;
    LoadAccessClasses(folder.files, "ACCESS.DAT", tables);
    Config config;
    StoreClassLevels(tables, config);
  });
  return 0;
}
