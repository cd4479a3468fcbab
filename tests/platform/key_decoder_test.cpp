/*
 * Feeds raw terminal bytes to a KeyDecoder and checks the DOS keys that come out. Feed adds bytes
 * with their arrival time, and Next returns one key at a time, or an empty string while nothing is
 * ready. Table tests use KeysOf, which looks long after the bytes arrived; later tests choose the
 * times themselves, because an Esc may be a key, the start of Alt with a letter, or the start of a
 * longer sequence. Times are plain millisecond numbers passed in, so no test has to sleep.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"

namespace tev {
namespace {

// Everything the bytes decode to once they have all arrived and the Esc
// delay has passed.
std::vector<std::string> KeysOf(std::string_view bytes, KeyDecoder decoder = {}) {
  // The decoder is a copy, so a caller can pass one prepared with AddSequence and keep its own
  // unchanged. All bytes arrive at 0 and are asked for at 1000, well past the Esc delay.
  decoder.Feed(bytes, 0);
  std::vector<std::string> keys;
  for (std::string key = decoder.Next(1000); !key.empty(); key = decoder.Next(1000)) {
    keys.push_back(key);
  }
  return keys;
}

// An empty list of keys means that the bytes must produce nothing at all.
struct Case {
  const char* what;
  std::string bytes;
  std::vector<std::string> keys;
};

std::string X(int scan_code) {
  return ExtendedKey(scan_code);
}

TEST(KeyDecoder, SequencesOfTheCommonTerminals) {
  // Several spellings lead to one key because terminals differ. In xterm's form the number after
  // the semicolon is 1 plus the modifier bits: 5 is Ctrl (1+4) and 2 is Shift (1+1).
  const std::vector<Case> cases = {
      {"Shift+Tab", "\x1b[Z", {X(15)}},
      {"Shift+Tab, Linux console", "\x1b\t", {X(15)}},
      {"F1, SS3", "\x1bOP", {X(59)}},
      {"F1, VT220", "\x1b[11~", {X(59)}},
      {"F1, Linux console", "\x1b[[A", {X(59)}},
      {"F10 and F12", "\x1b[21~\x1b[24~", {X(68), X(134)}},
      {"Home, xterm CSI", "\x1b[H", {X(71)}},
      {"Home, xterm SS3", "\x1bOH", {X(71)}},
      {"Home, tmux and screen", "\x1b[1~", {X(71)}},
      {"Home, rxvt", "\x1b[7~", {X(71)}},
      {"End, xterm CSI", "\x1b[F", {X(79)}},
      {"End, xterm SS3", "\x1bOF", {X(79)}},
      {"End, tmux and screen", "\x1b[4~", {X(79)}},
      {"End, rxvt", "\x1b[8~", {X(79)}},
      {"Ins Del PgUp PgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {X(82), X(83), X(73), X(81)}},
      {"arrows, CSI", "\x1b[A\x1b[B\x1b[C\x1b[D", {X(72), X(80), X(77), X(75)}},
      {"arrows, SS3", "\x1bOA\x1bOB\x1bOC\x1bOD", {X(72), X(80), X(77), X(75)}},
      {"Ctrl+End, xterm", "\x1b[1;5F", {X(117)}},
      {"Ctrl+End, tmux", "\x1b[4;5~", {X(117)}},
      {"Ctrl+End, old xterm SS3", "\x1bO5F", {X(117)}},
      {"Ctrl+End, rxvt", "\x1b[8^", {X(117)}},
      {"Ctrl+Home and Ctrl+PgDn", "\x1b[1;5H\x1b[6;5~", {X(119), X(118)}},
      {"Shift+Up acts as Up", "\x1b[1;2A", {X(72)}},
      {"keys in a row", "\x1b[A\x1b[Bx", {X(72), X(80), "x"}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeysOf(c.bytes), c.keys) << c.what;
}

TEST(KeyDecoder, OrdinaryAndControlKeys) {
  // Both Backspace bytes come out as "\b". The Ctrl+Space case gives its length, since the zero
  // byte would otherwise end the string at once.
  const std::vector<Case> cases = {
      {"letters and digits", "aZ7", {"a", "Z", "7"}},
      {"Enter", "\r", {"\r"}},
      {"Ctrl+J", "\n", {"\n"}},
      {"Backspace as DEL", "\x7f", {"\b"}},
      {"Backspace as BS", "\b", {"\b"}},
      {"Tab", "\t", {"\t"}},
      {"Ctrl+A, Ctrl+S, Ctrl+Q, Ctrl+Z", "\x01\x13\x11\x1a", {"\x01", "\x13", "\x11", "\x1a"}},
      {"Ctrl+Space has no DOS key", std::string("\0x", 2), {"x"}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeysOf(c.bytes), c.keys) << c.what;
}

TEST(KeyDecoder, EscWithALetterOrDigitIsAlt) {
  // Some literals are split after \x1b because a hex escape takes in each hex digit that follows:
  // "\x1ba" would be one oversized character. Esc with O also begins the SS3 sequences, so it
  // counts as Alt+O only once the delay has passed.
  const std::vector<Case> cases = {
      {"Alt+A",
       "\x1b"
       "a",
       {X(30)}},
      {"Alt+Q, upper case", "\x1bQ", {X(16)}},
      {"Alt+P Alt+L Alt+M", "\x1bp\x1bl\x1bm", {X(25), X(38), X(50)}},
      {"Alt+Z", "\x1bz", {X(44)}},
      {"Alt+1 and Alt+0",
       "\x1b"
       "1\x1b"
       "0",
       {X(120), X(129)}},
      {"Alt+O alone, after the delay", "\x1bO", {X(24)}},
      {"Alt with a sign has no DOS key", "\x1b+x", {"x"}},
      {"Esc pressed twice", "\x1b\x1b", {"\x1b", "\x1b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeysOf(c.bytes), c.keys) << c.what;
}

TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
  // The trailing x shows where swallowing stops. In "\x1bOxy" the x is the final byte of the
  // sequence itself, so only y is left. A control byte inside a sequence breaks it off and still
  // counts as a key, as Enter does here.
  const std::vector<Case> cases = {
      {"Alt+Home", "\x1b[1;3Hx", {"x"}},
      {"Shift+F1", "\x1b[1;2Px", {"x"}},
      {"an unknown number", "\x1b[99~x", {"x"}},
      {"a private report", "\x1b[?1;2cx", {"x"}},
      {"focus event", "\x1b[Ix", {"x"}},
      {"unknown SS3", "\x1bOxy", {"y"}},
      {"broken off by a key", "\x1b[1;\rx", {"\r", "x"}},
      {"an unfinished sequence", "\x1b[1;5", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeysOf(c.bytes), c.keys) << c.what;
}

TEST(KeyDecoder, TypedCharactersBecomeTheirCodePage437Byte) {
  // A character without a byte in code page 437 vanishes whole, and so do malformed bytes, but the
  // ASCII byte after them must survive. In the last case the "a" breaks off a two-byte character
  // and is kept.
  const std::vector<Case> cases = {
      {"e acute", "\xc3\xa9", {"\x82"}},
      {"light shade", "\xe2\x96\x91", {"\xb0"}},
      {"pound and no-break space", "\xc2\xa3\xc2\xa0", {"\x9c", "\xff"}},
      {"euro sign has none",
       "\xe2\x82\xac"
       "a",
       {"a"}},
      {"emoji has none",
       "\xf0\x9f\x98\x80"
       "a",
       {"a"}},
      {"stray continuation byte",
       "\x80"
       "a",
       {"a"}},
      {"overlong slash",
       "\xc0\xaf"
       "a",
       {"a"}},
      {"broken by an ASCII byte",
       "\xc3"
       "a",
       {"a"}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeysOf(c.bytes), c.keys) << c.what;
}

TEST(KeyDecoder, LoneEscWaitsForTheEscDelayOnly) {
  KeyDecoder decoder;
  decoder.Feed("\x1b", 0);
  EXPECT_EQ(decoder.Next(10), "");
  // The delay is 25 ms: 10 have passed, so 15 remain. A result of -1 further down means that
  // nothing is pending and the caller may wait without a limit.
  EXPECT_EQ(decoder.MsUntilTimeout(10), 15);
  EXPECT_EQ(decoder.Next(30), "\x1b");
  EXPECT_EQ(decoder.MsUntilTimeout(30), -1);
}

TEST(KeyDecoder, SequenceSplitAcrossReadsIsOneKey) {
  KeyDecoder decoder;
  decoder.Feed("\x1b", 0);
  EXPECT_EQ(decoder.Next(5), "");
  decoder.Feed("[1;5", 10);
  // At 20 the sequence still lacks its final byte, so nothing may come out yet, neither Esc nor
  // the characters after it.
  EXPECT_EQ(decoder.Next(20), "");
  decoder.Feed("F", 30);
  EXPECT_EQ(decoder.Next(30), X(117));
}

TEST(KeyDecoder, EscThenLetterAfterTheDelayIsEscAndTheLetter) {
  KeyDecoder decoder;
  decoder.Feed("\x1b", 0);
  // Esc is handed out at 40, before the letter arrives, so the two can no longer join into Alt+A.
  EXPECT_EQ(decoder.Next(40), "\x1b");
  decoder.Feed("a", 50);
  EXPECT_EQ(decoder.Next(50), "a");
}

TEST(KeyDecoder, UnfinishedUtf8WaitsThenIsDropped) {
  KeyDecoder decoder;
  decoder.Feed("\xe2\x96", 0);
  EXPECT_EQ(decoder.Next(10), "");
  decoder.Feed("\x91", 12);
  EXPECT_EQ(decoder.Next(12), "\xb0");
  decoder.Feed("\xe2", 100);
  // Unlike a lone Esc, half a character is no key, so it is dropped when the time is up.
  EXPECT_EQ(decoder.Next(200), "");
  EXPECT_EQ(decoder.MsUntilTimeout(200), -1);
}

TEST(KeyDecoder, TerminalSequencesWinOverTheBuiltInForms) {
  KeyDecoder decoder;
  decoder.AddSequence("\x1b[15~", X(scan::kEnd));  // a terminal with an odd End key
  decoder.AddSequence("\x1b!", X(scan::kHome));
  decoder.AddSequence("x", X(scan::kDel));  // not an escape sequence: ignored
  // The third AddSequence had no effect, so x remains an ordinary letter. The first two give the
  // scan codes 79 for End and 71 for Home.
  EXPECT_EQ(KeysOf("\x1b[15~\x1b!x", decoder), (std::vector<std::string>{X(79), X(71), "x"}));
}

TEST(KeyDecoder, WaitsWhileATerminalSequenceMayStillGrow) {
  KeyDecoder decoder;
  decoder.AddSequence("\x1bxy", X(scan::kHome));
  // Esc with x would be complete as Alt+X, but it is also the beginning of the added sequence, so
  // the decoder has to hold it back until more bytes or the delay decide.
  decoder.Feed("\x1bx", 0);
  EXPECT_EQ(decoder.Next(10), "");
  decoder.Feed("y", 15);
  EXPECT_EQ(decoder.Next(15), X(71));
}

}  // namespace
}  // namespace tev
