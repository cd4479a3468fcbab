#include "startup/parameter_file.h"

#include <algorithm>

#include "platform/failure.h"
#include "platform/little_endian.h"
#include "platform/text.h"

namespace tev {

namespace {

// The head of the public releases ends 3 bytes earlier, and every field from
// the system path on moved down with it.
constexpr std::uint16_t kShortHead = 826;
constexpr std::size_t kShortHeadShift = 3;

constexpr std::size_t kHeapStringLimit = 2000;

// Nothing beyond the largest heap offset plus a heap string can be reached.
constexpr std::size_t kReachableLength = 0xFFFF + 0xFFFF + kHeapStringLimit;

std::size_t FieldOffset(PrmField field) {
  switch (field) {
    case PrmField::kNewUserLevel:
      return 26;
    case PrmField::kSystemPath:
      return 553;
    case PrmField::kUserFile:
      return 563;
    case PrmField::kAccessFile:
      return 615;
    case PrmField::kProtocolName:
      return 695;
    case PrmField::kLanguageName:
      return 747;
    case PrmField::kNewUserMsgArea:
      return 773;
    case PrmField::kNewUserFileArea:
      return 777;
    case PrmField::kCompressionConfig:
      return 783;
    case PrmField::kTagDataDirectory:
      return 787;
    case PrmField::kAreaDataFile:
      return 823;
  }
  return 0;
}

}  // namespace

std::optional<ParameterFile> ParameterFile::Load(const Files& files, const std::string& path) {
  auto file = files.Open(path, OpenMode::kRead);
  if (!file) return std::nullopt;
  ParameterFile prm;
  prm.name_ = path;
  prm.bytes_.resize(kReachableLength);
  const auto got = file->ReadAt(0, prm.bytes_);
  if (!got) return std::nullopt;
  prm.bytes_.resize(*got);
  return prm;
}

bool ParameterFile::Valid() const {
  return !bytes_.empty() && bytes_[0] == 'M';
}

// A file cut short inside its head reads as zeros there; the heap strings
// those zeros name then end through the failure exit.
std::uint16_t ParameterFile::HeapOffset() const {
  return bytes_.size() >= 4 ? LoadWord(bytes_, 2) : 0;
}

std::size_t ParameterFile::Offset(PrmField field, int index) const {
  std::size_t offset = FieldOffset(field) + 2 * static_cast<std::size_t>(index);
  if (field != PrmField::kNewUserLevel && HeapOffset() == kShortHead) offset -= kShortHeadShift;
  return offset;
}

std::uint16_t ParameterFile::Word(PrmField field, int index) const {
  std::size_t offset = Offset(field, index);
  return offset + 2 <= bytes_.size() ? LoadWord(bytes_, offset) : 0;
}

std::string ParameterFile::HeapString(PrmField field, int index) const {
  std::size_t start = std::size_t{HeapOffset()} + Word(field, index);
  if (start >= bytes_.size()) {
    Fail(Failure::kHeapOffsetBeyondFile, name_ + " names a text beyond its end");
  }
  const auto window =
      std::span(bytes_).subspan(start, std::min(kHeapStringLimit, bytes_.size() - start));
  const std::string_view text = UpToNul(window);
  // The whole window is text: no NUL ends it within the limit.
  if (text.size() == window.size()) {
    Fail(Failure::kHeapStringUnterminated, name_ + " holds a text without its end");
  }
  return std::string(text);
}

void LoadProtocolAndLanguageNames(const ParameterFile& prm, BbsTables& tables) {
  // The protocol words run up to the language table and no further.
  const int slots = static_cast<int>(
      (prm.Offset(PrmField::kLanguageName) - prm.Offset(PrmField::kProtocolName)) / 2);
  tables.ExternalProtocolCount = 0;
  for (int p = 0; p < slots; ++p) {
    std::string name = FitText(prm.HeapString(PrmField::kProtocolName, p), 8);
    tables.ProtocolNames[p] = name;
    if (name.find_first_not_of(' ') == std::string::npos) break;
    tables.ExternalProtocolCount = p + 1;
  }
  for (int p = 0; p < 8; ++p) {
    tables.LanguageNames[p] = FitText(prm.HeapString(PrmField::kLanguageName, p), 8);
  }
}

}  // namespace tev
