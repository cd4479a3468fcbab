// Not run by default: a filter evaluated on every user of a 65,000-user
// file read in blocks (one of numbers, one of texts), beside the same walk without the filter and a
// plain `cat` of the file; `tev list --where` is to cost at most 1.5 x the cat.
//   tev_tests --gtest_also_run_disabled_tests --gtest_filter='*UserFilterBenchmark*'
#include <cstdio>
#include <variant>

#include "platform/clock.h"
#include "support/bench_line.h"
#include "support/best_of.h"
#include "userfile/record_reader.h"
#include "userfile/user_file_fixture.h"
#include "userfile/user_filter.h"

namespace tev {
namespace {

using testing::BestOf;
using testing::CatMilliseconds;

constexpr int kUsers = 65000;
constexpr std::uint32_t kStride = 460;

class UserFilterBenchmark : public testing::UserFileTest {
 protected:
  void SetUp() override {
    std::vector<UserRecord> users = testing::MakeUsers(kUsers, kStride);
    for (int n = 0; n < kUsers; ++n) {
      UserRecord& user = users[static_cast<std::size_t>(n)];
      user.setAccessLevel(static_cast<std::uint16_t>(n % 50));
      user.setLastCallStamp(
          {static_cast<std::uint16_t>((40 + n % 7) << 9 | (1 + n % 12) << 5 | (1 + n % 28)), 0});
    }
    WriteUserFile(users, kStride);
    context.today = DayNumber(2027, 1, 2);
  }

  // The users the filter passes, of one walk over the file; every user
  // without a filter.
  int Walk(const UserFilter* filter) {
    RecordReader reader(files, "USER.BBS", kDosLayout, kStride, RecordReader::BlockFor(kStride));
    int passed = 0;
    for (std::int32_t n = 0; n < kUsers; ++n) {
      const RecordView user = reader.Read(n);
      passed += filter == nullptr || filter->Matches(user, context) ? 1 : 0;
    }
    return passed;
  }

  FieldContext context;
};

TEST_F(UserFilterBenchmark, DISABLED_AFilteredWalkAgainstACat) {
  const auto parsed = ParseFilter("level < 20 and days_since_call > 365", context);
  ASSERT_TRUE(std::holds_alternative<UserFilter>(parsed));
  const UserFilter& filter = std::get<UserFilter>(parsed);
  const double cat_ms = CatMilliseconds("'" + folder.Host("USER.BBS") + "'");
  ASSERT_GT(cat_ms, 0);
  int passed = 0;
  const double walk_ms = BestOf(10, [&] { EXPECT_EQ(Walk(nullptr), kUsers); });
  double filtered_ms = 0;
  const testing::Memory memory =
      testing::MemoryOf([&] { filtered_ms = BestOf(10, [&] { passed = Walk(&filter); }); });
  EXPECT_GT(passed, 0);
  EXPECT_LT(passed, kUsers);
  // Texts are read into a string for each user and compared case ignored.
  const auto texts = ParseFilter("name ~ smith or alias = 'Alias 7'", context);
  ASSERT_TRUE(std::holds_alternative<UserFilter>(texts));
  const double texts_ms = BestOf(10, [&] { Walk(&std::get<UserFilter>(texts)); });

  std::printf("%d users, %.1f MB; the filter passes %d\n", kUsers, kUsers * kStride / 1e6, passed);
  std::printf("cat USER.BBS > /dev/null:      %8.2f ms\n", cat_ms);
  std::printf("the walk in blocks, no filter: %8.2f ms (%.2f x the cat)\n", walk_ms,
              walk_ms / cat_ms);
  std::printf("the walk with the filter:      %8.2f ms (%.2f x the cat)\n", filtered_ms,
              filtered_ms / cat_ms);
  std::printf("the walk with a filter of texts: %7.2f ms (%.2f x the cat)\n", texts_ms,
              texts_ms / cat_ms);
  testing::PrintBench({"filter_walk", "ms", filtered_ms, "cat", cat_ms, memory});
}

}  // namespace
}  // namespace tev
