// The man page in doc/: it names every option and switch that --help lists
// and every command with its options, and groff renders it without a
// warning.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

#include "cli/command_table.h"
#include "startup/options.h"
#include "support/bytes.h"

namespace tev {
namespace {

const std::string kManPage = std::string(TEV_SOURCE_DIR) + "/doc/tev.1";

// A word of plain text as roff writes it: minus signs escaped.
std::string Roff(const std::string& word) {
  std::string text;
  for (char c : word) text += c == '-' ? std::string("\\-") : std::string(1, c);
  return text;
}

TEST(ManPage, NamesEveryOptionAndSwitchOfTheHelp) {
  const std::string page = testing::FileBytes(kManPage);
  ASSERT_FALSE(page.empty());
  const std::regex word(R"((--?[a-z][a-z-]*|/[a-z?]))");
  int names = 0;
  for (const std::string& line : HelpLines()) {
    // The rows of options, with their switches in the second column.
    if (!line.starts_with("  -") && !line.starts_with("      --")) continue;
    const std::string columns = line.substr(0, 39);
    for (std::sregex_iterator it(columns.begin(), columns.end(), word), end; it != end; ++it) {
      ++names;
      EXPECT_NE(page.find(Roff(it->str())), std::string::npos) << it->str();
    }
  }
  EXPECT_GE(names, 20);
}

// Each command's entry in COMMANDS names it and every option of its row.
TEST(ManPage, NamesEveryCommandAndItsOptions) {
  const std::string page = testing::FileBytes(kManPage);
  const std::size_t from = page.find(".SH COMMANDS\n");
  ASSERT_NE(from, std::string::npos);
  const std::string section = page.substr(from, page.find("\n.SH ", from + 1) - from);
  for (const CommandRow* row : Commands()) {
    const std::string entry = "\n.TP\n\\fB" + std::string(row->word) + "\\fR";
    const std::size_t at = section.find(entry);
    ASSERT_NE(at, std::string::npos) << row->word;
    const std::string synopsis = section.substr(at, section.find('\n', at + entry.size()) - at);
    for (const CommandOption& option : row->options) {
      EXPECT_NE(synopsis.find("\\fB" + Roff("--" + std::string(option.name)) + "\\fR"),
                std::string::npos)
          << row->word << " --" << option.name;
      if (option.letter != 0) {
        EXPECT_NE(synopsis.find("\\fB" + Roff(std::string("-") + option.letter) + "\\fR"),
                  std::string::npos)
            << row->word << " -" << option.letter;
      }
    }
  }
}

// On a UTF-8 terminal and under the C locale, where man renders for plain
// ASCII: a character that device lacks would come out as a warning and an
// empty place.
TEST(ManPage, RendersWithoutWarnings) {
  if (std::system("command -v groff >/dev/null 2>&1") != 0) GTEST_SKIP() << "groff is missing";
  for (const char* device : {"utf8", "ascii"}) {
    const std::string command = std::string("groff -man -T") + device + " -ww -z " + kManPage;
    FILE* groff = ::popen((command + " 2>&1").c_str(), "r");
    ASSERT_NE(groff, nullptr);
    std::string warnings;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, groff)) warnings += buffer;
    EXPECT_EQ(::pclose(groff), 0) << device;
    EXPECT_EQ(warnings, "") << device;
  }
}

}  // namespace
}  // namespace tev
