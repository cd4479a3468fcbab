// A password read at a pseudo-terminal: nothing typed comes back but the
// prompt and a line end, the line editing keys work, and the terminal has
// its settings back however the reading ended.
#include "platform/hidden_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <future>
#include <string>

#include "support/pty.h"

namespace tev {
namespace {

using testing::Pty;

bool SameModes(const termios& a, const termios& b) {
  return a.c_lflag == b.c_lflag && a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag &&
         a.c_cc[VMIN] == b.c_cc[VMIN];
}

TEST(HiddenLine, TheLineTypedIsReadWithoutItsEchoAndTheSettingsComeBack) {
  const struct {
    const char* why;
    std::string typed;
    HiddenLineEnd end;
    std::string text;
  } cases[] = {
      {"a line", "s3cret\r", HiddenLineEnd::kLine, "s3cret"},
      {"a line ended by LF", "s3cret\n", HiddenLineEnd::kLine, "s3cret"},
      {"Backspace takes the last character, a UTF-8 one whole", "K\xC3\xB6nx\x7F\x7F\x7Fnig\r",
       HiddenLineEnd::kLine, "Knig"},
      {"Ctrl+U starts the line again", "wrong\x15right\r", HiddenLineEnd::kLine, "right"},
      {"UTF-8 as typed", "K\xC3\xB6nig\r", HiddenLineEnd::kLine, "K\xC3\xB6nig"},
      {"Ctrl+C", "abc\x03", HiddenLineEnd::kInterrupted, ""},
      {"Ctrl+D on an empty line", "\x04", HiddenLineEnd::kEnded, ""},
      {"an empty line", "\r", HiddenLineEnd::kLine, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Pty pty;
    const termios before = pty.Modes();
    auto read = std::async(std::launch::async,
                           [&] { return ReadHiddenLine(pty.Terminal(), "Password: "); });
    EXPECT_EQ(pty.Received(10), "Password: ");
    pty.Type(c.typed);
    const HiddenLine line = read.get();
    EXPECT_EQ(line.end, c.end);
    EXPECT_EQ(line.text, c.text);
    EXPECT_EQ(pty.ReceivedUntilQuiet(), "\r\n") << "nothing typed is echoed";
    EXPECT_TRUE(SameModes(pty.Modes(), before));
  }
}

TEST(HiddenLine, ADescriptorThatIsNoTerminalReadsNothing) {
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  EXPECT_EQ(ReadHiddenLine(pipe_ends[0], "Password: ").end, HiddenLineEnd::kNoTerminal);
  ::close(pipe_ends[0]);
  ::close(pipe_ends[1]);
}

// A line given on a pipe: up to its line end and no further, so that a
// second read finds the next line.
TEST(InputLine, OneLineOfAPipeAtATime) {
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  const std::string given = "first\r\n\nlast";
  ASSERT_EQ(::write(pipe_ends[1], given.data(), given.size()), static_cast<ssize_t>(given.size()));
  ::close(pipe_ends[1]);
  EXPECT_EQ(ReadInputLine(pipe_ends[0]), "first");
  EXPECT_EQ(ReadInputLine(pipe_ends[0]), "");
  EXPECT_EQ(ReadInputLine(pipe_ends[0]), "last") << "a last line without its line end";
  EXPECT_EQ(ReadInputLine(pipe_ends[0]), std::nullopt);
  ::close(pipe_ends[0]);
}

}  // namespace
}  // namespace tev
