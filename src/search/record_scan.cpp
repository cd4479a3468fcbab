#include "search/record_scan.h"

#include <optional>
#include <string>
#include <string_view>

#include "search/field_match.h"
#include "search/search_fields.h"
#include "toolkit/value_format.h"
#include "userfile/description_texts.h"
#include "userfile/record_reader.h"
#include "userfile/user_file.h"

namespace tev {

namespace {

// The key test reads the clock, which costs about as much as examining a
// record; testing every 64 records keeps a search of a large file close to
// the cost of reading it and still answers a key within a millisecond.
constexpr std::int32_t kRecordsPerKeyTest = 64;

// Only a Desc search reads descriptions: the whole file once, then each
// user's from memory, since opening the file for every user costs many times
// the read of the user file itself.
std::optional<DescriptionTexts> DescriptionsFor(const Tev& tev) {
  if (tev.SearchField != search_field::kDesc) return std::nullopt;
  return DescriptionTexts(tev.files, tev.CurrentFile().base);
}

std::string_view DescriptionOf(const std::optional<DescriptionTexts>& descriptions,
                               RecordView record) {
  if (!descriptions) return {};
  return descriptions->At(static_cast<std::int32_t>(record.Long(UserField::descriptionOffset)));
}

void DrawProgress(Tev& tev, std::int32_t next_record) {
  const Palette& p = tev.palette;
  tev.screen.SetColours(p[15], tev.config.ColourScheme == kMono ? p.BackScreen : p.BackInput);
  tev.screen.PrintAt(14, 45, FormatNumber(next_record, 6));
}

}  // namespace

ScanResult ScanRecords(Tev& tev, std::int32_t from) {
  const RecordBuffer& rec = tev.rec;
  // A sorted order jumps about the file, so there a block is one record.
  const std::size_t block = rec.PrimarySortKey > 0 ? 1 : RecordReader::BlockFor(rec.Stride);
  RecordReader reader(tev.files, tev.CurrentFile().path, *rec.Layout, rec.Stride, block);
  const SearchPattern pattern(tev.SearchText);
  const std::optional<DescriptionTexts> descriptions = DescriptionsFor(tev);

  for (std::int32_t position = from; position <= rec.LastRecord;) {
    const bool key_test = (position - from) % kRecordsPerKeyTest == 0;
    if (key_test && !tev.console.PollKey().empty()) return {ScanOutcome::kInterrupted, position};
    const RecordView record = reader.Read(PhysicalRecord(rec, position));
    if (RecordMatches(tev.SearchField, record, DescriptionOf(descriptions, record), pattern)) {
      return {ScanOutcome::kFound, position};
    }
    ++position;
    DrawProgress(tev, position + 1);
  }
  return {ScanOutcome::kNoMatch, rec.LastRecord + 1};
}

}  // namespace tev
