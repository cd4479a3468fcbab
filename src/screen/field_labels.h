#pragma once
// Each field of the user record by the label the record screen shows it
// under, for what the operator reads about fields (the write-back's notice
// of fields a node changed too). Fields the screen shows without a label, or
// not at all, get a plain word.
#include <cstddef>
#include <iterator>
#include <string_view>

#include "userfile/record_layout.h"

namespace tev {

struct FieldLabel {
  UserField field;
  std::string_view label;
};

inline constexpr FieldLabel kFieldLabels[] = {
    {UserField::userName, "Name"},
    {UserField::city, "City"},
    {UserField::alias, "Alias"},
    {UserField::phone, "Phone"},
    {UserField::lastReadIndex, "LR Ptr"},
    {UserField::password, "PassWd"},
    {UserField::callCount, "CallTot"},
    {UserField::helpLevel, "HelpLvl"},
    {UserField::videoMode, "VidMode"},
    {UserField::nulls, "Nulls"},
    {UserField::flags1, "Flags"},
    {UserField::dobYear, "DOB"},
    {UserField::flags2, "Flags"},
    {UserField::classOldLevel, "Access"},  // follows the access level
    {UserField::dataPhone, "Data"},
    {UserField::recordLength20, "Record length"},
    {UserField::timeToday, "TimeTdy"},
    {UserField::recordState, "Del/Perm"},
    {UserField::msgsWritten, "MsgW"},
    {UserField::msgsRead, "MsgR"},
    {UserField::screenWidth, "ScrW"},
    {UserField::screenLength, "ScrL"},
    {UserField::matrixCredit, "MtxCrd"},
    {UserField::matrixDebit, "MtxDbt"},
    {UserField::expiryDemoteLevel, "EXpire"},
    {UserField::expiryDate, "EXpire"},
    {UserField::expiryMinutes, "EXpire"},
    {UserField::expiryFlags, "EXpire"},
    {UserField::sex, "Sex"},
    {UserField::lastCallStamp, "LCall"},
    {UserField::keys, "Keys"},
    {UserField::language, "Lang"},
    {UserField::protocol, "FilTran"},
    {UserField::kbUploaded, "FilUpLd kb"},
    {UserField::kbDownloaded, "FilDnLd kb"},
    {UserField::kbDownloadedToday, "FilTday kb"},
    {UserField::callsToday, "CallTdy"},
    {UserField::compressor, "FilComp"},
    {UserField::descriptionOffset, "Description"},
    {UserField::firstCallStamp, "FCall"},
    {UserField::passwordChangeStamp, "LPWChg"},
    {UserField::filesUploaded, "FilUpLd"},
    {UserField::filesDownloaded, "FilDnLd"},
    {UserField::filesDownloadedToday, "FilTday"},
    {UserField::timeCredit, "TimeCrd"},
    {UserField::msgArea, "MsgARea"},
    {UserField::fileArea, "FilARea"},
    {UserField::dobDay, "DOB"},
    {UserField::dobMonth, "DOB"},
    {UserField::pointCredit, "PCrd"},
    {UserField::pointDebit, "PDbt"},
    {UserField::lastFileScanStamp, "LastFileScanDate"},
    {UserField::accessLevel, "Access"},
};

constexpr std::string_view LabelOf(UserField field) {
  return kFieldLabels[static_cast<std::size_t>(field)].label;
}

// The table holds every field once, in the order of UserField.
constexpr bool InFieldOrder() {
  for (std::size_t i = 0; i < std::size(kFieldLabels); ++i) {
    if (kFieldLabels[i].field != static_cast<UserField>(i)) return false;
  }
  return std::size(kFieldLabels) == kUserFieldCount;
}
static_assert(InFieldOrder());

}  // namespace tev
