// Telling the record layouts apart by record 0.
#include "userfile/record_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace tev {
namespace {

// For the DOS layout the stride is byte 161 times 20: 23 gives 460, 24 gives 480 and 10 gives 200.
// A 23 at byte 161 decides for DOS whatever byte 163 holds. Failing that, a 23 at byte 163 means
// Linux, even if byte 161 is not zero, as with '7'. With neither and a zero at byte 161, the
// layout is null and the stride 0.
TEST(ProbeLayout, TheLengthByteThatHolds23NamesTheLayout) {
  const struct Case {
    const char* name;
    std::uint8_t at161, at163;
    const RecordLayout* layout;
    std::uint32_t stride;
  } cases[] = {
      {"460-byte records", 23, 0, &kDosLayout, 460},
      {"a longer stride", 24, 0, &kDosLayout, 480},
      {"a stride too short for a record", 10, 0, &kDosLayout, 200},
      {"468-byte records", 0, 23, &kLinuxLayout, 468},
      // Byte 161 of a Linux record is the data phone's 18th character.
      {"468-byte records with a long data phone", '7', 23, &kLinuxLayout, 468},
      {"23 at both places", 23, 23, &kDosLayout, 460},
      {"neither", 0, 5, nullptr, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> record(468, 0);
    record[161] = c.at161;
    record[163] = c.at163;
    const LayoutProbe probe = ProbeLayout(record);
    EXPECT_EQ(probe.layout, c.layout) << c.name;
    EXPECT_EQ(probe.stride, c.stride) << c.name;
    EXPECT_EQ(probe.dosLengthByte, c.at161) << c.name;
    EXPECT_EQ(probe.linuxLengthByte, c.at163) << c.name;
  }
}

TEST(ProbeLayout, BytesBeyondAShortRecordCountAsZero) {
  // At 162 bytes, index 161 is the last one present, and byte 163 is already missing.
  std::vector<std::uint8_t> record(162, 0);
  record[161] = 23;
  EXPECT_EQ(ProbeLayout(record).layout, &kDosLayout);
  record.resize(100);
  const LayoutProbe probe = ProbeLayout(record);
  EXPECT_EQ(probe.layout, nullptr);
  EXPECT_EQ(probe.dosLengthByte, 0);
  EXPECT_EQ(probe.linuxLengthByte, 0);
}

}  // namespace
}  // namespace tev
