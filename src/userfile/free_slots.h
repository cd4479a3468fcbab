#pragma once
// The last-read slots of the user file, read once, handing out the slots for
// a run of new users: each the one that ScanSlots would find in the file
// with the users before it added, without reading the file again.
#include <bitset>
#include <cstdint>
#include <optional>
#include <span>

namespace tev {

class FreeSlots {
 public:
  // The lastReadIndex of every record of the user file (at least one).
  explicit FreeSlots(std::span<const std::uint16_t> used);

  // The slot for the next new user, then counted as used; nothing when all
  // 65,536 are taken.
  std::optional<std::uint16_t> Take();

 private:
  static constexpr int kSlots = 65536;

  bool Used(int slot) const { return used_[static_cast<std::size_t>(slot + 32768)]; }
  void Add(int slot);

  // Slots compare as signed 16-bit words, as the rule sorts them.
  std::bitset<kSlots> used_;
  int lowest_ = 0, highest_ = 0;
  std::uint32_t records_ = 0;
  // Every slot above lowest_ and below gap_ is used: the search for the
  // first unused one between lowest_ and highest_ goes on from gap_.
  int gap_ = 0;
};

}  // namespace tev
