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

// The keys sorted and the keys that move along with them.
struct SortPass {
  std::vector<std::string>& keys;
  std::vector<std::string>& carried;
  std::vector<std::int32_t>& order;
  SortDirection direction;

  // Whether a belongs before b.
  bool Before(const std::string& a, const std::string& b) const {
    return direction == SortDirection::kAscending ? a < b : b < a;
  }

  void Swap(std::int64_t i, std::int64_t j) {
    const auto a = static_cast<std::size_t>(i), b = static_cast<std::size_t>(j);
    std::swap(keys[a], keys[b]);
    std::swap(carried[a], carried[b]);
    std::swap(order[a], order[b]);
  }

  const std::string& Key(std::int64_t i) const { return keys[static_cast<std::size_t>(i)]; }

  void Sort(std::int64_t low, std::int64_t high) {
    RangeStack pending;
    pending.Push(low, high);
    while (!pending.Empty()) {
      auto [left, right] = pending.Pop();
      while (left < right) {
        std::int64_t i = left, j = right;
        const std::string pivot = Key((left + right) / 2);
        do {
          while (Before(Key(i), pivot)) ++i;
          while (Before(pivot, Key(j))) --j;
          if (i <= j) Swap(i++, j--);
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
};

}  // namespace

void SortByKeys(SortEntries& entries, SortDirection primary, SecondaryPass secondary) {
  assert(entries.primary.size() == entries.order.size() &&
         entries.secondary.size() == entries.order.size());
  const auto last = static_cast<std::int64_t>(entries.order.size()) - 1;
  SortPass{entries.primary, entries.secondary, entries.order, primary}.Sort(1, last);
  if (!secondary.runs) return;
  SortPass by_secondary{entries.secondary, entries.primary, entries.order, secondary.direction};
  for (std::int64_t first = 1; first <= last;) {
    std::int64_t end = first + 1;
    while (end <= last && entries.primary[static_cast<std::size_t>(end)] ==
                              entries.primary[static_cast<std::size_t>(first)]) {
      ++end;
    }
    by_secondary.Sort(first, end - 1);
    first = end;
  }
}

}  // namespace tev
