// The filter language of --where: the input is the expression. A filter
// is evaluated on a record of each layout, the first of them zero and the
// second the input's bytes; an error must point inside the expression or
// just past its end, and its text must be the three lines with the caret.
#include "userfile/user_filter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "platform/clock.h"
#include "userfile/filter_tokens.h"

using namespace tev;

namespace {

void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view expression(reinterpret_cast<const char*>(data), size);
  ValueNames names;
  names.classes = {{"Twit", 0, 0}, {"Normal", 20, 2}, {"Sysop", 100, 10}};
  names.languages = {"English"};
  FieldContext context;
  context.names = &names;
  context.today = DayNumber(2027, 1, 2);
  context.description = [](RecordView) { return std::string("a described user"); };

  const auto parsed = ParseFilter(expression, context);
  if (const FilterError* error = std::get_if<FilterError>(&parsed)) {
    Check(!error->message.empty(), "an error without a message");
    Check(error->column >= 1 && error->column <= FilterColumn(expression, size),
          "an error's column outside the expression");
    const std::string text = FilterErrorText(expression, *error);
    Check(std::count(text.begin(), text.end(), '\n') == 3 && text.back() == '\n' &&
              text.ends_with(std::string(error->column - 1, ' ') + "^\n"),
          "an error text of a wrong form");
    return 0;
  }
  const UserFilter& filter = std::get<UserFilter>(parsed);
  UserRecord zero(kDosLayout);
  filter.Matches(zero.view(), context);
  UserRecord bytes(kLinuxLayout);
  std::copy_n(data, std::min(size, bytes.image().size()), bytes.image().begin());
  filter.Matches(bytes.view(), context);
  return 0;
}
