#include <algorithm>
#include <cstdlib>
#include <limits>

#include "screen/colours.h"
#include "toolkit/field_editor.h"
#include "toolkit/value_format.h"

namespace tev {

namespace {

constexpr std::uint64_t kNumberCap = 1'000'000'000'000;  // far above every field

// The number of the leading digits; long runs of digits stop at the cap.
std::uint64_t LeadingNumber(const std::string& text) {
  std::uint64_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    n = std::min(n * 10 + static_cast<std::uint64_t>(c - '0'), kNumberCap);
  }
  return n;
}

}  // namespace

std::string EditByteField(Tev& tev, const std::string& value, int row, int column) {
  tev.screen.SetColours(tev.palette[15], tev.palette.BackInput);
  std::uint8_t byte = ByteOf(value);
  std::uint16_t typed = byte;
  std::string exit_key;
  EditWordField(tev, typed, row, column, 'N', 3, exit_key);
  if (typed <= 255) {
    byte = static_cast<std::uint8_t>(typed);
    tev.rec.ModifiedFlag = true;
  }
  std::string shown = std::to_string(byte);
  shown.resize(3, ' ');
  SetColours(tev, ValueColours(tev));
  tev.screen.PrintAt(row, column, shown);
  return ByteText(byte);
}

std::uint16_t EditWordField(Tev& tev, std::uint16_t& value, int row, int column, char mode,
                            int width, std::string& exit_key) {
  const std::string digits = std::to_string(value);
  std::string text = digits;
  EditField(tev, text, row, column, mode, width, kFillShade, exit_key);
  constexpr std::uint16_t kMaximum = std::numeric_limits<std::uint16_t>::max();
  if (LeadingNumber(text) > kMaximum) text = std::to_string(kMaximum);
  if (text != digits) value = static_cast<std::uint16_t>(LeadingNumber(text));
  return value;
}

std::int32_t EditLongField(Tev& tev, std::int32_t& value, int row, int column, int width,
                           std::string& exit_key, const std::string& fill) {
  std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
  // Digits wider than the field would be drawn over its neighbour.
  if (static_cast<int>(digits.size()) > width) digits.clear();
  std::string text = digits;
  EditField(tev, text, row, column, 'N', width, fill, exit_key);
  if (text != digits) {
    // A field wider than nine digits could hold more than a long; keep the
    // largest long then.
    constexpr auto kMaximum = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    value = static_cast<std::int32_t>(std::min(LeadingNumber(text), kMaximum));
  }
  return value;
}

}  // namespace tev
