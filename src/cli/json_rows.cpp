#include "cli/json_rows.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace tev {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kJsonBlanks = " \t\r\n";

// Takes the values of the objects of one JSON text as it is parsed: the
// objects of an array, or one object.
class RowTaker final : public nlohmann::json_sax<Json> {
 public:
  enum class Top { kArray, kObject };

  // The text's first line is `first_line` of the input.
  RowTaker(JsonRead& read, Top top, std::string_view text, std::size_t first_line)
      : read_(read), top_(top), text_(text), first_line_(first_line) {}

  bool null() override { return Value(""); }
  bool boolean(bool value) override { return Value(value ? "yes" : "no"); }
  bool number_integer(number_integer_t value) override { return Value(std::to_string(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Value(std::to_string(value)); }
  // As written, so that 12.50 stays 12.50.
  bool number_float(number_float_t, const string_t& written) override { return Value(written); }
  bool string(string_t& value) override { return Value(value); }
  bool binary(binary_t&) override { return Refuse(": a binary value"); }

  bool start_object(std::size_t) override {
    if (at_ == At::kValue) return Refuse(", column " + column_ + ": an object is no value");
    JsonRow& row = read_.rows.emplace_back();
    row.place = top_ == Top::kArray ? "array index " + std::to_string(read_.rows.size() - 1)
                                    : Line(first_line_);
    at_ = At::kMember;
    return true;
  }
  bool key(string_t& name) override {
    column_ = name;
    at_ = At::kValue;
    return true;
  }
  bool end_object() override {
    at_ = top_ == Top::kArray ? At::kElement : At::kTop;
    return true;
  }
  bool start_array(std::size_t) override {
    if (at_ == At::kValue) return Refuse(", column " + column_ + ": an array is no value");
    if (at_ != At::kTop || top_ != Top::kArray) return Refuse(": not an object");
    at_ = At::kElement;
    return true;
  }
  bool end_array() override {
    at_ = At::kTop;
    return true;
  }

  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& error) override {
    // The position counts the bytes read, the one that failed (or the end
    // of the text) included.
    const std::string_view before = text_.substr(0, position > 0 ? position - 1 : 0);
    const auto line = first_line_ + static_cast<std::size_t>(std::ranges::count(before, '\n'));
    read_.error = Line(line) + ": bad JSON: " + Reason(error.what());
    return false;
  }

 private:
  enum class At { kTop, kElement, kMember, kValue };

  static std::string Line(std::size_t line) { return "line " + std::to_string(line); }

  // The parser's message without its code and place, which the error
  // gives as the input's line.
  static std::string Reason(std::string_view what) {
    if (const std::size_t code = what.find("] "); code != std::string_view::npos) {
      what.remove_prefix(code + 2);
    }
    if (what.starts_with("parse error")) {
      if (const std::size_t place = what.find(": "); place != std::string_view::npos) {
        what.remove_prefix(place + 2);
      }
    }
    return std::string(what);
  }

  bool Value(std::string text) {
    if (at_ != At::kValue) return Refuse(": not an object");
    read_.rows.back().members.emplace_back(std::move(column_), std::move(text));
    at_ = At::kMember;
    return true;
  }

  // Ends the parse with the error, told of the row at hand when there is one.
  bool Refuse(const std::string& what) {
    std::string place = Line(first_line_);
    if (at_ == At::kElement) place = "array index " + std::to_string(read_.rows.size());
    if (at_ == At::kValue) place = read_.rows.back().place;
    read_.error = place + what;
    return false;
  }

  JsonRead& read_;
  Top top_;
  std::string_view text_;
  std::size_t first_line_;
  At at_ = At::kTop;
  std::string column_;
};

void Parse(JsonRead& read, RowTaker::Top top, std::string_view text, std::size_t first_line) {
  RowTaker taker(read, top, text, first_line);
  Json::sax_parse(text.begin(), text.end(), &taker);
}

}  // namespace

JsonRead ReadJsonRows(std::string_view text) {
  JsonRead read;
  const std::size_t first = text.find_first_not_of(kJsonBlanks);
  if (first != std::string_view::npos && text[first] == '[') {
    Parse(read, RowTaker::Top::kArray, text, 1);
    return read;
  }
  std::size_t line = 1;
  for (std::size_t from = 0; from < text.size() && !read.error; ++line) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    const std::string_view content = text.substr(from, end - from);
    if (content.find_first_not_of(kJsonBlanks) != std::string_view::npos) {
      Parse(read, RowTaker::Top::kObject, content, line);
    }
    from = end + 1;
  }
  return read;
}

}  // namespace tev
