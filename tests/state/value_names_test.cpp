// The names the BBS's tables give the named fields' values: the classes
// unpadded with both their levels, the other names by stored number.
#include "state/value_names.h"

#include <gtest/gtest.h>

namespace tev {
namespace {

TEST(ValueNames, TheTablesAsTheFieldsReadThem) {
  BbsTables tables;
  tables.AccessClasses = {
      {20, "Limited  ", 0, 1}, {100, "Sysop    ", 0, 5}, {20, "Twenty   ", 0, 2}};
  tables.LanguageNames[1] = "Deutsch ";
  tables.ProtocolNames[3] = "Zmodem  ";
  tables.ArchiverNames[2] = "ZIP     ";
  const ValueNames names = ValueNamesOf(tables);
  ASSERT_EQ(names.classes.size(), 3u);
  const std::pair<std::string, std::uint16_t> classes[] = {
      {"Limited", 20}, {"Sysop", 100}, {"Twenty", 20}};
  const std::uint16_t old_levels[] = {1, 5, 2};
  for (std::size_t i = 0; i < names.classes.size(); ++i) {
    EXPECT_EQ(names.classes[i].name, classes[i].first);
    EXPECT_EQ(names.classes[i].level, classes[i].second);
    EXPECT_EQ(names.classes[i].oldLevel, old_levels[i]);
  }
  ASSERT_EQ(names.languages.size(), tables.LanguageNames.size());
  EXPECT_EQ(names.languages[1], "Deutsch ");
  ASSERT_EQ(names.protocols.size(), tables.ProtocolNames.size());
  EXPECT_EQ(names.protocols[3], "Zmodem  ");
  EXPECT_EQ(names.protocols[249], tables.ProtocolNames[249]);  // a built-in protocol
  ASSERT_EQ(names.archivers.size(), tables.ArchiverNames.size());
  EXPECT_EQ(names.archivers[0], tables.ArchiverNames[0]);
  EXPECT_EQ(names.archivers[2], "ZIP     ");
}

}  // namespace
}  // namespace tev
