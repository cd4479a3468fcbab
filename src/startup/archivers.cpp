#include "startup/archivers.h"

#include <algorithm>
#include <optional>

#include "platform/failure.h"
#include "platform/text.h"

namespace tev {

namespace {

std::string LeftTrimmed(const std::string& text) {
  return TrimLeft(text, " \t");
}

// The name an "Archiver" heading line declares. The block's end line also
// holds the keyword, and a keyword behind some other tag belongs to
// another operating system unless the tag is ours.
std::optional<std::string> ArchiverName(const std::string& raw_line, std::string_view system_tag) {
  const std::string line = UpperCase(LeftTrimmed(raw_line));
  const std::size_t k = line.find("ARCHIVER");
  if (k == std::string::npos) return std::nullopt;
  if (line.starts_with(';') || line.starts_with('%')) return std::nullopt;
  if (line.find("END ") != std::string::npos) return std::nullopt;
  if (k != 0 && line.find(system_tag) == std::string::npos) return std::nullopt;
  const std::size_t name_start = k + 9;
  return FitText(LeftTrimmed(name_start < line.size() ? line.substr(name_start) : ""), 8);
}

}  // namespace

void LoadArchivers(const Files& files, const std::string& path, std::string_view system_tag,
                   BbsTables& tables) {
  auto lines = files.ReadLines(path);
  if (!lines) Fail(Failure::kCompressionConfigRead, FileFailure("Cannot read", path));
  const int slots = static_cast<int>(tables.ArchiverNames.size()) - 1;
  tables.ArchiverCount = 0;
  for (const std::string& line : *lines) {
    if (tables.ArchiverCount == slots) break;
    if (auto name = ArchiverName(line, system_tag))
      tables.ArchiverNames[++tables.ArchiverCount] = *name;
  }
  // The BBS tries the archivers from the last one defined, and a user's
  // compressor byte counts in that order.
  std::reverse(tables.ArchiverNames.begin() + 1,
               tables.ArchiverNames.begin() + 1 + tables.ArchiverCount);
}

}  // namespace tev
