#pragma once
// The BBS's compiled parameter file: a fixed head of word fields, most of
// them offsets into the string heap that follows the head.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "state/bbs_tables.h"

namespace tev {

// The fields used. Their offsets depend on the head layout: the layout of
// 829 bytes, or the 826-byte head of the BBS's public releases, in which
// every field from the system path on lies 3 bytes lower.
enum class PrmField {
  kNewUserLevel,
  kSystemPath,
  kUserFile,
  kAccessFile,
  kProtocolName,  // first of the external protocol names
  kLanguageName,  // first of the 8 language names
  kNewUserMsgArea,
  kNewUserFileArea,
  kCompressionConfig,
  kTagDataDirectory,
  kAreaDataFile,
};

class ParameterFile {
 public:
  // Reads the head and the heap. Nothing when the file cannot be opened or
  // read; a file whose first byte is not "M" loads, and Valid() says so.
  static std::optional<ParameterFile> Load(const Files& files, const std::string& path);

  bool Valid() const;
  std::uint16_t HeapOffset() const;
  std::size_t Offset(PrmField field, int index = 0) const;
  std::uint16_t Word(PrmField field, int index = 0) const;
  // The heap string named by the field's word; ends through the failure
  // exit when it runs past the file or has no NUL within 2000 bytes.
  std::string HeapString(PrmField field, int index = 0) const;

 private:
  std::vector<std::uint8_t> bytes_;
  std::string name_;  // for the messages about a damaged file
};

// Protocol names (scan bounded by the language table) and language names.
void LoadProtocolAndLanguageNames(const ParameterFile& prm, BbsTables& tables);

}  // namespace tev
