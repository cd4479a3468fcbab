#include "search/record_scan.h"

#include <algorithm>
#include <string>

#include "search/field_match.h"
#include "search/search_fields.h"
#include "toolkit/value_format.h"
#include "userfile/record_reader.h"
#include "userfile/user_file.h"

namespace tev {

namespace {

// The key test reads the clock, which costs about as much as examining a
// record; testing every 64 records keeps a search of a large file close to
// the cost of reading it and still answers a key within a millisecond.
constexpr std::int32_t kRecordsPerKeyTest = 64;

// Only a Desc search reads descriptions, and only for users that have one.
// The spare buffer keeps the current record's own description untouched.
const std::string& DescriptionOf(Tev& tev, RecordBytes record, RecordBuffer& spare) {
  spare.DescriptionText.clear();
  if (tev.SearchField != search_field::kDesc) return spare.DescriptionText;
  std::copy(record.begin(), record.end(), spare.record.bytes.begin());
  if (spare.record.descriptionOffset() > 0) {
    ReadDescription(tev.files, tev.CurrentFile().base, spare);
  }
  return spare.DescriptionText;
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
  RecordReader reader(tev.files, tev.CurrentFile().path, rec.Stride, block);
  const std::string upper_text = UpperText(tev.SearchText);
  RecordBuffer spare;

  for (std::int32_t position = from; position <= rec.LastRecord;) {
    const bool key_test = (position - from) % kRecordsPerKeyTest == 0;
    if (key_test && !tev.console.PollKey().empty()) return {ScanOutcome::kInterrupted, position};
    const RecordBytes record = reader.Read(PhysicalRecord(rec, position));
    if (RecordMatches(tev.SearchField, record, DescriptionOf(tev, record, spare), upper_text)) {
      return {ScanOutcome::kFound, position};
    }
    ++position;
    DrawProgress(tev, position + 1);
  }
  return {ScanOutcome::kNoMatch, rec.LastRecord + 1};
}

}  // namespace tev
