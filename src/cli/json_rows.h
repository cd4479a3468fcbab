#pragma once
// The objects of a JSON text as rows of named values: one array of
// objects, or JSON Lines (one object on each line that is not blank). Each
// value becomes text: a string as it is, a number as it is written, true
// and false as "yes" and "no", null as empty. An object or array as a
// value is refused.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tev {

struct JsonRow {
  std::string place;  // "array index 2", or "line 3" of JSON Lines
  // The members' names and values, UTF-8, in the order given.
  std::vector<std::pair<std::string, std::string>> members;
};

struct JsonRead {
  std::vector<JsonRow> rows;
  // Why the text is not such rows, naming the line or the array index;
  // nothing when it is.
  std::optional<std::string> error;
};

// An array when the first byte that is no blank or line end is '[', JSON
// Lines otherwise.
JsonRead ReadJsonRows(std::string_view text);

}  // namespace tev
