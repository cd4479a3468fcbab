#include "screen/main_loop.h"

#include <algorithm>

#include "commands/area_command.h"
#include "commands/flag_commands.h"
#include "commands/password_expiry.h"
#include "commands/pick_commands.h"
#include "commands/record_editor.h"
#include "menus/menu_bar.h"
#include "platform/keyboard.h"
#include "screen/covered_area.h"
#include "screen/help_screen.h"
#include "screen/record_commands.h"
#include "screen/record_screen.h"
#include "search/search.h"
#include "toolkit/boxes.h"
#include "toolkit/field_editor.h"
#include "toolkit/value_format.h"
#include "userfile/user_file.h"

namespace tev {
namespace {

bool IsNavigation(int scan_code) {
  switch (scan_code) {
    case scan::kHome:
    case scan::kUp:
    case scan::kPgUp:
    case scan::kLeft:
    case scan::kRight:
    case scan::kEnd:
    case scan::kDown:
    case scan::kPgDn:
      return true;
    default:
      return false;
  }
}

void Navigate(Tev& tev, int scan_code) {
  std::int32_t& current = tev.rec.CurrentRecord;
  switch (scan_code) {
    case scan::kHome:
      current = 0;
      break;
    case scan::kUp:
    case scan::kLeft:
      current -= 1;
      break;
    case scan::kPgUp:
      current -= 10;
      break;
    case scan::kRight:
    case scan::kDown:
      current += 1;
      break;
    case scan::kEnd:
      current = tev.rec.LastRecord;
      break;
    case scan::kPgDn:
      current += 10;
      break;
  }
  current = std::clamp(current, 0, std::max(tev.rec.LastRecord, 0));
  ShowCurrentRecord(tev);
}

void HandleExtendedKey(Tev& tev, int scan_code) {
  WriteBackIfModified(tev);
  if (!tev.rec.RestoreMode && scan_code == scan::kIns && AppendRecord(tev) == 0) DrawRecord(tev, 0);
  if (!tev.rec.RestoreMode && scan_code == scan::kDel) ToggleState(tev, scan::kDel);
  if (scan_code == scan::kF1) ShowHelp(tev);
  if (IsNavigation(scan_code)) Navigate(tev, scan_code);
  if (!tev.rec.RestoreMode && IsAltKey(scan_code)) ToggleAltKey(tev, scan_code);
}

void EditNulls(Tev& tev) {
  const EditedByte edited = EditByteField(tev, ByteText(tev.rec.record.nulls()), 5, 71);
  if (edited.entered) tev.rec.ModifiedFlag = true;
  tev.rec.record.setNulls(ByteOf(edited.value));
}

// A byte field chosen by a command that takes and returns its one-character
// text.
void PickByteField(Tev& tev, std::size_t offset, std::string (*command)(Tev&, const std::string&)) {
  std::uint8_t value = tev.rec.record.Byte(offset);
  value = ByteOf(command(tev, ByteText(value)));
  tev.rec.record.SetByte(offset, value);
}

void JumpTo(Tev& tev, std::int32_t record) {
  WriteBackIfModified(tev);
  tev.rec.CurrentRecord = record;
  ShowCurrentRecord(tev);
}

void FlipPasswordDisplay(Tev& tev) {
  tev.config.ShowPassword = !tev.config.ShowPassword;
  SetValueColours(tev);
  tev.screen.PrintAt(4, 49, ShownPassword(tev));
}

// Keys that work outside restore mode only. Returns the key the second table
// sees (255 when the command must not be seen again).
unsigned char HandleEditingKey(Tev& tev, unsigned char key) {
  switch (key) {
    case 27:
      OpenMenuBar(tev);
      key = 255;
      break;
    case 'A':
      if (const auto level =
              AccessCommand(tev, tev.rec.record.accessLevel(), AccessMode::kRecordScreen)) {
        tev.rec.record.setAccessLevel(*level);
      }
      break;
    case 'C':
      PickByteField(tev, user_field::compressor, ArchiverCommand);
      break;
    case 'D':
      ToggleState(tev, key);
      break;
    case 'E':
      EditWholeRecord(tev);
      break;
    case 'F':
      FlagsCommand(tev);
      break;
    case 'H':
      PickByteField(tev, user_field::helpLevel, HelpLevelCommand);
      break;
    case 'K':
      KeysCommand(tev);
      break;
    case 'L':
      PickByteField(tev, user_field::language, LanguageCommand);
      break;
    case 'N':
      EditNulls(tev);
      break;
    case 'P':
      ToggleState(tev, key);
      break;
    case 'R':
      AreaCommand(tev);
      break;
    case 'T':
      PickByteField(tev, user_field::protocol, ProtocolCommand);
      break;
    case 'V':
      PickByteField(tev, user_field::videoMode, VideoModeCommand);
      break;
    case 'W':
      PasswordCommand(tev);
      break;
    case 'X':
      ExpiryCommand(tev);
      break;
  }
  return key;
}

void HandleOrdinaryKey(Tev& tev, unsigned char key) {
  if (key >= 'a' && key <= 'z') key = static_cast<unsigned char>(key - 'a' + 'A');
  if (!tev.rec.RestoreMode) key = HandleEditingKey(tev, key);
  switch (key) {
    case ' ':
      if (tev.rec.RestoreMode) ToggleTag(tev);
      break;
    case '1':
      JumpTo(tev, 0);
      break;
    case 'J':
      JumpTo(tev, tev.rec.LastRecord);
      break;
    case '=':
      FlipPasswordDisplay(tev);
      break;
    case 'G':
      WriteBackIfModified(tev);
      GoToRecord(tev);
      break;
    case 'S':
      SearchCommand(tev);
      if (tev.rec.RestoreMode) RestoreBanner(tev);
      break;
  }
}

}  // namespace

void WriteBackIfModified(Tev& tev) {
  if (tev.rec.ModifiedFlag) WriteBack(tev.files, tev.CurrentFile(), tev.rec);
}

void ShowCurrentRecord(Tev& tev) {
  LoadCurrent(tev.files, tev.CurrentFile(), tev.rec);
  DrawRecord(tev, 0);
}

void RedrawCounters(Tev& tev) {
  DrawFrame(tev, 11);
  DrawRecord(tev, 11);
}

void HandleKey(Tev& tev, const std::string& key) {
  if (key.size() == 2 && key[0] == '\0') {
    HandleExtendedKey(tev, static_cast<unsigned char>(key[1]));
  } else if (key.size() == 1) {
    HandleOrdinaryKey(tev, static_cast<unsigned char>(key[0]));
  }
}

void RunInteractive(Tev& tev) {
  const RecordScreenBeneath beneath(tev);
  tev.rec.CurrentRecord = std::clamp(tev.rec.CurrentRecord, 0, std::max(tev.rec.LastRecord, 0));
  LoadCurrent(tev.files, tev.CurrentFile(), tev.rec);
  DrawWholeRecordScreen(tev);
  for (;;) HandleKey(tev, tev.console.ReadKey());
}

}  // namespace tev
