// The password command.
#include "commands/password_expiry.h"
#include "screen/record_screen.h"
#include "screen/value_places.h"
#include "state/colours.h"
#include "toolkit/field_editor.h"
#include "toolkit/value_format.h"
#include "userfile/record_text.h"

namespace tev {
namespace {

constexpr std::uint8_t kEncryptedPassword = 0x40;  // flags1 bit 6
constexpr ValuePlace kPassword = PlaceOf(RecordValue::kPassword);
constexpr ValuePlace kChangeDate = PlaceOf(RecordValue::kPasswordChange);
constexpr int kWidth = 16;

void DrawChangeDate(Tev& tev) {
  tev.screen.SetColours(tev.palette[7], ValueColours(tev).background);
  const std::string shown =
      FormatStamp(tev.rec.record.passwordChangeStamp(), tev.config.DateFormat);
  tev.screen.PrintAt(kChangeDate.row, kChangeDate.column, shown.substr(0, 8));
}

}  // namespace

void PasswordCommand(Tev& tev) {
  UserRecord& record = tev.rec.record;
  if ((record.flags1() & kEncryptedPassword) != 0) return;

  tev.screen.SetColours(tev.palette[15], tev.palette.BackInput);
  // Looking at a password does not count as changing it.
  if (const auto password =
          EditRecordText(tev, record.password(), kPassword.row, kPassword.column,
                         EditMode::kRecordText, kWidth, kFillBlank, PasswordMasked(tev))) {
    record.setPassword(*password);
    tev.rec.ModifiedFlag = true;
    record.setPasswordChangeStamp(CurrentStamp(tev.console.clock().Now()));
    DrawChangeDate(tev);
  }
  SetValueColours(tev);
  tev.screen.PrintAt(kPassword.row, kPassword.column, ShownPassword(tev));
}

void FlipPasswordDisplay(Tev& tev) {
  tev.config.ShowPassword = !tev.config.ShowPassword;
  SetValueColours(tev);
  tev.screen.PrintAt(kPassword.row, kPassword.column, ShownPassword(tev));
}

}  // namespace tev
