#include "userfile/taken_names.h"

#include <gtest/gtest.h>

#include <string>

namespace tev {
namespace {

// Names as stored: NUL-padded, a blank or two behind, in any case.
std::string Stored(std::string text, std::size_t width = 36) {
  text.resize(width, '\0');
  return text;
}

TEST(TakenNames, ANameIsTakenByAnotherUsersNameOrAliasCaseIgnored) {
  TakenNames taken;
  taken.Add(0, Stored("Ada Sysop"), Stored("Countess", 21));
  taken.Add(1, Stored("Mary Ann Evans  "), Stored("George Eliot", 21));
  taken.Add(2, Stored("Prince"), Stored("", 21));
  const struct {
    std::string text;
    std::int32_t self;
    std::optional<std::int32_t> holder;
    bool by_alias;
  } cases[] = {
      {"ada sysop", 3, 0, false},
      {"GEORGE ELIOT", 3, 1, true},
      {"Mary Ann Evans", 3, 1, false},  // the stored blanks do not count
      {"Mary Ann Evan", 3, std::nullopt, false},
      {"George Eliot", 1, std::nullopt, false},  // a user's own alias is no other user's
      {"", 3, std::nullopt, false},              // no name, and no alias, is nobody's
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<NameHolder> holder = taken.HolderOtherThan(c.text, c.self);
    ASSERT_EQ(holder.has_value(), c.holder.has_value());
    if (!holder) continue;
    EXPECT_EQ(holder->record, *c.holder);
    EXPECT_EQ(holder->byAlias, c.by_alias);
  }
  EXPECT_EQ(taken.HolderOtherThan("countess", 5)->name, "Ada Sysop");
}

}  // namespace
}  // namespace tev
