// The password command.
#include "commands/password_expiry.h"
#include "platform/text.h"
#include "screen/record_screen.h"
#include "screen/value_places.h"
#include "state/colours.h"
#include "toolkit/boxes.h"
#include "toolkit/field_editor.h"
#include "toolkit/value_format.h"
#include "userfile/password_change.h"
#include "userfile/record_text.h"

namespace tev {
namespace {

constexpr ValuePlace kPassword = PlaceOf(RecordValue::kPassword);
constexpr ValuePlace kChangeDate = PlaceOf(RecordValue::kPasswordChange);
constexpr int kWidth = static_cast<int>(kPasswordWidth);

void DrawChangeDate(Tev& tev) {
  tev.screen.SetColours(tev.palette[7], ValueColours(tev).background);
  const std::string shown =
      FormatStamp(tev.rec.record.passwordChangeStamp(), tev.config.DateFormat);
  tev.screen.PrintAt(kChangeDate.row, kChangeDate.column, shown.substr(0, 8));
}

void Store(Tev& tev, std::string_view password) {
  StorePassword(tev.rec.record, password, CurrentStamp(tev.console.clock().Now()));
  tev.rec.ModifiedFlag = true;
  DrawChangeDate(tev);
}

// An empty password lets the user log on without one: the BBS's own user
// editor asks before it stores one, and so does this.
bool MayErasePassword(Tev& tev) {
  return QuestionBox(tev, {"Erase the password? The user can then log on without one."}) ==
         PromptAnswer::kYes;
}

void EditPlainPassword(Tev& tev) {
  UserRecord& record = tev.rec.record;
  // Looking at a password does not count as changing it.
  if (const auto password =
          EditRecordText(tev, record.password(), kPassword.row, kPassword.column,
                         EditMode::kRecordText, kWidth, kFillBlank, PasswordMasked(tev))) {
    if (TrimRight(FieldToText(*password)).empty() && !MayErasePassword(tev)) return;
    Store(tev, *password);
  }
}

// The stored digest is no text to edit: the operator types a new password,
// which is stored as the BBS's own user editor stores one, as its digest
// with bit 6 kept. An empty one, once the operator says so, leaves the user
// without a password (a guest account, as the BBS has it), the bit cleared
// with it.
void ResetEncryptedPassword(Tev& tev) {
  const EditResult typed = EditField(tev, "", kPassword.row, kPassword.column, EditMode::kAnyText,
                                     kWidth, kFillBlank, PasswordTextMasked(tev));
  if (typed.exit == EditExit::kEsc) return;
  if (typed.text.empty() && !MayErasePassword(tev)) return;
  Store(tev, typed.text);
  // The flags command writes flags1 back from its text.
  tev.rec.Flags1Text = FlagText(tev.rec.record.flags1());
}

}  // namespace

Redraw PasswordCommand(Tev& tev) {
  tev.screen.SetColours(tev.palette[15], tev.palette.BackInput);
  if ((tev.rec.record.flags1() & kEncryptedPassword) != 0) {
    ResetEncryptedPassword(tev);
  } else {
    EditPlainPassword(tev);
  }
  SetValueColours(tev);
  tev.screen.PrintAt(kPassword.row, kPassword.column, ShownPassword(tev));
  return Redraw::kNothing;
}

Redraw FlipPasswordDisplay(Tev& tev) {
  tev.config.ShowPassword = !tev.config.ShowPassword;
  SetValueColours(tev);
  tev.screen.PrintAt(kPassword.row, kPassword.column, ShownPassword(tev));
  return Redraw::kNothing;
}

}  // namespace tev
