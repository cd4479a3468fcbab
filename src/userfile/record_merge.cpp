/*
 * Merges three images of one record: as loaded, as edited and as the disk holds it now. It starts
 * from a copy of the disk's record, lays the changed bytes over it, then goes over the named
 * fields so that each is taken whole or bit by bit, and settles the password flag last. All three
 * records must share one layout, because the same offsets index each image.
 */
#include "userfile/record_merge.h"

#include <algorithm>
#include <span>

namespace tev {
namespace {

bool HoldsBits(UserField field) {
  return field == UserField::flags1 || field == UserField::flags2 || field == UserField::keys;
}

std::span<const std::uint8_t> BytesOf(const UserRecord& record, const FieldPlace& place) {
  return record.image().subspan(place.offset, place.width);
}

bool Same(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  return std::ranges::equal(a, b);
}

}  // namespace

RecordMerge MergeRecord(const UserRecord& loaded, const UserRecord& edited,
                        const UserRecord& disk) {
  RecordMerge result{disk, {}};
  const std::span<const std::uint8_t> was = loaded.image(), now = edited.image(),
                                      there = disk.image();
  const std::span<std::uint8_t> out = result.merged.image();
  // Byte by byte first, which is the rule for the bytes no field names; the
  // fields then replace their bytes as a whole.
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (was[i] != now[i]) out[i] = now[i];
  }
  for (const FieldPlace& place : disk.layout().fields) {
    const auto first = static_cast<std::ptrdiff_t>(place.offset);
    if (HoldsBits(place.field)) {
      for (std::size_t i = place.offset; i < place.offset + place.width; ++i) {
        // The XOR marks the bits the operator flipped; the others come from the disk. Loaded 01,
        // edited 03 and disk 81 (hexadecimal) give changed 02 and a result of 83.
        const auto changed = static_cast<std::uint8_t>(was[i] ^ now[i]);
        out[i] = static_cast<std::uint8_t>((there[i] & ~changed) | (now[i] & changed));
      }
      continue;
    }
    const auto loaded_bytes = BytesOf(loaded, place), edited_bytes = BytesOf(edited, place),
               disk_bytes = BytesOf(disk, place);
    // An untouched field already holds the disk's bytes, from the copy that the merge began with.
    if (Same(loaded_bytes, edited_bytes)) continue;
    // Copying the whole field keeps a text from becoming a mix of two versions, with changed
    // letters from one side and the rest from the other.
    std::ranges::copy(edited_bytes, out.begin() + first);
    // No conflict when both sides arrived at the same value.
    if (!Same(disk_bytes, loaded_bytes) && !Same(disk_bytes, edited_bytes)) {
      result.conflicts.push_back(place.field);
    }
  }
  // The flag must follow the password bytes: a digest marked as plain text, or the reverse, would
  // no longer match what the user types. This overrides the bitwise merge of flags1 for that one
  // bit.
  const bool operators_password = loaded.password() != edited.password();
  const std::uint8_t encrypted = (operators_password ? edited : disk).flags1() & kEncryptedPassword;
  result.merged.setFlags1(
      static_cast<std::uint8_t>((result.merged.flags1() & ~kEncryptedPassword) | encrypted));
  return result;
}

}  // namespace tev
