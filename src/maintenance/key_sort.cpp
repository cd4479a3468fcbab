#include "maintenance/key_sort.h"

#include <array>
#include <cassert>
#include <utility>

namespace tev {
namespace {

// Pending ranges. The larger part of every split waits here while the
// smaller is sorted, so the depth stays below log2 of the record count.
class RangeStack {
 public:
  void Push(std::int64_t low, std::int64_t high) {
    assert(size_ < ranges_.size());
    ranges_[size_++] = {low, high};
  }
  std::pair<std::int64_t, std::int64_t> Pop() { return ranges_[--size_]; }
  bool Empty() const { return size_ == 0; }

 private:
  std::array<std::pair<std::int64_t, std::int64_t>, 129> ranges_;
  std::size_t size_ = 0;
};

// An entry of the order as the quicksort compares and moves it: the first
// eight bytes of the record's key as a number, most significant first,
// whether the key is longer, and the record. Comparing two numbers orders
// two keys as comparing the texts does unless both start alike; of two
// such keys one of at most eight bytes is the other's start, and only two
// longer ones are read whole. Keys hold no NUL, so the zeros that fill a
// short key sort it first. The entries lie in the order's places, so the
// partitions walk memory in sequence.
struct Entry {
  std::uint64_t head;
  std::int32_t physical;
  bool longer;
};

constexpr std::size_t kHeadBytes = 8;

// The entries of every record of a key array, in file order: built in one
// walk over the keys, so that a pass then gathers them from this small
// array rather than from the keys.
std::vector<Entry> EntriesOf(const std::vector<std::string>& keys) {
  std::vector<Entry> entries(keys.size());
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const std::string& key = keys[k];
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < kHeadBytes; ++i) {
      head = head << 8 | (i < key.size() ? static_cast<std::uint8_t>(key[i]) : 0u);
    }
    entries[k] = {head, static_cast<std::int32_t>(k), key.size() > kHeadBytes};
  }
  return entries;
}

class SortPass {
 public:
  SortPass(const std::vector<std::string>& keys, const std::vector<std::int32_t>& order,
           SortDirection direction)
      : keys_(keys), direction_(direction) {
    const std::vector<Entry> by_record = EntriesOf(keys);
    entries_.reserve(order.size());
    for (const std::int32_t physical : order) {
      entries_.push_back(by_record[static_cast<std::size_t>(physical)]);
    }
  }

  void Sort(std::int64_t low, std::int64_t high) {
    RangeStack pending;
    pending.Push(low, high);
    while (!pending.Empty()) {
      auto [left, right] = pending.Pop();
      while (left < right) {
        std::int64_t i = left, j = right;
        const Entry pivot = At((left + right) / 2);
        do {
          while (Before(At(i), pivot)) ++i;
          while (Before(pivot, At(j))) --j;
          if (i <= j) std::swap(At(i++), At(j--));
        } while (i <= j);
        if (j - left < right - i) {
          if (i < right) pending.Push(i, right);
          right = j;
        } else {
          if (left < j) pending.Push(left, j);
          left = i;
        }
      }
    }
  }

  // Whether the keys in the two places are equal.
  bool Equal(std::int64_t i, std::int64_t j) const {
    return !Less(At(i), At(j)) && !Less(At(j), At(i));
  }

  void StoreOrder(std::vector<std::int32_t>& order) const {
    for (std::size_t k = 0; k < entries_.size(); ++k) order[k] = entries_[k].physical;
  }

 private:
  const std::string& KeyOf(std::int32_t physical) const {
    return keys_[static_cast<std::size_t>(physical)];
  }
  Entry& At(std::int64_t i) { return entries_[static_cast<std::size_t>(i)]; }
  const Entry& At(std::int64_t i) const { return entries_[static_cast<std::size_t>(i)]; }

  bool Less(const Entry& a, const Entry& b) const {
    if (a.head != b.head) return a.head < b.head;
    if (!a.longer || !b.longer) return b.longer && !a.longer;
    return KeyOf(a.physical) < KeyOf(b.physical);
  }

  // Whether a belongs before b in the pass's direction.
  bool Before(const Entry& a, const Entry& b) const {
    return direction_ == SortDirection::kAscending ? Less(a, b) : Less(b, a);
  }

  const std::vector<std::string>& keys_;
  SortDirection direction_;
  std::vector<Entry> entries_;
};

}  // namespace

void SortByKeys(SortEntries& entries, SortDirection primary, SecondaryPass secondary) {
  assert(entries.primary.size() == entries.order.size() &&
         entries.secondary.size() == entries.order.size());
  const auto last = static_cast<std::int64_t>(entries.order.size()) - 1;
  SortPass by_primary(entries.primary, entries.order, primary);
  by_primary.Sort(1, last);
  by_primary.StoreOrder(entries.order);
  if (!secondary.runs) return;
  SortPass by_secondary(entries.secondary, entries.order, secondary.direction);
  for (std::int64_t first = 1; first <= last;) {
    std::int64_t end = first + 1;
    while (end <= last && by_primary.Equal(end, first)) ++end;
    by_secondary.Sort(first, end - 1);
    first = end;
  }
  by_secondary.StoreOrder(entries.order);
}

}  // namespace tev
