#pragma once
// The flags of flags1 and flags2 that the record screen shows under a
// label, in the order it shows them. The other bits of both are kept as
// stored by everything that sets flags by label.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tev {

enum class FlagWord { kFlags1, kFlags2 };

struct FlagLabel {
  std::string_view name;
  FlagWord word;
  std::size_t bit;
  bool inverted;  // the stored bit means the opposite of the label
};

inline constexpr std::array<FlagLabel, 12> kFlagLabels = {{
    {"BadLg", FlagWord::kFlags2, 0, false},
    {"ChatA", FlagWord::kFlags1, 1, true},
    {"CLScr", FlagWord::kFlags2, 7, false},
    {"FScRd", FlagWord::kFlags1, 2, false},
    {"HotKy", FlagWord::kFlags1, 0, false},
    {"IBMch", FlagWord::kFlags2, 1, false},
    {"Listd", FlagWord::kFlags1, 4, true},
    {"MaxEd", FlagWord::kFlags2, 3, true},
    {"More", FlagWord::kFlags2, 4, false},
    {"Nerd", FlagWord::kFlags1, 3, false},
    {"Tabs", FlagWord::kFlags1, 5, false},
    {"UsdMx", FlagWord::kFlags2, 6, false},
}};

// flags1's bits for a RIP caller: the RIP bit, and hot keys, which a RIP
// caller cannot go without.
inline constexpr std::uint8_t kRipBit = 0x80, kHotKeysBit = 0x01;

}  // namespace tev
