/*
 * Keeps the configuration as one fixed byte record, together with the few settings the program
 * works with in decoded form. LoadConfig fills the record, decodes those settings and remembers
 * them in AsStored; SaveConfig encodes back only the ones that differ from it, so untouched bytes
 * return to disk as they were read. Key labels, the log file name and class levels are changed in
 * the record itself and reach the disk with the next SaveConfig.
 */
#include "state/config.h"

#include <algorithm>
#include <vector>

#include "platform/failure.h"
#include "platform/little_endian.h"
#include "platform/text.h"

namespace tev {

namespace {

constexpr std::size_t kKeyLabelWidth = 20;
constexpr std::size_t kLogFileNameWidth = 52;

// Keys count from 1: key 1 lies at the start of the labels, key 3 lies 40 bytes on.
std::size_t KeyLabelOffset(int k) {
  return config_offset::kKeyLabels + kKeyLabelWidth * static_cast<std::size_t>(k - 1);
}

// Zeroes the whole field first, so nothing of a longer old text remains; a text that fills the
// field or is cut to it has no NUL.
void StoreText(std::span<std::uint8_t> field, const std::string& text) {
  std::fill(field.begin(), field.end(), std::uint8_t{0});
  std::copy_n(text.begin(), std::min(text.size(), field.size()), field.begin());
}

// The name with the extension ".C$$" in place of its own.
std::string TemporaryName(const std::string& path) {
  const auto folder_end = path.find_last_of("\\/:");
  // A dot counts only in the last component: "TEV.CFG" gives "TEV.C$$", but "BBS.1\TEV" gives
  // "BBS.1\TEV.C$$".
  const auto dot = path.rfind('.');
  const bool has_extension =
      dot != std::string::npos && (folder_end == std::string::npos || dot > folder_end);
  return (has_extension ? path.substr(0, dot) : path) + ".C$$";
}

std::string LogNameIn(std::span<const std::uint8_t> field) {
  return TrimRight(UpToNul(field));
}

}  // namespace

// Returns all 20 bytes, padding NULs included.
std::string Config::KeyLabel(int k) const {
  auto start = record.begin() + static_cast<std::ptrdiff_t>(KeyLabelOffset(k));
  return std::string(start, start + kKeyLabelWidth);
}

void Config::SetKeyLabel(int k, const std::string& label) {
  StoreText(std::span(record).subspan(KeyLabelOffset(k), kKeyLabelWidth), label);
}

std::string Config::LogFileName() const {
  return LogNameIn(std::span(record).subspan(config_offset::kLogFileName, kLogFileNameWidth));
}

bool Config::SetLogFileName(const std::string& name) {
  std::array<std::uint8_t, kLogFileNameWidth> field;
  StoreText(field, name);
  // Compares the name as it would be read back, already cut to 52 bytes, so setting the same
  // overlong name again reports no change.
  if (LogNameIn(field) == LogFileName()) return false;
  std::copy(field.begin(), field.end(), record.begin() + config_offset::kLogFileName);
  return true;
}

WorkingSettings Config::Working() const {
  return {ColourScheme, DateFormat, AlertChar == kBell, ShowPassword};
}

bool Config::Descending(bool primary) const {
  return record[primary ? config_offset::kPrimaryDirection : config_offset::kSecondaryDirection] ==
         1;
}

void LoadConfig(const Files& files, const std::string& path, Config& config) {
  auto file = files.Open(path, OpenMode::kRead);
  if (!file) Fail(Failure::kConfigRead, FileFailure("Cannot open", path));
  config.record.fill(0);
  ReadOrFail(*file, 0, config.record, Failure::kConfigRead);
  const auto& r = config.record;
  // A scheme chosen before loading wins over the file's. It also enters AsStored below, so a save
  // leaves the file's own byte alone unless the scheme changes later.
  if (!config.ColourScheme) config.ColourScheme = Scheme{r[config_offset::kColourScheme]};
  config.DateFormat = DateOrder{r[config_offset::kDateFormat]};
  if (r[config_offset::kShowPassword] == 1) config.ShowPassword = true;
  // Any byte but the bell means the sound is off; a blank stands for it.
  config.AlertChar = r[config_offset::kAlert] == kBell ? kBell : ' ';
  config.AsStored = config.Working();
}

void SaveConfig(const Files& files, const std::string& path, Config& config) {
  auto& r = config.record;
  const WorkingSettings now = config.Working();
  const auto& was = config.AsStored;
  if (now.ColourScheme && (!was || now.ColourScheme != was->ColourScheme)) {
    r[config_offset::kColourScheme] = static_cast<std::uint8_t>(*now.ColourScheme);
  }
  if (!was || now.DateFormat != was->DateFormat) {
    r[config_offset::kDateFormat] = static_cast<std::uint8_t>(now.DateFormat);
  }
  // An alert byte of 0 loads as a blank and stays 0 on disk while the sound setting is unchanged.
  if (!was || now.Sound != was->Sound) r[config_offset::kAlert] = now.Sound ? kBell : ' ';
  if (!was || now.ShowPassword != was->ShowPassword) {
    r[config_offset::kShowPassword] = now.ShowPassword ? 1 : 0;
  }
  // The file is replaced whole, so that a full disk leaves the old one as it
  // was; what a longer file holds beyond the record goes into the new one.
  std::vector<std::uint8_t> bytes(r.begin(), r.end());
  if (files.Exists(path)) {
    auto old = files.Open(path, OpenMode::kRead);
    if (!old) Fail(Failure::kConfigRead, FileFailure("Cannot open", path));
    const std::uint64_t length = old->Length();
    if (length > bytes.size()) {
      std::vector<std::uint8_t> beyond(length - bytes.size());
      beyond.resize(ReadOrFail(*old, bytes.size(), beyond, Failure::kConfigRead));
      bytes.insert(bytes.end(), beyond.begin(), beyond.end());
    }
  }
  if (!files.Replace(path, TemporaryName(path), bytes)) {
    Fail(Failure::kConfigWrite, FileFailure("Cannot write", path));
  }
  // Moves the baseline only after the file has been replaced.
  config.AsStored = now;
  config.ConfigChanged = false;
}

// Must follow LoadConfig, which overwrites the record. Three classes store an index of 2; none
// stores 65535.
void StoreClassLevels(const BbsTables& tables, Config& config) {
  const auto& classes = tables.AccessClasses;
  for (std::size_t i = 0; i < classes.size(); ++i) {
    StoreWord(config.record, config_offset::kClassLevels + 2 * i, classes[i].level);
  }
  StoreWord(config.record, config_offset::kLastClassIndex,
            static_cast<std::uint16_t>(static_cast<int>(classes.size()) - 1));
}

}  // namespace tev
