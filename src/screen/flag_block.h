#pragma once
// The flag block at the bottom right of the record screen: six rows of two
// cells, each showing one bit of flags1 or flags2 as "Y" or "N".
#include <cstddef>

#include "userfile/record_buffer.h"

namespace tev {

enum class FlagText { kFlags1, kFlags2 };

struct FlagCell {
  const char* label;  // 6 characters
  FlagText text;
  std::size_t bit;
  bool inverted;            // the stored bit means the opposite of the label
  bool on_for_rip = false;  // cannot be switched off while the RIP bit is set
};

inline constexpr int kFlagFirstRow = 18;
inline constexpr int kFlagRows = 6;
// Where each block's cells start, and where their values stand.
inline constexpr int kFlagBlockColumn[2] = {60, 70};
inline constexpr int kFlagValueColumn[2] = {68, 78};

// Rows 18-23 of the left block and of the right block.
inline constexpr FlagCell kFlagCells[2][kFlagRows] = {
    {
        {"BadLg:", FlagText::kFlags2, 0, false},
        {"ChatA:", FlagText::kFlags1, 1, true},
        {"CLScr:", FlagText::kFlags2, 7, false},
        {"FScRd:", FlagText::kFlags1, 2, false},
        {"HotKy:", FlagText::kFlags1, 0, false, true},
        {"IBMch:", FlagText::kFlags2, 1, false},
    },
    {
        {"Listd:", FlagText::kFlags1, 4, true},
        {"MaxEd:", FlagText::kFlags2, 3, true},
        {" More:", FlagText::kFlags2, 4, false},
        {" Nerd:", FlagText::kFlags1, 3, false},
        {" Tabs:", FlagText::kFlags1, 5, false},
        {"UsdMx:", FlagText::kFlags2, 6, false},
    },
};

// The character of the flag text that holds the cell's bit.
inline char FlagCharacter(const RecordBuffer& buffer, const FlagCell& cell) {
  return (cell.text == FlagText::kFlags1 ? buffer.Flags1Text : buffer.Flags2Text)[cell.bit];
}

// "Y" or "N" as the cell shows it.
inline char ShownFlag(const RecordBuffer& buffer, const FlagCell& cell) {
  const bool set = FlagCharacter(buffer, cell) != 'N';
  return set != cell.inverted ? 'Y' : 'N';
}

}  // namespace tev
