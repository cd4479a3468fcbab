/*
 * Types bytes on a pseudo-terminal and raises real signals, then checks what
 * TerminalKeyboard::NextKey returns or throws. A display takes the terminal over first, and the
 * keyboard is built on that display: a resize seen by NextKey leads to a redraw, an ending signal
 * to a ProgramEnd with its errorlevel. Where the process itself stops or exits, the code runs in a
 * child, and the parent reads the modes and the bytes sent from the same pty. The last part
 * measures what waiting for keys costs.
 */
#include "platform/terminal_keyboard.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/terminal_display.h"
#include "support/bench_line.h"
#include "support/pty.h"

namespace tev {
namespace {

using testing::Pty;
using Clock = std::chrono::steady_clock;

// A keyboard on a pseudo-terminal whose display has taken it over.
struct Terminal {
  explicit Terminal(std::string term = "xterm-256color", bool background_reader = true)
      : pty(25, 80, background_reader), display(pty.Terminal(), pty.Terminal(), std::move(term)) {
    display.Show(screen);
  }

  // The keys that arrive within the time.
  std::vector<std::string> KeysWithin(int ms) {
    // Runs for the whole time even after keys have come, so that a key too many is caught as well.
    // An empty string from NextKey means that none came within its 10 ms.
    std::vector<std::string> keys;
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
      std::string key = keyboard.NextKey(10);
      if (!key.empty()) keys.push_back(key);
    }
    return keys;
  }

  Pty pty;
  Screen screen;
  TerminalDisplay display;
  TerminalKeyboard keyboard{display};
};

std::string X(int scan_code) {
  return ExtendedKey(scan_code);
}

int ErrorlevelOfNextKey(TerminalKeyboard& keyboard) {
  try {
    keyboard.NextKey(100);
  } catch (const ProgramEnd& end) {
    return end.errorlevel;
  }
  return -1;
}

TEST(TerminalKeyboard, TypedKeysArriveAsDosKeys) {
  Terminal t;
  // Ctrl+End, a letter, Enter, Ctrl+J, Ctrl+S, Ctrl+Q, Ctrl+V, Ctrl+O, é.
  t.pty.Type(
      "\x1b[1;5F"
      "a\r\n\x13\x11\x16\x0f\xc3\xa9");
  // Enter and Ctrl+J stay apart as 0x0D and 0x0A, and the two UTF-8 bytes of é become the single
  // CP437 byte 0x82.
  EXPECT_EQ(t.KeysWithin(100), (std::vector<std::string>{X(117), "a", "\r", "\n", "\x13", "\x11",
                                                         "\x16", "\x0f", "\x82"}));
}

TEST(TerminalKeyboard, TheTerminalsOwnKeyStringsAreKnown) {
  Terminal t("cons25");  // Ins and F1 as no other terminal sends them
  t.pty.Type("\x1b[L\x1b[M");
  EXPECT_EQ(t.KeysWithin(100), (std::vector<std::string>{X(scan::kIns), X(scan::kF1)}));
}

TEST(TerminalKeyboard, WaitsNoLongerThanAsked) {
  Terminal t;
  auto start = Clock::now();
  EXPECT_EQ(t.keyboard.NextKey(0), "");
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(50));
  start = Clock::now();
  EXPECT_EQ(t.keyboard.NextKey(30), "");
  const auto waited = Clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(30));
  EXPECT_LT(waited, std::chrono::milliseconds(200));
}

TEST(TerminalKeyboard, ALoneEscArrivesAfterTheEscDelay) {
  Terminal t;
  t.pty.Type("\x1b");
  const auto start = Clock::now();
  std::string key;
  // One call may not be enough: while more of a key sequence could follow the Esc, NextKey(10) can
  // come back empty. The limit of one second keeps the loop from hanging if the key never arrives.
  while (key.empty() && Clock::now() - start < std::chrono::seconds(1))
    key = t.keyboard.NextKey(10);
  EXPECT_EQ(key, "\x1b");
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(300));
}

TEST(TerminalKeyboard, EndingSignalsEndTheProgram) {
  // The errorlevel is 128 plus the signal number, as in a shell: SIGINT is 2 and gives 130.
  const std::vector<std::pair<int, int>> cases = {
      {SIGINT, 130}, {SIGQUIT, 131}, {SIGTERM, 143}, {SIGHUP, 129}};
  for (auto [signal_number, errorlevel] : cases) {
    Terminal t;
    std::raise(signal_number);
    EXPECT_EQ(ErrorlevelOfNextKey(t.keyboard), errorlevel) << "signal " << signal_number;
    t.display.Close();
    EXPECT_NE(t.pty.Modes().c_lflag & ECHO, 0u);
  }
}

TEST(TerminalKeyboard, EndOfInputEndsTheProgram) {
  Terminal t;
  t.pty.HangUp();
  // A terminal that hangs up ends the program with the errorlevel of SIGHUP, 128 + 1.
  EXPECT_EQ(ErrorlevelOfNextKey(t.keyboard), 129);
}

TEST(TerminalKeyboardDeathTest, SecondSignalGivesTheTerminalBackAndExits) {
  Pty pty(25, 80, false);
  // The statement runs in a child process. No NextKey call lies between the two signals, so the
  // first has not yet ended the program when the second arrives, and the second has to restore the
  // terminal and exit without the key loop.
  EXPECT_EXIT(
      {
        TerminalDisplay display(pty.Terminal(), pty.Terminal(), "xterm-256color");
        Screen screen;
        display.Show(screen);
        std::raise(SIGINT);
        std::raise(SIGINT);
      },
      ::testing::ExitedWithCode(130), "");
  EXPECT_NE(pty.Modes().c_lflag & ECHO, 0u);
  const std::string sent = pty.ReceivedUntilQuiet();
  EXPECT_TRUE(sent.ends_with("\x1b[?1049l\x1b[23;0;0t")) << sent.substr(sent.size() - 40);
}

