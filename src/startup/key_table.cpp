#include "startup/key_table.h"

#include <vector>

#include "commands/area_command.h"
#include "commands/flag_commands.h"
#include "commands/nulls_command.h"
#include "commands/password_expiry.h"
#include "commands/pick_commands.h"
#include "commands/record_commands.h"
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
#include "screen/write_back.h"
#include "search/help_screen.h"
#include "search/search.h"

namespace tev {
namespace {

constexpr char kEsc[] = "\x1B";
constexpr char kCtrlP[] = "\x10", kCtrlR[] = "\x12", kCtrlS[] = "\x13";

// The items of the File and Global menus, by the commands of their keys.
MenuCommands MenuItems() {
  return {.AppendRecord = AppendRecord,
          .PackUserFile = PackUserFile,
          .RestoreUser = EnterRestoreMode,
          .KeySettings = GlobalKeySettings,
          .PurgeSettings = PurgeSettings,
          .SaveSorted = SaveSortedFile,
          .SortUserFile = SortDialog};
}

}  // namespace

KeyTable MainKeys() {
  const KeyModes editing = KeyModes::kEditing, restore = KeyModes::kRestore, both = KeyModes::kBoth;
  const FieldChange none = FieldChange::kNone, changes = FieldChange::kChangesFields;
  KeyTable table = {
      {kEsc, editing, MenuBarCommand(MenuItems()), none, "the menu bar"},
      {kCtrlP, editing, PackUserFile, none, "purge: pack the user file"},
      {"|", editing, PackUserFile, none, "purge: pack the user file"},
      {kCtrlR, editing, EnterRestoreMode, none, "restore mode: the purged users"},
      {kCtrlS, editing, SortDialog, none, "the sort dialog"},
      {kEsc, restore, LeaveRestoreMode, none, "leave restore mode, moving the tagged users"},
      {"A", editing, AccessLevelCommand, changes, "the access class"},
      {"C", editing, ArchiverCommand, changes, "the archiver"},
      {"D", editing, ToggleDeleted, changes, "delete or undelete"},
      {"E", editing, EditWholeRecord, changes, "edit every field of the record"},
      {"F", editing, FlagsCommand, changes, "the flags"},
      {"H", editing, HelpLevelCommand, changes, "the help level"},
      {"K", editing, KeysCommand, changes, "the keys with their descriptions"},
      {"L", editing, LanguageCommand, changes, "the language"},
      {"N", editing, NullsCommand, changes, "the nulls"},
      {"P", editing, TogglePermanent, changes, "make permanent or not"},
      {"R", editing, AreaCommand, changes, "the file and message areas"},
      {"T", editing, ProtocolCommand, changes, "the transfer protocol"},
      {"V", editing, VideoModeCommand, changes, "the video mode"},
      {"W", editing, PasswordCommand, changes, "the password"},
      {"X", editing, ExpiryCommand, changes, "the expiry"},
      {ExtendedKey(scan::kIns), editing, AppendRecord, none, "append a user"},
      {ExtendedKey(scan::kDel), editing, ToggleDeleted, changes, "delete or undelete"},
      {" ", restore, ToggleTag, none, "tag or untag the purged user"},
      {"=", both, FlipPasswordDisplay, none, "show or hide the password"},
      {"G", both, GoToRecord, none, "go to a record number"},
      {"I", both, ListView, none, "the user list"},
      {"S", both, SearchCommand, none, "search"},
      {ExtendedKey(scan::kF1), both, ShowHelp, none, "the help screen"},
      {kDiscardKey, both, DiscardEdit, none, "drop the changes since the last write-back"},
  };
  const std::vector<KeyRow> alt_keys = AltKeyRows();
  table.insert(table.end(), alt_keys.begin(), alt_keys.end());
  return table;
}

}  // namespace tev
