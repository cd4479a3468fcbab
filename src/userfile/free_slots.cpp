#include "userfile/free_slots.h"

#include <algorithm>

namespace tev {

namespace {

int Signed(std::uint16_t slot) {
  return static_cast<std::int16_t>(slot);
}

}  // namespace

FreeSlots::FreeSlots(std::span<const std::uint16_t> used) {
  lowest_ = highest_ = Signed(used.front());
  for (const std::uint16_t slot : used) Add(Signed(slot));
  records_ = static_cast<std::uint32_t>(used.size());
  gap_ = lowest_ + 1;
}

void FreeSlots::Add(int slot) {
  used_.set(static_cast<std::size_t>(slot + 32768));
  highest_ = std::max(highest_, slot);
  if (slot < lowest_) {
    // Below the lowest there may be new gaps, which the search has passed.
    lowest_ = slot;
    gap_ = slot + 1;
  }
}

std::optional<std::uint16_t> FreeSlots::Take() {
  while (gap_ < highest_ && Used(gap_)) ++gap_;
  std::optional<int> slot;
  if (gap_ < highest_) {
    slot = gap_;
  } else {
    // No gap: the record count, else one above the largest (both as the
    // signed words they are compared as), unless that is taken as well.
    for (const int candidate : {Signed(static_cast<std::uint16_t>(records_)),
                                Signed(static_cast<std::uint16_t>(highest_ + 1))}) {
      if (!Used(candidate)) {
        slot = candidate;
        break;
      }
    }
  }
  if (!slot) return std::nullopt;
  Add(*slot);
  ++records_;
  return static_cast<std::uint16_t>(*slot);
}

}  // namespace tev
