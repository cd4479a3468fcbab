/*
 * Loads compression configurations into BbsTables and compares the archiver names that come out.
 * LoadText writes a text to a scratch folder, loads it under an operating-system tag and returns
 * the names through Archivers; the real file goes through the same loader with each build's tag.
 * Expected names are upper case and eight characters wide, cut or filled with blanks. Slot 0 holds
 * "None", so an archiver's number is its index in the table.
 */
#include "startup/archivers.h"

#include <gtest/gtest.h>

#include "platform/failure.h"
#include "support/real_bbs.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

// Names 1 to ArchiverCount.
std::vector<std::string> Archivers(const BbsTables& tables) {
  // Skips slot 0. With ArchiverCount 0 both ends meet and the list is empty, as the "no archivers"
  // case expects.
  return {tables.ArchiverNames.begin() + 1,
          tables.ArchiverNames.begin() + 1 + tables.ArchiverCount};
}

std::vector<std::string> LoadText(const std::string& text, std::string_view tag = "DOS") {
  testing::ScratchFolder folder;
  folder.Write("COMPRESS.CFG", text);
  BbsTables tables;
  LoadArchivers(folder.files, "COMPRESS.CFG", tag, tables);
  EXPECT_EQ(tables.ArchiverNames[0], "None    ");
  return Archivers(tables);
}

// The sample file tags some archivers DOS; the Linux build skips them, so a
// user's archiver number means another archiver to each build (README of
// the real trees: the Linux build offers 1 ARJ, 2 LHarc, 3 LH113, 4 ZIP,
// 5 ARC).
TEST(Archivers, ReadsTheRealBbsFileAsEachBuildDoes) {
  testing::ScratchFolder folder;
  testing::CopyRealFiles(testing::kRealBbs, folder);
  const struct Case {
    const char* tag;
    std::vector<std::string> archivers;
  } cases[] = {
      {"DOS", {"ARJ     ", "ZOO     ", "LHARC   ", "LH113   ", "ZIP     ", "PAK     ", "ARC     "}},
      {"UNIX", {"ARJ     ", "LHARC   ", "LH113   ", "ZIP     ", "ARC     "}},
  };
  // Each tag gets fresh tables, so no name or count of the DOS load is left for the UNIX one.
  for (const Case& c : cases) {
    BbsTables tables;
    LoadArchivers(folder.files, "compress.cfg", c.tag, tables);
    EXPECT_EQ(Archivers(tables), c.archivers) << c.tag;
  }
}

TEST(Archivers, HeadingLinesGiveTheNamesLastDefinedFirst) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> archivers;
  };
  const Case cases[] = {
      {"blocks with their end lines",
       "Archiver ZIP\r\n  Add pkzip %a %f\r\nEnd Archiver\r\n"
       "Archiver ARJ\r\nEnd Archiver\r\nArchiver LHA\r\nEnd Archiver\r\n",
       {"LHA     ", "ARJ     ", "ZIP     "}},
      {"operating-system tags",
       "OS2 Archiver RAR\nDOS Archiver RAR\nDOS End Archiver\nUNIX Archiver ZOO\n",
       {"RAR     "}},
      {"comment lines",
       "; Archiver ZIP\n% Archiver ARJ\n   ;Archiver SQZ\nArchiver LHA\n",
       {"LHA     "}},
      {"long name cut", "Archiver SevenZipArchiver\n", {"SEVENZIP"}},
      {"case and indentation", "   archiver   zoo\n\tArchiver HYP\n", {"HYP     ", "ZOO     "}},
      {"keyword alone", "Archiver\n", {"        "}},
      {"no archivers", "Extension ZIP\n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadText(c.text), c.archivers) << c.name;
}

TEST(Archivers, TheLinuxBuildTakesUntaggedAndUnixLines) {
  EXPECT_EQ(LoadText("Archiver ZIP\nDOS Archiver PAK\nOS2 Archiver RAR\nNT Archiver CAB\n"
                     "UNIX Archiver ZOO\nUNIX End Archiver\n",
                     "UNIX"),
            (std::vector<std::string>{"ZOO     ", "ZIP     "}));
}

// Of 300 headings the first 255 in the file are kept and the rest dropped. As the last one kept
// gets number 1, the list runs from A255 down to A1.
TEST(Archivers, TableHoldsAtMost255) {
  std::string text;
  for (int i = 1; i <= 300; ++i) text += "Archiver A" + std::to_string(i) + "\n";
  std::vector<std::string> names = LoadText(text);
  ASSERT_EQ(names.size(), 255u);
  EXPECT_EQ(names.front(), "A255    ");
  EXPECT_EQ(names.back(), "A1      ");
}

TEST(Archivers, MissingFileEndsThroughTheFailureExit) {
  testing::ScratchFolder folder;
  BbsTables tables;
  try {
    LoadArchivers(folder.files, "COMPRESS.CFG", "DOS", tables);
    // Reached only when the load returns normally; without this line a loader that ignored the
    // missing file would pass.
    ADD_FAILURE() << "no failure exit";
  } catch (const FailureExit& exit) {
    EXPECT_EQ(exit.failure, Failure::kCompressionConfigRead);
  }
}

}  // namespace
}  // namespace tev
