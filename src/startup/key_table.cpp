#include "startup/key_table.h"

#include "commands/area_command.h"
#include "commands/flag_commands.h"
#include "commands/password_expiry.h"
#include "commands/pick_commands.h"
#include "commands/record_editor.h"
#include "maintenance/global_keys.h"
#include "maintenance/list_view.h"
#include "maintenance/purge.h"
#include "maintenance/purge_settings.h"
#include "maintenance/restore_mode.h"
#include "maintenance/sort_dialog.h"
#include "maintenance/sorted_save.h"
#include "menus/menu_bar.h"
#include "platform/keyboard.h"
#include "screen/help_screen.h"
#include "screen/main_loop.h"
#include "screen/record_commands.h"
#include "screen/record_screen.h"
#include "screen/value_places.h"
#include "screen/write_back.h"
#include "search/search.h"
#include "toolkit/field_editor.h"
#include "toolkit/value_format.h"

namespace tev {
namespace {

constexpr char kEsc[] = "\x1B";
constexpr char kCtrlP[] = "\x10", kCtrlR[] = "\x12", kCtrlS[] = "\x13";
constexpr int kHighestScanCode = 255;

void Sort(Tev& tev) {
  SortDialog(tev);
  DrawRecord(tev, ValueRegion::kAll);
}

void Purge(Tev& tev) {
  if (PackUserFile(tev) == PurgeStart::kRan) DrawRecord(tev, ValueRegion::kAll);
}

// The menu bar's whole-file jobs. The Global menu stays open after each; the
// File menu closes after a purge that ran.
MenuJobs MenuBarJobs() {
  MenuJobs jobs;
  jobs.PackUserFile = [](Tev& tev) { return PackUserFile(tev) == PurgeStart::kRan; };
  jobs.PurgeSettings = PurgeSettings;
  jobs.RestoreUser = [](Tev& tev) { return EnterRestoreMode(tev) == RestoreEntry::kDone; };
  jobs.KeySettings = GlobalKeySettings;
  jobs.SaveSorted = [](Tev& tev) {
    SaveSortedFile(tev);
    return false;
  };
  jobs.SortUserFile = [](Tev& tev) {
    Sort(tev);
    return false;
  };
  return jobs;
}

void StoreAccessLevel(Tev& tev) {
  const auto level = AccessCommand(tev, tev.rec.record.accessLevel(), AccessMode::kRecordScreen);
  if (level) tev.rec.record.setAccessLevel(*level);
}

// A byte field chosen by a command that takes and returns the byte.
KeyRow::Run PickByte(UserField field, std::uint8_t (*command)(Tev&, std::uint8_t)) {
  return [field, command](Tev& tev) {
    UserRecord& record = tev.rec.record;
    record.SetByte(field, command(tev, record.Byte(field)));
  };
}

void EditNulls(Tev& tev) {
  const ValuePlace& place = PlaceOf(RecordValue::kNulls);
  const EditedByte edited = EditByteField(tev, tev.rec.record.nulls(), place.row, place.column);
  if (edited.entered) tev.rec.ModifiedFlag = true;
  tev.rec.record.setNulls(edited.value);
}

void Append(Tev& tev) {
  if (AppendRecord(tev) == AppendOutcome::kAppended) DrawRecord(tev, ValueRegion::kAll);
}

void ToggleDeleted(Tev& tev) {
  ToggleState(tev, StateToggle::kDeleted);
}

void TogglePermanent(Tev& tev) {
  ToggleState(tev, StateToggle::kPermanent);
}

void GoTo(Tev& tev) {
  if (WriteBackIfModified(tev)) GoToRecord(tev);
}

void Search(Tev& tev) {
  SearchCommand(tev);
  if (tev.rec.RestoreMode) RestoreBanner(tev);
}

// Alt+A to Alt+X and Alt+1 to Alt+8, each a row of its own.
void AddAltKeys(KeyTable& table) {
  for (int scan_code = 0; scan_code <= kHighestScanCode; ++scan_code) {
    if (!IsAltKey(scan_code)) continue;
    table.push_back({ExtendedKey(scan_code), KeyModes::kEditing,
                     [scan_code](Tev& tev) { ToggleAltKey(tev, scan_code); },
                     FieldChange::kChangesFields});
  }
}

}  // namespace

KeyTable MainKeys() {
  using F = UserField;
  const KeyModes editing = KeyModes::kEditing, both = KeyModes::kBoth;
  const FieldChange changes = FieldChange::kChangesFields;
  KeyTable table = {
      {kEsc, editing, [jobs = MenuBarJobs()](Tev& tev) { OpenMenuBar(tev, jobs); }},
      {kCtrlP, editing, Purge},
      {kCtrlR, editing, [](Tev& tev) { EnterRestoreMode(tev); }},
      {kCtrlS, editing, Sort},
      {"|", editing, Purge},
      {kEsc, KeyModes::kRestore, LeaveRestoreMode},
      {"A", editing, StoreAccessLevel, changes},
      {"C", editing, PickByte(F::compressor, ArchiverCommand), changes},
      {"D", editing, ToggleDeleted, changes},
      {"E", editing, EditWholeRecord, changes},
      {"F", editing, FlagsCommand, changes},
      {"H", editing, PickByte(F::helpLevel, HelpLevelCommand), changes},
      {"K", editing, KeysCommand, changes},
      {"L", editing, PickByte(F::language, LanguageCommand), changes},
      {"N", editing, EditNulls, changes},
      {"P", editing, TogglePermanent, changes},
      {"R", editing, AreaCommand, changes},
      {"T", editing, PickByte(F::protocol, ProtocolCommand), changes},
      {"V", editing, PickByte(F::videoMode, VideoModeCommand), changes},
      {"W", editing, PasswordCommand, changes},
      {"X", editing, ExpiryCommand, changes},
      {ExtendedKey(scan::kIns), editing, Append},
      {ExtendedKey(scan::kDel), editing, ToggleDeleted, changes},
      {" ", KeyModes::kRestore, ToggleTag},
      {"=", both, FlipPasswordDisplay},
      {"G", both, GoTo},
      {"I", both, ListView},
      {"S", both, Search},
      {ExtendedKey(scan::kF1), both, ShowHelp},
      {kDiscardKey, both, DiscardEdit},
  };
  AddAltKeys(table);
  return table;
}

}  // namespace tev
