/*
 * Builds the order in which user records are shown, without moving any of them. SortUserFile has
 * ReadKeys collect upper-case keys and record numbers from the file, passes them to SortByKeys and
 * keeps the resulting numbers as rec.RecordOrder. PrimarySortKey must be set beforehand, and
 * pending edits written, because the keys come from disk. DropSortedOrder undoes the result and
 * also serves when the keys grow too large.
 */
#include "maintenance/sort_order.h"

#include <algorithm>

#include "maintenance/key_sort.h"
#include "maintenance/sort_keys.h"
#include "platform/text.h"
#include "userfile/record_reader.h"

namespace tev {
namespace {

// The keys are built in one walk over the file, read a megabyte at a time.
constexpr std::size_t kReadBytes = std::size_t{1} << 20;

SortDirection DirectionOf(const Config& config, bool primary) {
  return config.Descending(primary) ? SortDirection::kDescending : SortDirection::kAscending;
}

std::string UpperKey(RecordView record, SortField field) {
  std::string key = SortKey(record, field);
  for (char& c : key) c = UpperChar(c);
  return key;
}

// Every user's keys in file order, or nothing once the primary keys hold
// more text than the limit.
std::optional<SortEntries> ReadKeys(Tev& tev, std::size_t key_text_limit) {
  const RecordBuffer& rec = tev.rec;
  const auto count = static_cast<std::size_t>(rec.LastRecord) + 1;
  const auto primary = static_cast<SortField>(rec.PrimarySortKey);
  const auto secondary = static_cast<SortField>(rec.SecondarySortKey);
  SortEntries entries;
  entries.primary.resize(count);
  entries.secondary.resize(count);
  // resize fills with zeros and the loop starts at 1, so slot 0 keeps record number 0 and empty
  // keys.
  entries.order.resize(count);
  // A stride above a megabyte would divide to 0 records, so at least one is read at a time.
  RecordReader reader(tev.files, tev.paths.UserFilePath, *rec.Layout, rec.Stride,
                      std::max<std::size_t>(kReadBytes / rec.Stride, 1));
  std::size_t key_text = 0;
  for (std::size_t k = 1; k < count; ++k) {
    const RecordView record = reader.Read(static_cast<std::int32_t>(k));
    entries.order[k] = static_cast<std::int32_t>(k);
    entries.primary[k] = UpperKey(record, primary);
    if (secondary != SortField::kNone) entries.secondary[k] = UpperKey(record, secondary);
    key_text += entries.primary[k].size();
    // Checked after each record, so an oversized file stops the walk early; a total equal to the
    // limit still passes.
    if (key_text > key_text_limit) return std::nullopt;
  }
  return entries;
}

}  // namespace

SortOutcome SortUserFile(Tev& tev, std::size_t key_text_limit) {
  RecordBuffer& rec = tev.rec;
  std::optional<SortEntries> entries = ReadKeys(tev, key_text_limit);
  if (!entries) {
    DropSortedOrder(rec);
    return SortOutcome::kTooMuchKeyText;
  }
  // A secondary field equal to the primary could not separate records that tie, so that pass is
  // switched off.
  const SecondaryPass secondary{
      rec.SecondarySortKey > 0 && rec.SecondarySortKey != rec.PrimarySortKey,
      DirectionOf(tev.config, false)};
  SortByKeys(*entries, DirectionOf(tev.config, true), secondary);
  rec.RecordOrder = std::move(entries->order);
  return SortOutcome::kSorted;
}

// A caller that needs the current user's place in the file must take PhysicalRecord first, as
// EnterRestoreMode does. SecondarySortKey is kept for the next sort.
void DropSortedOrder(RecordBuffer& rec) {
  rec.PrimarySortKey = 0;
  rec.RecordOrder.clear();
  rec.RecordOrder.shrink_to_fit();
}

}  // namespace tev
