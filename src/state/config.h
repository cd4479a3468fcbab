#pragma once
// The program's own settings: one 2050-byte record in TEV.CFG, kept in
// memory for the whole run, with working copies of four of its bytes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/files.h"
#include "state/bbs_tables.h"
#include "state/palette.h"
#include "userfile/date_order.h"

namespace tev {

namespace config_offset {
enum : std::size_t {
  kColourScheme = 0,
  kDateFormat = 1,
  kKeyLabels = 2,  // 32 x 20
  kAlert = 642,
  kShowPassword = 643,
  kClassLevels = 644,      // 49 x signed word
  kPurgeCalls = 742,       // 49 x signed long
  kPurgeDays = 938,        // 49 x signed long
  kPurgeSwitch = 1134,     // 49 bytes
  kLastClassIndex = 1183,  // signed word
  kAccessSet = 1185,       // 49 x word
  kKeyStates = 1283,       // 32 x word
  kLogFileName = 1347,     // 52
  kPrimaryDirection = 1427,
  kSecondaryDirection = 1428,
  kSize = 2050,
};
}  // namespace config_offset

inline constexpr char kBell = '\a';

// The four settings that have working copies, in their working form.
struct WorkingSettings {
  std::optional<Scheme> ColourScheme;
  DateOrder DateFormat;
  bool Sound;
  bool ShowPassword;
};

struct Config {
  std::array<std::uint8_t, config_offset::kSize> record{};
  // Working copies, stored into the record when it is saved.
  std::optional<Scheme> ColourScheme;  // nothing until the /b switch or the file sets it
  DateOrder DateFormat = DateOrder::kDayMonthYear;
  char AlertChar = kBell;  // the bell, or a blank when the sound is off
  bool ShowPassword = false;
  bool ConfigChanged = false;
  // The working copies as the file was read or last saved (the /b switch
  // included). A save stores only the copies that differ from these, so the
  // byte of a setting the operator left alone goes back as it was read (a
  // zero alert byte stays zero). Nothing while the record is not the file's.
  std::optional<WorkingSettings> AsStored;

  WorkingSettings Working() const;

  // Key k = 1..32 ("1"-"8", "A"-"X"): its 20-byte label as stored.
  std::string KeyLabel(int k) const;
  void SetKeyLabel(int k, const std::string& label);
  // Up to the first NUL, trailing blanks removed.
  std::string LogFileName() const;
  // Stores a name that differs from the stored one and says whether it did;
  // the same name leaves the field, and whatever follows its NUL, alone.
  bool SetLogFileName(const std::string& name);
  bool Descending(bool primary) const;
};

// Reads the record (a short file fills the start of it) and takes its scheme
// (unless a switch already set one), date format, alert and Show Password.
// A file that cannot be opened or read ends through the failure exit: going
// on with defaults would let a later save overwrite the operator's settings.
void LoadConfig(const Files& files, const std::string& path, Config& config);

// Stores the changed working copies and writes the 2050 bytes at the start
// of the file, through a temporary file renamed over it; clears
// ConfigChanged. Ends through the failure exit, the old file whole, when the
// file cannot be written.
void SaveConfig(const Files& files, const std::string& path, Config& config);

// The class levels and the last class index, refreshed at every start.
void StoreClassLevels(const BbsTables& tables, Config& config);

}  // namespace tev
