// The parameter file as start-up reads it: the head's words, every heap
// string start-up takes, and the protocol and language names.
#include "startup/parameter_file.h"

#include "support/fuzz_folder.h"

using namespace tev;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzFolder& folder = fuzz::Folder();
  folder.Write("MAX.PRM", fuzz::Input(data, size));
  const auto prm = ParameterFile::Load(folder.files, "MAX.PRM");
  if (!prm || !prm->Valid()) return 0;
  prm->Word(PrmField::kNewUserLevel);
  for (PrmField field :
       {PrmField::kSystemPath, PrmField::kUserFile, PrmField::kAccessFile,
        PrmField::kNewUserMsgArea, PrmField::kNewUserFileArea, PrmField::kCompressionConfig,
        PrmField::kTagDataDirectory, PrmField::kAreaDataFile}) {
    fuzz::Refusing([&] { prm->HeapString(field); });
  }
  fuzz::Refusing([&] {
    BbsTables tables;
    LoadProtocolAndLanguageNames(*prm, tables);
  });
  return 0;
}
