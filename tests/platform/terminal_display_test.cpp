/*
 * Drives the display against a pseudo-terminal and reads the result back through a terminal
 * emulator, so the tests judge what a user would see and not particular escape sequences. A test
 * draws on a Screen, shows it, and the bytes sent are fed to the emulator, whose cells, cursor and
 * bells are then compared. The emulator knows just what it has been fed, so output caused by a
 * redraw or a close must be taken as well before it is looked at. Sizes, terminal types and
 * terminal settings are varied to cover centring, missing colours, and taking and giving back the
 * terminal.
 */
#include "platform/terminal_display.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/failure.h"
#include "support/pty.h"
#include "support/terminal_emulator.h"

namespace tev {
namespace {

using testing::EmulatedCell;
using testing::Pty;
using testing::TerminalEmulator;

// A display on a pseudo-terminal, and an emulator fed with all it sends.
struct Terminal {
  explicit Terminal(std::string term = "xterm-256color", int rows = 25, int columns = 80)
      : pty(rows, columns),
        display(pty.Terminal(), pty.Terminal(), std::move(term)),
        emulator(rows, columns) {}

  // Shows the screen and returns the bytes it took.
  std::string Show(Screen& screen) {
    display.Show(screen);
    return Take();
  }
  // The display's byte count tells the pseudo-terminal how much to wait for, so a check never runs
  // on half a picture. The result holds what arrived since the last take, which lets a test
  // measure a single show. Call it after Redraw or Close, which send bytes without going through
  // Show.
  std::string Take() {
    std::string sent = pty.Received(display.BytesWritten());
    emulator.Feed(sent);
    return sent;
  }

