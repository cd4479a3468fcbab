#pragma once
// The names and aliases the users of a file go by, for refusing a name
// that another user already has: the BBS finds a user by either, case
// ignored, so two users must never share one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tev {

// A stored name as the names compare: up to its NUL, without trailing
// blanks, letters in lower case. Empty for no name.
std::string NameKey(std::string_view stored);

// A user who has a name.
struct NameHolder {
  std::int32_t record = 0;  // zero-based
  std::string name;         // the holder's name, CP437
  bool byAlias = false;     // the text is the holder's alias
};

// "the name 'Ann' is taken: #3 Ann Smith has it as alias", UTF-8.
std::string TakenMessage(std::string_view text, const NameHolder& holder);

class TakenNames {
 public:
  // The user's name and alias as stored (an empty alias is none).
  void Add(std::int32_t record, std::string_view name, std::string_view alias);
  // A user other than `self` who has the text (CP437) as name or alias;
  // nothing for an empty text.
  std::optional<NameHolder> HolderOtherThan(std::string_view text, std::int32_t self) const;

 private:
  struct Entry {
    std::int32_t record;
    std::string name;
    bool byAlias;
  };
  std::unordered_multimap<std::string, Entry> holders_;
};

}  // namespace tev
