#pragma once
// The flag block at the bottom right of the record screen: six rows of two
// cells, each showing one bit of flags1 or flags2 as "Y" or "N".
#include <cstddef>
#include <string_view>

#include "userfile/flag_labels.h"
#include "userfile/record_buffer.h"

namespace tev {

enum class FlagText { kFlags1, kFlags2 };

struct FlagCell {
  const char* label;  // 6 characters: the flag's label and a colon, right-aligned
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

// The cell of the flag of kFlagLabels at the index; its label must be the
// flag's.
consteval FlagCell CellOf(const char* label, std::size_t flag, bool on_for_rip = false) {
  const FlagLabel& named = kFlagLabels[flag];
  const std::string_view shown(label);
  const std::size_t start = shown.find_first_not_of(' ');
  if (shown.size() != 6 || shown.substr(start, shown.size() - start - 1) != named.name) {
    throw "the label is not the flag's";
  }
  return {label, named.word == FlagWord::kFlags1 ? FlagText::kFlags1 : FlagText::kFlags2, named.bit,
          named.inverted, on_for_rip};
}

// Rows 18-23 of the left block and of the right block.
inline constexpr FlagCell kFlagCells[2][kFlagRows] = {
    {CellOf("BadLg:", 0), CellOf("ChatA:", 1), CellOf("CLScr:", 2), CellOf("FScRd:", 3),
     CellOf("HotKy:", 4, true), CellOf("IBMch:", 5)},
    {CellOf("Listd:", 6), CellOf("MaxEd:", 7), CellOf(" More:", 8), CellOf(" Nerd:", 9),
     CellOf(" Tabs:", 10), CellOf("UsdMx:", 11)},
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
