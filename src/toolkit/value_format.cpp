#include "toolkit/value_format.h"

#include <algorithm>

namespace tev {

std::string FieldToText(std::string_view field) {
  std::string text(field);
  auto nul = text.find('\0');
  if (nul != std::string::npos) {
    for (std::size_t i = nul; i < text.size(); ++i) text[i] = ' ';
  }
  return text;
}

std::string TextToField(std::string_view text, std::size_t width) {
  std::string_view trimmed = text.substr(0, text.find_last_not_of(' ') + 1);
  std::string field;
  auto nul = trimmed.find('\0');
  if (nul != std::string_view::npos) {
    field = std::string(text.substr(0, nul));
    field.resize(std::max(width, field.size()), ' ');
  } else {
    field = std::string(text);
    if (field.size() < width) field.resize(width, '\0');
  }
  field.resize(width);
  return field;
}

}  // namespace tev
