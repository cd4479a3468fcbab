#pragma once
// The fields the full-record editor walks over: where each one sits on the
// record screen, which bytes of the record it shows and how Enter edits it.
#include <cstddef>
#include <span>
#include <string>

#include "commands/record_cursor.h"
#include "screen/value_places.h"
#include "state/tev.h"

namespace tev {

enum class FieldKind {
  kText,              // a fixed text field, edited as record text
  kPassword,          // the password, edited as the password command edits it
  kBirthDate,         // dobDay, dobMonth and dobYear as typed date digits
  kSex,               // the sex byte, through EditSex
  kDatePart,          // the date of a stamp
  kTimePart,          // the time of a stamp, editable only while the date is known
  kTimePartOrBlank,   // the same, shown blank while the date is unknown
  kDatePartStampNow,  // the date of a stamp whose time becomes the time of the edit
  kLong,              // signed 32-bit counter
  kWord,              // unsigned 16-bit counter
  kHundredths,        // unsigned 16-bit hundredths, shown with two decimals
  kByte,              // unsigned byte
  kDescription,       // the label over the three description lines
};

// The record field a grid field shows and edits, and its cells, are those
// of its value in the value table (FieldOf, WidthOf).
struct GridField {
  RecordValue value;  // the record screen's value the field edits
  GridCell cell;      // where its edit starts
  FieldKind kind;
};

// Every field in the order of the record screen's values, the description
// last.
std::span<const GridField> GridFields();

// The field at the cell; the description label for a cell off the grid.
const GridField& FieldAt(GridCell cell);

// The field's value as the editor shows it.
std::string ShownValue(const Tev& tev, const GridField& field);

// Prints the field's value at its cell, highlighted or in the plain colours.
// The first-call date brings its time along, plain.
void DrawGridField(Tev& tev, const GridField& field, bool highlighted);

}  // namespace tev
