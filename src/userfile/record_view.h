#pragma once
// A user record image where it lies, in a record or in a block read from the
// file, its fields read through the table of its layout. A walk over the
// whole file reads the fields in place instead of copying every record.
#include <cassert>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/little_endian.h"
#include "userfile/record_layout.h"

namespace tev {

// A DOS date word (day bits 0-4, month 5-8, year - 1980 9-15) and a DOS time
// word (seconds / 2 bits 0-4, minutes 5-10, hours 11-15). Day 0: no date.
struct DateStamp {
  std::uint16_t date = 0;
  std::uint16_t time = 0;
  bool operator==(const DateStamp&) const = default;
  int Day() const { return date & 0x1F; }
  int Month() const { return (date >> 5) & 0x0F; }
  int Year() const { return 1980 + (date >> 9); }
  int Hours() const { return time >> 11; }
  int Minutes() const { return (time >> 5) & 0x3F; }
  int Seconds() const { return (time & 0x1F) * 2; }
};

class RecordView {
 public:
  RecordView(const RecordLayout& layout, std::span<const std::uint8_t> image)
      : layout_(&layout), image_(image) {
    assert(image.size() == layout.recordSize);
  }

  const RecordLayout& layout() const { return *layout_; }
  // The whole image, layout().recordSize bytes.
  std::span<const std::uint8_t> image() const { return image_; }

  // The field's bytes.
  std::span<const std::uint8_t> Bytes(UserField field) const {
    const FieldPlace& place = (*layout_)[field];
    return image_.subspan(place.offset, place.width);
  }
  std::uint8_t Byte(UserField field) const { return Sized(field, 1)[0]; }
  std::uint16_t Word(UserField field) const { return LoadWord(Sized(field, 2), 0); }
  // A long, or the two words of a stamp.
  std::uint32_t Long(UserField field) const { return LoadLong(Sized(field, 4), 0); }
  // The date word, then the time word.
  DateStamp Stamp(UserField field) const {
    const std::uint32_t words = Long(field);
    return {static_cast<std::uint16_t>(words), static_cast<std::uint16_t>(words >> 16)};
  }
  // A text field's bytes as stored, NULs included.
  std::string_view Text(UserField field) const {
    const std::span<const std::uint8_t> bytes = Bytes(field);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
  }

 private:
  std::span<const std::uint8_t> Sized(UserField field, std::size_t width) const {
    assert((*layout_)[field].width == width);
    return Bytes(field).first(width);
  }

  const RecordLayout* layout_;
  std::span<const std::uint8_t> image_;
};

}  // namespace tev