// Reading a mapped file that another program cut short.
TEST(TerminalKeyboardDeathTest, AFaultGivesTheTerminalBackAndExits) {
  Pty pty(25, 80, false);
  EXPECT_EXIT(
      {
        TerminalDisplay display(pty.Terminal(), pty.Terminal(), "xterm-256color");
        Screen screen;
        display.Show(screen);
        std::raise(SIGBUS);
      },
      ::testing::ExitedWithCode(128 + SIGBUS), "");
  EXPECT_NE(pty.Modes().c_lflag & ECHO, 0u);
  const std::string sent = pty.ReceivedUntilQuiet();
  EXPECT_TRUE(sent.ends_with("\x1b[?1049l\x1b[23;0;0t")) << sent.substr(sent.size() - 40);
}

TEST(TerminalKeyboard, StopGivesTheTerminalBackAndContinueRedraws) {
  Pty pty(25, 80, false);
  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);  // a job of its own, so that the stop is not ignored
    try {
      TerminalDisplay display(pty.Terminal(), pty.Terminal(), "xterm-256color");
      TerminalKeyboard keyboard(display);
      Screen screen;
      screen.PrintAt(1, 1, "still here");
      display.Show(screen);
      std::raise(SIGTSTP);
      // The raise above returns only once the process is continued. This call does not wait for a
      // key; it gives the keyboard its chance to redraw before the child exits.
      keyboard.NextKey(0);
    } catch (...) {
      // _exit keeps the child from running on into the parent's tests or its exit handlers.
      _exit(1);
    }
    _exit(0);
  }
  int status = 0;
  // WUNTRACED makes waitpid return for a child that has only stopped; without it the parent would
  // wait for an exit that cannot come.
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status));
  EXPECT_NE(pty.Modes().c_lflag & ECHO, 0u);
  const std::string before = pty.ReceivedUntilQuiet();
  EXPECT_TRUE(before.ends_with("\x1b[?1049l\x1b[23;0;0t"));

  kill(child, SIGCONT);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string after = pty.ReceivedUntilQuiet();
  EXPECT_TRUE(after.starts_with("\x1b[?1049h")) << after.substr(0, 20);
  EXPECT_NE(after.find("still here"), std::string::npos);
}

TEST(TerminalKeyboard, ResizeRedrawsAndKeysAreDroppedWhileTooSmall) {
  Terminal t;
  t.pty.Resize(24, 80);
  // Raised by hand, since the kernel sends SIGWINCH only to the foreground process group of the
  // resized terminal. The "a" typed at 24 rows must not turn up later: once the terminal has
  // grown, only "b" arrives.
  std::raise(SIGWINCH);
  t.pty.Type("a");
  EXPECT_EQ(t.KeysWithin(50), std::vector<std::string>{});
  EXPECT_TRUE(t.display.TooSmall());
  EXPECT_NE(t.pty.ReceivedUntilQuiet(50).find("this one is 80 x 24."), std::string::npos);

  t.pty.Resize(25, 80);
  std::raise(SIGWINCH);
  t.pty.Type("b");
  EXPECT_EQ(t.KeysWithin(50), std::vector<std::string>{"b"});
  EXPECT_FALSE(t.display.TooSmall());
}

// The share of a core the loop takes over two seconds.
template <typename Loop>
double ProcessorPercent(Loop loop) {
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  const auto start = Clock::now();
  while (Clock::now() - start < std::chrono::seconds(2)) loop();
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  auto us = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1e6 + static_cast<double>(time.tv_usec);
  };
  // User and system time of the whole process, all threads included: 0.1 s of it in 2 s makes 5
  // percent.
  const double cpu =
      us(after.ru_utime) - us(before.ru_utime) + us(after.ru_stime) - us(before.ru_stime);
  const double wall = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  return 100.0 * cpu / wall;
}

TEST(TerminalKeyboard, AnIdleKeyLoopUsesAlmostNoProcessor) {
  Terminal t("xterm-256color", false);
  const double percent = ProcessorPercent([&] { t.keyboard.NextKey(10); });
  std::cout << "idle key loop: " << percent << "% of a core\n";
  // At 10 ms a call the loop makes about 200 calls in two seconds, so the limit allows some 0.5 ms
  // of processor time for each.
  EXPECT_LT(percent, 5.0);
}

// Not run by default: the idle key loop beside a bare loop of 10 ms polls on
// the same terminal, which is what any wait for keys costs at the least.
//   tev_tests --gtest_also_run_disabled_tests --gtest_filter='*IdleBenchmark*'
TEST(TerminalKeyboardIdleBenchmark, DISABLED_KeyLoopAgainstABarePollLoop) {
  Terminal t("xterm-256color", false);
  const double bare = ProcessorPercent([&] {
    pollfd input{t.pty.Terminal(), POLLIN, 0};
    ::poll(&input, 1, 10);
  });
  double ours = 0;
  const testing::Memory memory =
      testing::MemoryOf([&] { ours = ProcessorPercent([&] { t.keyboard.NextKey(10); }); });
  std::printf("idle key loop: %.2f %% of a core; bare 10 ms poll loop: %.2f %%\n", ours, bare);
  testing::PrintBench({"idle_cpu", "pct", ours, "bare_poll", bare, memory});
}

}  // namespace
}  // namespace tev