  // Comes first because the display is built on its descriptors and must be gone before they are.
  Pty pty;
  TerminalDisplay display;
  TerminalEmulator emulator;
};

// The text may be several bytes long, so positions in an emulator row, which is UTF-8, are byte
// offsets and not columns.
std::string Glyph(std::uint8_t byte) {
  std::string text;
  AppendUtf8(text, Cp437Glyph(byte));
  return text;
}

// Prints 25 x 80 = 2000 characters from the top left corner, relying on the wrap at column 80 to
// reach the last cell.
void Fill(Screen& screen, std::uint8_t byte) {
  screen.MoveTo(1, 1);
  screen.Print(std::string(kScreenRows * kScreenColumns, static_cast<char>(byte)));
}

TEST(TerminalDisplay, SendsNothingBeforeTheFirstShow) {
  Pty pty;
  const termios before = pty.Modes();
  std::uint64_t written = 0;
  {
    TerminalDisplay display(pty.Terminal(), pty.Terminal(), "xterm-256color");
    display.Close();
    EXPECT_FALSE(display.Active());
    // Copied out because the display ends with this block; the checks after it thus cover its
    // destructor too.
    written = display.BytesWritten();
  }
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(pty.ReceivedUntilQuiet(50), "");
  EXPECT_EQ(pty.Modes().c_lflag, before.c_lflag);
}

TEST(TerminalDisplay, EveryByteIsDrawnAsItsGlyphAndNeverAsAControl) {
  Terminal t;
  Screen screen;
  std::string all_sent;
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    Fill(screen, byte);
    all_sent += t.Show(screen);
    const std::string expected = [&] {
      std::string row;
      for (int c = 0; c < kScreenColumns; ++c) row += Glyph(byte);
      return row;
    }();
    for (int row = 1; row <= kScreenRows; ++row) {
      ASSERT_EQ(t.emulator.Row(row), expected) << "byte " << b << ", row " << row;
    }
  }
  for (char c : all_sent) {
    // Plain char may be signed, and then the bytes of a glyph would compare as negative numbers.
    const auto b = static_cast<unsigned char>(c);
    // ESC has to be let through, as it begins the display's own sequences. Bells are not in this
    // list either; the emulator counts those below.
    const bool control = (b >= 0x01 && b <= 0x06) || (b >= 0x0E && b <= 0x1A) ||
                         (b >= 0x1C && b <= 0x1F) || b == 0x7F;
    ASSERT_FALSE(control) << "control byte " << static_cast<int>(b) << " sent";
  }
  EXPECT_EQ(t.emulator.StrayControls(), "");
  EXPECT_EQ(t.emulator.Bells(), 0);
}

TEST(TerminalDisplay, ControlBytesShowTheirDosGlyphs) {
  Terminal t;
  Screen screen;
  screen.PrintAt(1, 1, "\x01\x1b\x7f\xb0\xda\xf9\x07\x0a\x0d");
  t.Show(screen);
  // Nine glyphs of three UTF-8 bytes each make the 27 bytes.
  EXPECT_EQ(t.emulator.Row(1).substr(0, 27), "☺←⌂░┌∙•◙♪");
}

// DOS and ANSI number the colours with the red and blue bits swapped: DOS 1 is ANSI 4, DOS 3 is
// ANSI 6. The bright bit, worth 8, stays where it is, so DOS 9 becomes 12.
struct ColourCase {
  int dos;
  int ansi;
};

// DOS colours 0-15 in their order, as ANSI colour numbers.
const std::vector<ColourCase> kColours = {
    {0, 0}, {1, 4},  {2, 2},   {3, 6},   {4, 1},  {5, 5},   {6, 3},   {7, 7},
    {8, 8}, {9, 12}, {10, 10}, {11, 14}, {12, 9}, {13, 13}, {14, 11}, {15, 15},
};

TEST(TerminalDisplay, DosColoursBecomeTheirAnsiColours) {
  Terminal t;
  Screen screen;
  for (const ColourCase& c : kColours) {
    // The first eight colours walk through the eight backgrounds in reverse; 7 - n never equals n,
    // so no letter stands on its own colour.
    screen.SetColours(c.dos, c.dos < 8 ? 7 - c.dos : 0);
    screen.PrintAt(1, c.dos + 1, "x");
  }
  t.Show(screen);
  for (const ColourCase& c : kColours) {
    const EmulatedCell& cell = t.emulator.At(1, c.dos + 1);
    EXPECT_EQ(cell.foreground, c.ansi) << "DOS foreground " << c.dos;
    // With enough colours a bright one is sent by its own number, so bold is not needed.
    EXPECT_FALSE(cell.bold) << "DOS foreground " << c.dos;
    if (c.dos < 8) {
      // Indexing by a DOS number works because the table is in DOS order.
      EXPECT_EQ(cell.background, kColours[7 - c.dos].ansi) << "DOS background " << 7 - c.dos;
    }
  }
}

TEST(TerminalDisplay, BrightColoursAreBoldOnEightColourTerminals) {
  Terminal t("xterm");
  Screen screen;
  for (const ColourCase& c : kColours) {
    screen.SetColours(c.dos, 1);
    screen.PrintAt(2, c.dos + 1, "x");
  }
  t.Show(screen);
  for (const ColourCase& c : kColours) {
    const EmulatedCell& cell = t.emulator.At(2, c.dos + 1);
    // Eight colours leave numbers 0-7: DOS 9 is ANSI 12, sent as 4 with bold. DOS background 1 is
    // likewise 4.
    EXPECT_EQ(cell.foreground, c.ansi % 8) << "DOS foreground " << c.dos;
    EXPECT_EQ(cell.bold, c.dos >= 8) << "DOS foreground " << c.dos;
    EXPECT_EQ(cell.background, 4) << "DOS foreground " << c.dos;
  }
}

// Without colours a list's cursor (white on red in the colour schemes,
// black on light grey in Mono) would be bold like the hot keys beside it:
// the selection's background shows in reverse video instead.
TEST(TerminalDisplay, WithoutColoursTheSelectionBackgroundIsReverseVideo) {
  struct Piece {
    int foreground, background;
    bool bold, reverse;  // in the scheme whose selection background is red
  };
  // Bold follows a foreground of 8 or more, reverse follows the background alone. The last two
  // cells switch reverse on and off again, so an attribute left over from the cell before would
  // show.
  const Piece pieces[] = {
      {15, 4, true, true},   // the cursor row of a pick list
      {11, 7, true, false},  // a hot key on a plain row
      {1, 7, false, false},  // the rest of a plain row
      {0, 7, false, false},  // black on light grey
      {14, 1, true, false},  // a value on the record screen
      {7, 4, false, true},   // red again after the others
      {7, 0, false, false},  // plain text after the reversed cell
  };
  Screen screen;
  for (std::size_t i = 0; i < std::size(pieces); ++i) {
    screen.SetColours(pieces[i].foreground, pieces[i].background);
    screen.PrintAt(3, static_cast<int>(i) + 1, "x");
  }
  Terminal t("vt100");
  t.display.SetSelectionBackground(4);
  t.Show(screen);
  for (std::size_t i = 0; i < std::size(pieces); ++i) {
    const EmulatedCell& cell = t.emulator.At(3, static_cast<int>(i) + 1);
    EXPECT_EQ(cell.reverse, pieces[i].reverse) << "cell " << i;
    EXPECT_EQ(cell.bold, pieces[i].bold) << "cell " << i;
    EXPECT_EQ(cell.foreground, -1) << "no colours are sent, cell " << i;
  }

  // Mono: the selection stands on light grey.
  t.display.SetSelectionBackground(7);
  // Nothing on the screen has changed, so this show must redraw because of the new selection
  // background: cells 1 to 3 turn to reverse, cells 0 and 5 turn back.
  t.Show(screen);
  for (std::size_t i = 0; i < std::size(pieces); ++i) {
    EXPECT_EQ(t.emulator.At(3, static_cast<int>(i) + 1).reverse, pieces[i].background == 7)
        << "cell " << i;
  }

  // A terminal with colours shows them.
  Terminal coloured("xterm");
  coloured.display.SetSelectionBackground(4);
  coloured.Show(screen);
  EXPECT_FALSE(coloured.emulator.At(3, 1).reverse);
  EXPECT_EQ(coloured.emulator.At(3, 1).background, 1);
}

TEST(TerminalDisplay, SendsOnlyTheCellsThatChanged) {
  Terminal t;
  Screen screen;
  screen.SetColours(15, 1);
  Fill(screen, 0xB1);
  screen.SetColours(14, 4);
  screen.PrintAt(3, 5, "Record 1 of 100");
  const std::size_t full = t.Show(screen).size();
  // The shade 0xB1 takes three bytes in UTF-8, so a full picture is well above two bytes a cell.
  EXPECT_GT(full, 2u * kScreenRows * kScreenColumns);

  screen.MarkClean();
  EXPECT_EQ(t.Show(screen).size(), 0u);

  // "Record " is seven characters from column 5, which puts the number in column 12.
  screen.PrintAt(3, 12, "2");
  const std::string one = t.Show(screen);
  // Room for a cursor move, the colours and one digit, but not for the row to be sent again.
  EXPECT_LT(one.size(), 20u) << one;
  // The text starts at byte 12, after four shade glyphs of three bytes each.
  EXPECT_EQ(t.emulator.Row(3).substr(12, 15), "Record 2 of 100");
  EXPECT_EQ(t.emulator.At(3, 12).foreground, 11);
  EXPECT_EQ(t.emulator.At(3, 12).background, 1);
}

TEST(TerminalDisplay, CursorGoesToItsPlaceInItsShape) {
  Terminal t;
  Screen screen;
  screen.MoveTo(5, 10);
  screen.SetCursorShape(CursorShape::kOverwrite);
  t.Show(screen);
  EXPECT_TRUE(t.emulator.CursorVisible());
  EXPECT_EQ(t.emulator.CursorRow(), 5);
  EXPECT_EQ(t.emulator.CursorColumn(), 10);
  EXPECT_EQ(t.emulator.CursorStyle(), 3);  // underline

  screen.SetCursorShape(CursorShape::kInsert);
  screen.MoveTo(25, 80);
  t.Show(screen);
  EXPECT_TRUE(t.emulator.CursorVisible());
  EXPECT_EQ(t.emulator.CursorRow(), 25);
  EXPECT_EQ(t.emulator.CursorColumn(), 80);
  EXPECT_EQ(t.emulator.CursorStyle(), 1);  // block

  screen.SetCursorShape(CursorShape::kHidden);
  t.Show(screen);
  EXPECT_FALSE(t.emulator.CursorVisible());
}

// Bells add up until a show sends them and are then used up, so showing the same screen again
// stays silent.
TEST(TerminalDisplay, RingsEachBellOnce) {
  Terminal t;
  Screen screen;
  screen.Bell();
  screen.Bell();
  t.Show(screen);
  EXPECT_EQ(t.emulator.Bells(), 2);
  t.Show(screen);
  EXPECT_EQ(t.emulator.Bells(), 2);
}

TEST(TerminalDisplay, TooSmallATerminalShowsANoteUntilItGrows) {
  Terminal t("xterm-256color", 20, 60);
  Screen screen;
  screen.PrintAt(1, 1, "Name");
  t.Show(screen);
  EXPECT_TRUE(t.display.TooSmall());
  // Centred on rows 10 and 11 of 20, each line on its own.
  EXPECT_EQ(t.emulator.Row(10), std::string(9, ' ') + "TEV needs a terminal of at least 80 x 25;" +
                                    std::string(10, ' '));
  EXPECT_EQ(t.emulator.Row(11),
            std::string(20, ' ') + "this one is 60 x 20." + std::string(20, ' '));
  EXPECT_EQ(t.emulator.Row(12), std::string(60, ' '));
  EXPECT_FALSE(t.emulator.CursorVisible());
  // Printed while the note covers the screen, this text is not lost: it appears once the terminal
  // has grown.
  screen.PrintAt(2, 1, "more");
  EXPECT_EQ(t.Show(screen), "");  // the note stays as it is

  // The terminal must have its new size before Redraw, which fits the picture to it, and the
  // emulator needs the same size to place the bytes correctly.
  t.pty.Resize(30, 100);
  t.emulator.Resize(30, 100);
  t.display.Redraw();
  t.Take();
  EXPECT_FALSE(t.display.TooSmall());
  // The screen in the middle of 100 x 30: from row 3, column 11.
  EXPECT_EQ(t.emulator.Row(3).substr(10, 4), "Name");
  EXPECT_EQ(t.emulator.Row(4).substr(10, 4), "more");
  EXPECT_EQ(t.emulator.Row(10), std::string(100, ' '));
}

// The note breaks between its two phrases where it has no room for both,
// and within a phrase only where one line cannot hold it; a size is never
// broken.
TEST(TerminalDisplay, TheSizeNoteBreaksBetweenPhrases) {
  // The phrases have 41 and 20 characters, 62 with a space between them: they share a line at 79
  // columns and part at 60. At width 20 "TEV needs a terminal" just fits. The case of 80 x 24 is
  // too small by its height alone.
  const struct {
    int columns, rows;
    std::vector<std::string> lines;
  } cases[] = {
      {79, 25, {"TEV needs a terminal of at least 80 x 25; this one is 79 x 25."}},
      {80, 24, {"TEV needs a terminal of at least 80 x 25; this one is 80 x 24."}},
      {60, 20, {"TEV needs a terminal of at least 80 x 25;", "this one is 60 x 20."}},
      {30, 10, {"TEV needs a terminal of at", "least 80 x 25;", "this one is 30 x 10."}},
      {20, 8, {"TEV needs a terminal", "of at least 80 x 25;", "this one is 20 x 8."}},
      {10, 8, {"TEV needs", "a terminal", "of at", "least", "80 x 25;", "this one", "is 10 x 8."}},
  };
  for (const auto& c : cases) {
    Terminal t("xterm-256color", c.rows, c.columns);
    Screen screen;
    t.Show(screen);
    std::vector<std::string> lines;
    for (int row = 1; row <= c.rows; ++row) {
      const std::string text = t.emulator.Row(row);
      // Blanks around the note and blank rows are dropped, so this test is about the breaks and
      // not the centring.
      const std::size_t first = text.find_first_not_of(' ');
      if (first != std::string::npos) {
        lines.push_back(text.substr(first, text.find_last_not_of(' ') - first + 1));
      }
    }
    EXPECT_EQ(lines, c.lines) << c.columns << " x " << c.rows;
  }
}

// A terminal larger than the screen shows it in its middle, the cursor in
// its place on it, and the cells around it blank.
TEST(TerminalDisplay, ALargerTerminalShowsTheScreenInItsMiddle) {
  Terminal t("xterm-256color", 40, 101);
  Screen screen;
  screen.SetColours(15, 1);
  Fill(screen, 0xB1);
  screen.MoveTo(25, 80);
  screen.SetCursorShape(CursorShape::kOverwrite);
  t.Show(screen);
  // The halves are rounded down, so the odd row and column go below and to the right: 7 rows above
  // and 8 below, 10 columns before and 11 after.
  const int top = 7, left = 10;  // (40 - 25) / 2 and (101 - 80) / 2 rows and columns above
  for (int row = 1; row <= 40; ++row) {
    const bool screen_row = row > top && row <= top + kScreenRows;
    std::string expected = std::string(101, ' ');
    if (screen_row) {
      expected = std::string(left, ' ');
      for (int c = 0; c < kScreenColumns; ++c) expected += Glyph(0xB1);
      expected += std::string(101 - left - kScreenColumns, ' ');
    }
    ASSERT_EQ(t.emulator.Row(row), expected) << "row " << row;
  }
  EXPECT_EQ(t.emulator.At(top + 1, left + 1).background, 4);
  // -1 is the terminal's own background: the border does not take the blue of the screen.
  EXPECT_EQ(t.emulator.At(top + 1, left).background, -1);
  EXPECT_EQ(t.emulator.CursorRow(), top + kScreenRows);
  EXPECT_EQ(t.emulator.CursorColumn(), left + kScreenColumns);

  screen.PrintAt(1, 80, "x");
  t.Show(screen);
  // Ten one-byte blanks and 79 glyphs of three bytes come before the screen's last column.
  EXPECT_EQ(t.emulator.Row(top + 1).substr(left + 79 * 3, 1), "x");
  // The first cell to the right of the screen; text in column 80 must not spill into the border.
  EXPECT_EQ(t.emulator.At(top + 1, left + 81).glyph, U' ');
}

TEST(TerminalDisplay, CloseGivesTheTerminalBackAndShowTakesItAgain) {
  Terminal t;
  const termios user = t.pty.Modes();
  Screen screen;
  t.Show(screen);
  EXPECT_TRUE(t.emulator.AlternateScreen());
  const termios program = t.pty.Modes();
  // Without echo and line mode, keys arrive one by one and unseen. With ICRNL off Enter stays a
  // CR, and with IXON off Ctrl+S and Ctrl+Q reach the program as keys. ISIG stays on, so Ctrl+C
  // still raises its signal.
  EXPECT_EQ(program.c_lflag & (ECHO | ICANON | IEXTEN), 0u);
  EXPECT_EQ(program.c_iflag & (ICRNL | IXON), 0u);
  EXPECT_NE(program.c_lflag & ISIG, 0u);

  t.display.Close();
  t.Take();
  EXPECT_FALSE(t.emulator.AlternateScreen());
  EXPECT_TRUE(t.emulator.CursorVisible());
  EXPECT_EQ(t.emulator.CursorStyle(), 2);  // the terminal's own style again
  EXPECT_EQ(t.pty.Modes().c_lflag, user.c_lflag);
  EXPECT_EQ(t.pty.Modes().c_iflag, user.c_iflag);

  screen.PrintAt(1, 1, "again");
  // A closed display is not finished: the next show takes the terminal over again and draws the
  // whole screen.
  t.Show(screen);
  EXPECT_TRUE(t.emulator.AlternateScreen());
  EXPECT_EQ(t.emulator.Row(1).substr(0, 5), "again");
}

TEST(TerminalDisplay, FailsOnATerminalItCannotDrive) {
  Pty pty;
  Screen screen;
  // Building the display does not check the terminal type; the failure comes with the first show,
  // which is why only that stands in the try block.
  TerminalDisplay unknown(pty.Terminal(), pty.Terminal(), "no-such-terminal");
  try {
    unknown.Show(screen);
    ADD_FAILURE() << "an unknown terminal type was driven";
  } catch (const FailureExit& e) {
    EXPECT_EQ(e.failure, Failure::kTerminal);
  }

  // This opens without trouble but is no terminal, so a known terminal type does not help.
  const int no_terminal = open("/dev/null", O_RDWR);
  TerminalDisplay null_device(no_terminal, no_terminal, "xterm-256color");
  try {
    null_device.Show(screen);
    ADD_FAILURE() << "a file was driven as a terminal";
  } catch (const FailureExit& e) {
    EXPECT_EQ(e.failure, Failure::kTerminal);
  }
  // A show that failed must not leave the display believing it holds the terminal.
  EXPECT_FALSE(null_device.Active());
  close(no_terminal);
}

}  // namespace
}  // namespace tev
