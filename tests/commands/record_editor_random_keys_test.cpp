// Thousands of random keys typed into the full-record editor and the field
// commands of one user: whatever they do, only that user's record may
// change, and the record screen's frame stays whole.
#include <iostream>
#include <random>

#include "commands/record_editor.h"
#include "commands/record_editor_fixture.h"
#include "screen/main_loop.h"
#include "startup/key_table.h"
#include "support/record_frame_text.h"

namespace tev::testing {
namespace {

// Fixed, so that a failure can be repeated. The standard defines what std::mt19937 yields for a
// seed, and Below takes a plain remainder instead of using a library distribution, whose results
// may differ between standard libraries.
constexpr unsigned kSeed = 20261221;
// A minimum: the loop finishes the sequence that reaches it, so up to 4078 keys can be typed (3999
// plus a last 79), not counting the closing Escs.
constexpr int kKeysToType = 4000;
// Enough Esc keys after each sequence to leave any command from any depth.
constexpr int kClosingEscs = 12;

// Gives 0 to n - 1. n must be above zero, as it is the divisor.
int Below(std::mt19937& random, int n) {
  return static_cast<int>(random() % static_cast<unsigned>(n));
}

template <class T, std::size_t N>
const T& OneOf(std::mt19937& random, const T (&items)[N]) {
  return items[Below(random, static_cast<int>(N))];
}

constexpr int kCursorScans[] = {scan::kHome, scan::kEnd,  scan::kUp,
                                scan::kDown, scan::kLeft, scan::kRight};
constexpr int kOtherScans[] = {scan::kShiftTab,
                               scan::kF1,
                               scan::kPgUp,
                               scan::kPgDn,
                               scan::kIns,
                               scan::kDel,
                               scan::kCtrlEnd,
                               16,
                               30,
                               45,
                               50,
                               120,
                               127,
                               129};
constexpr int kUnknownScans[] = {1, 60, 68, 100, 133, 200, 255};

// Mostly what fields take (digits, letters, Enter) and cursor keys, now and
// then anything at all.
std::string RandomKey(std::mt19937& random) {
  // One draw picks the kind through cumulative limits, so a kind's share is the gap to the limit
  // before it: Enter gets 72 - 60 = 12 in 100, Esc 3. Moving a limit or adding a draw changes all
  // keys that follow for the same seed.
  const int kind = Below(random, 100);
  if (kind < 30) return std::string(1, static_cast<char>('0' + Below(random, 10)));
  if (kind < 50) return std::string(1, static_cast<char>(32 + Below(random, 95)));
  if (kind < 60) return std::string(1, static_cast<char>(Below(random, 256)));
  if (kind < 72) return "\r";
  if (kind < 75) return kEsc;
  if (kind < 77) return Below(random, 2) ? "\t" : "\n";
  if (kind < 95) return ExtendedKey(OneOf(random, kCursorScans));
  if (kind < 99) return ExtendedKey(OneOf(random, kOtherScans));
  return ExtendedKey(OneOf(random, kUnknownScans));
}

const std::string kFieldCommands[] = {"A", "C", "H", "L", "T", "V", "F", "K", "W",
                                      "X", "R", "N", "D", "P", "e", "n", "x", "w"};
constexpr int kAltScans[] = {16, 17, 18, 19, 20, 22, 23, 24, 25, 30, 31,  32,  33, 34,
                             35, 36, 37, 38, 45, 46, 47, 48, 49, 50, 120, 121, 127};

std::string CommandKey(std::mt19937& random) {
  // Half of the commands open the full-record editor, four in ten are field commands and one in
  // ten is an Alt key.
  const int kind = Below(random, 10);
  if (kind < 5) return "E";
  if (kind < 9) return OneOf(random, kFieldCommands);
  return ExtendedKey(OneOf(random, kAltScans));
}

// The box lines of the record screen; empty when whole, else the first row
// that is not.
std::string FrameDamage(const Harness& h) {
  for (const FrameLine& line : RecordFrameLines()) {
    const int width = static_cast<int>(line.text.size());
    if (h.Text(line.row, line.column, width) != line.text) return "row " + std::to_string(line.row);
  }
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column : RecordFrameBarColumns(row)) {
      if (h.Text(row, column, 1) != kFrameBar) {
        return "row " + std::to_string(row) + " column " + std::to_string(column);
      }
    }
  }
  return "";
}

TEST_F(RecordEditorTest, RandomKeysChangeOnlyTheCurrentRecord) {
  std::cout << "random key seed " << kSeed << "\n";
  std::mt19937 random(kSeed);
  for (int n = 0; n < 3; ++n) tree.descriptions[n] = "Description of user " + std::to_string(n);
  // Without keys the program stops at its first wait for input, which leaves a drawn record screen
  // and a live state that HandleKey can work on directly.
  ASSERT_EQ(Run({}), kScriptFinished);
  ASSERT_EQ(FrameDamage(*h), "");

  int typed = 0;
  for (int sequence = 0; typed < kKeysToType; ++sequence) {
    const std::string command = CommandKey(random);
    const int count = 20 + Below(random, 60);
    for (int i = 0; i < count; ++i) h->keys.Press(RandomKey(random));
    for (int i = 0; i < kClosingEscs; ++i) h->keys.Press(kEsc);
    typed += count;
    SCOPED_TRACE(::testing::Message() << "seed " << kSeed << ", sequence " << sequence);
    // The test is the key loop here: the keys a command leaves unread are
    // dropped, so that no Esc reaches the loop (the menu) and no Ins (append).
    try {
      // The command key is passed in rather than pressed, so the queue holds only what the command
      // itself may read. Running out of keys throws ScriptFinished, which here means that the
      // closing Escs did not end the command.
      HandleKey(h->tev, MainKeys(), command);
    } catch (const ScriptFinished&) {
      FAIL() << "the command of key " << int{static_cast<unsigned char>(command.back())}
             << " did not end on Esc";
    }
    while (!h->keys.Empty()) h->keys.NextKey(1);
    ASSERT_EQ(h->tev.rec.CurrentRecord, kRecord);
    ASSERT_EQ(FrameDamage(*h), "");
    // Writing back only after every eighth sequence lets changes from several commands pile up in
    // memory first.
    if (sequence % 8 == 7) {
      ASSERT_TRUE(WriteBackIfModified(h->tev));
    }
  }
  ASSERT_TRUE(WriteBackIfModified(h->tev));

  const std::string after = FileBytes(user_file);
  ASSERT_EQ(after.size(), user_file_before.size());
  EXPECT_EQ(h->tev.rec.LastRecord, 2);
  const std::size_t record = kRecord * kStride;
  // The record's image covers bytes 500 to 959. What lies before it and what follows, including
  // the 40 spare bytes up to the next record at 1000, must be untouched.
  EXPECT_EQ(after.substr(0, record), user_file_before.substr(0, record));
  EXPECT_EQ(after.substr(record + kDosLayout.recordSize),
            user_file_before.substr(record + kDosLayout.recordSize));
  const auto bytes = h->tev.rec.record.image();
  // The record itself has no fixed expected value after random keys, so the file is compared with
  // the image in memory.
  EXPECT_EQ(after.substr(record, kDosLayout.recordSize), std::string(bytes.begin(), bytes.end()));
}

}  // namespace
}  // namespace tev::testing
