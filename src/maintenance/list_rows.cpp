/*
 * Formats a user record into display text once, then hands that text out as positioned cells.
 * MakeListRow fits each text to the width its column needs, and ListCells cuts the name further on
 * the pages that give it less room. ListHeader and ListCells lay out the same pages separately, so
 * a column moved in one must be moved in the other.
 */
#include "maintenance/list_rows.h"

#include <cstdlib>

#include "platform/text.h"
#include "toolkit/value_format.h"

namespace tev {
namespace {

std::string Field(const std::string& field, std::size_t width) {
  return FitText(FieldToText(field), width);
}

// The first eight characters of the formatted stamp are its date; whatever follows them is
// dropped.
std::string DatePart(DateStamp stamp, DateOrder date_order) {
  return FormatStamp(stamp, date_order).substr(0, 8);
}

// "###.##" of a signed amount in hundredths; "*" in every column when the
// amount does not fit.
std::string SignedHundredths(std::int16_t hundredths) {
  constexpr std::size_t kWidth = 6;
  // As an int, -32768 has the magnitude 32768, which 16 bits could not hold.
  const int magnitude = std::abs(static_cast<int>(hundredths));
  // The sign is added separately because the division loses it for small amounts: -5 gives 0 and
  // 05, shown as "-0.05" after one blank. -12345 gives "-123.45", seven characters, and so becomes
  // six asterisks.
  std::string text = std::string(hundredths < 0 ? "-" : "") + std::to_string(magnitude / 100) +
                     "." + TwoDigits(magnitude % 100);
  if (text.size() > kWidth) return std::string(kWidth, '*');
  return std::string(kWidth - text.size(), ' ') + text;
}

}  // namespace

ListRow MakeListRow(const Tev& tev, const UserRecord& r, std::int32_t position) {
  const DateOrder date_order = tev.config.DateFormat;
  ListRow row;
  row.record = position;
  row.state = r.recordState();
  row.name = Field(r.userName(), 28);
  row.city = Field(r.city(), 28);
  row.access = FitText(ClassName(tev.bbs, r.accessLevel()), 9);
  row.calls = r.callCount();
  row.alias = Field(r.alias(), 21);
  row.first_call = DatePart(r.firstCallStamp(), date_order);
  row.last_call = DatePart(r.lastCallStamp(), date_order);
  row.birth_date = FitText(FormatBirthDate(r, date_order), 8);
  row.phone = Field(r.phone(), 15);
  row.msg_area = Field(r.msgArea(), 12);
  row.file_area = Field(r.fileArea(), 12);
  row.uploaded = r.kbUploaded();
  row.downloaded = r.kbDownloaded();
  row.protocol = FitText(FieldToText(tev.bbs.ProtocolNames[r.protocol()]), 7);
  row.compressor = FitText(FieldToText(tev.bbs.ArchiverNames[r.compressor()]), 7);
  // The low 16 bits count as a signed amount: 0xFFFF becomes -1, shown as -0.01.
  row.credit = static_cast<std::int16_t>(r.matrixCredit());
  row.debit = static_cast<std::int16_t>(r.matrixDebit());
  row.expiry = FitText(FormatExpiry(r, tev.bbs, date_order), 29);
  return row;
}

std::vector<ListCell> ListHeader(int page) {
  switch (page) {
    case 1:
      return {{3, "Name"}, {32, "City"}, {61, "Access"}, {71, "# Calls"}};
    case 2:
      return {{3, "Name"}, {31, "Alias"}, {53, "FCall"}, {62, "LCall"}, {71, "DOB"}};
    case 3:
      return {{3, "Name"},       {20, "Phone"},    {36, "Message Area"},
              {49, "File Area"}, {62, "UpLoadKb"}, {71, "DnLoadKb"}};
    // Page 4, and also a number outside 1 to 3.
    default:
      return {{3, "Name"},    {20, "FTran"},  {28, "FComp"},
              {36, "MtxCrd"}, {43, "MtxDbt"}, {50, "Expiration"}};
  }
}

std::vector<ListCell> ListCells(const ListRow& row, int page) {
  switch (page) {
    case 1:
      return {{3, row.name},
              {32, row.city},
              {61, row.access},
              {71, "   " + FormatNumber(row.calls, 5)}};
    case 2:
      // All 28 characters would reach column 30, right up against the alias at 31; 27 leave a gap.
      return {{3, row.name.substr(0, 27)},
              {31, row.alias},
              {53, row.first_call},
              {62, row.last_call},
              {71, row.birth_date}};
    case 3:
      // Sixteen characters fill columns 3 to 18, which leaves 19 as the gap before column 20.
      return {{3, row.name.substr(0, 16)},
              {20, row.phone},
              {36, row.msg_area},
              {49, row.file_area},
              {62, FormatNumber(row.uploaded, 8)},
              {71, FormatNumber(row.downloaded, 8)}};
    default:
      return {{3, row.name.substr(0, 16)},
              {20, row.protocol},
              {28, row.compressor},
              {36, SignedHundredths(row.credit)},
              {43, SignedHundredths(row.debit)},
              {50, row.expiry}};
  }
}

}  // namespace tev
