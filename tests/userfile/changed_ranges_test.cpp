/*
 * Checks which byte ranges are reported as different between a user record as it is on disk and an
 * edited copy. A table pairs an edit with the ranges expected for it, both as functions, because
 * offsets depend on the layout and are looked up when a case runs. The loop goes through the table
 * once in the DOS layout and once in the Linux layout.
 */
#include "userfile/changed_ranges.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "userfile/user_file_fixture.h"

namespace tev {
namespace {

using F = UserField;

ByteRange Whole(const RecordLayout& layout, UserField field) {
  return {layout[field].offset, layout[field].width};
}

// Covers whatever lies between the two fields as well. The first must not lie behind the last, or
// the unsigned subtraction wraps.
ByteRange Spanning(const RecordLayout& layout, UserField first, UserField last) {
  const std::size_t from = layout[first].offset;
  return {from, layout[last].offset + layout[last].width - from};
}

TEST(ChangedRanges, AreTheFieldsThatDifferWholeAndTheUnnamedBytesThatDiffer) {
  const struct {
    const char* why;
    std::function<void(UserRecord&)> change;
    std::function<std::vector<ByteRange>(const RecordLayout&)> expected;
  } cases[] = {
      {"nothing differs", [](UserRecord&) {},
       [](const RecordLayout&) { return std::vector<ByteRange>{}; }},
      {"a word of which one byte differs goes whole",
       [](UserRecord& r) { r.setCallCount(static_cast<std::uint16_t>(r.callCount() ^ 0x0001)); },
       [](const RecordLayout& l) { return std::vector{Whole(l, F::callCount)}; }},
      {"a text whose last byte differs goes whole",
       [](UserRecord& r) { r.image()[r.layout()[F::city].offset + 35] ^= 0xFF; },
       [](const RecordLayout& l) { return std::vector{Whole(l, F::city)}; }},
      {"fields that touch are one range",
       [](UserRecord& r) {
         // The nulls byte changes too but is not named in the expected span, because it lies
         // between videoMode and flags1.
         r.setVideoMode(static_cast<std::uint8_t>(r.videoMode() + 1));
         r.setFlags1(static_cast<std::uint8_t>(r.flags1() ^ 0x08));
         r.setNulls(static_cast<std::uint8_t>(r.nulls() + 1));
       },
       [](const RecordLayout& l) { return std::vector{Spanning(l, F::videoMode, F::flags1)}; }},
      {"fields apart are apart, in record order",
       [](UserRecord& r) {
         r.setAccessLevel(static_cast<std::uint16_t>(r.accessLevel() + 1));
         r.setNulls(static_cast<std::uint8_t>(r.nulls() + 1));
       },
       [](const RecordLayout& l) {
         return std::vector{Whole(l, F::nulls), Whole(l, F::accessLevel)};
       }},
      {"a byte no field names goes alone",
       [](UserRecord& r) { r.image()[r.layout()[F::helpLevel].offset + 1] ^= 0xFF; },
       [](const RecordLayout& l) {
         return std::vector{ByteRange{l[F::helpLevel].offset + 1, 1}};
       }},
  };
  for (const RecordLayout* layout : {&kDosLayout, &kLinuxLayout}) {
    UserRecord disk(*layout);
    const UserRecord pattern = testing::MakeUser(3, 460);
    // Just the bytes are copied: disk keeps its own layout, and its image must be at least as long
    // as the pattern's.
    std::copy(pattern.image().begin(), pattern.image().end(), disk.image().begin());
    for (const auto& c : cases) {
      // A new copy for each case keeps one edit from showing up in the next.
      UserRecord written = disk;
      c.change(written);
      EXPECT_EQ(ChangedRanges(disk, written), c.expected(*layout)) << c.why << ", " << layout->name;
    }
  }
}

}  // namespace
}  // namespace tev
