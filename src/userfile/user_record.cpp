/*
 * Copies, converts and writes record images; each write to a field finds its place in the layout's
 * table.
 */
#include "userfile/user_record.h"

#include <algorithm>
#include <cassert>

#include "platform/little_endian.h"

namespace tev {

// Bytes beyond the view's image keep their zeros, which operator== relies on.
UserRecord::UserRecord(RecordView view) : layout_(&view.layout()) {
  std::ranges::copy(view.image(), bytes_.begin());
}

UserRecord UserRecord::InLayout(RecordView view, const RecordLayout& layout) {
  // Layouts are told apart by address. The plain copy also keeps bytes that no field names.
  if (&view.layout() == &layout) return UserRecord(view);
  UserRecord converted(layout);
  for (const FieldPlace& place : layout.fields) {
    const std::span<const std::uint8_t> from = view.Bytes(place.field);
    // A narrower field cuts the bytes: 36 into 30 keeps the first 30. A wider one keeps its zeros
    // after them.
    std::ranges::copy(from.first(std::min(from.size(), place.width)),
                      converted.Bytes(place.field).begin());
  }
  return converted;
}

std::span<std::uint8_t> UserRecord::Bytes(UserField field) {
  const FieldPlace& place = (*layout_)[field];
  return image().subspan(place.offset, place.width);
}

std::span<std::uint8_t> UserRecord::Sized(UserField field, std::size_t width) {
  // Catches a setter of the wrong width in debug builds only.
  assert((*layout_)[field].width == width);
  return Bytes(field).first(width);
}

void UserRecord::SetByte(UserField field, std::uint8_t v) {
  Sized(field, 1)[0] = v;
}

void UserRecord::SetWord(UserField field, std::uint16_t v) {
  StoreWord(Sized(field, 2), 0, v);
}

void UserRecord::SetLong(UserField field, std::uint32_t v) {
  StoreLong(Sized(field, 4), 0, v);
}

void UserRecord::SetStamp(UserField field, DateStamp v) {
  // The date word comes first, then the time.
  const std::span<std::uint8_t> bytes = Sized(field, 4);
  StoreWord(bytes, 0, v.date);
  StoreWord(bytes, 2, v.time);
}

void UserRecord::SetText(UserField field, std::string_view v) {
  const std::span<std::uint8_t> bytes = Bytes(field);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = i < v.size() ? static_cast<std::uint8_t>(v[i]) : 0;
  }
}

}  // namespace tev
