#pragma once
// The rows of the user list: every column of a user formatted once, when it
// enters the list, so that pages switch and rows redraw without reading the
// file; and the cells each page shows of a row.
#include <cstdint>
#include <string>
#include <vector>

#include "state/tev.h"

namespace tev {

struct ListRow {
  std::int32_t record = 0;  // display position
  std::uint16_t state = 0;
  std::string name, city, access;
  std::uint16_t calls = 0;
  std::string alias, first_call, last_call, birth_date, phone, msg_area, file_area;
  std::int32_t uploaded = 0, downloaded = 0;
  std::string protocol, compressor;
  std::int16_t credit = 0, debit = 0;
  std::string expiry;
};

ListRow MakeListRow(const Tev& tev, const UserRecord& record, std::int32_t position);

inline constexpr int kListPages = 4;

// A cell of a page: its column and its text (as wide as the cell).
struct ListCell {
  int column;
  std::string text;
};

// The header texts of the page (1-4).
std::vector<ListCell> ListHeader(int page);
// The cells of the row on the page, left to right.
std::vector<ListCell> ListCells(const ListRow& row, int page);

}  // namespace tev
