/*
 * Finds who is on-line by pairing each node's active file with its last-user file. OnlineCallers
 * lists the system folder once, takes the node number from the name of each active file and reads
 * the caller's name from the file that goes with it. NodeOfCaller searches that list for one user,
 * and FindOnlineNode does both steps for a single lookup. The names on both sides pass through
 * NameOf, so that they compare equal.
 */
#include "userfile/online_nodes.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/dos_names.h"
#include "platform/text.h"

namespace tev {
namespace {

constexpr std::string_view kActivePrefix = "ACTIVE";

std::string NameOf(std::string_view field) {
  return UpperCase(UpToNul(field));
}

std::string BaseName(const std::string& name) {
  // With no separator, find_last_of gives npos and npos + 1 wraps to 0, which keeps the whole
  // name.
  return name.substr(name.find_last_of("\\/:") + 1);
}

// The node number an ACTIVExx.BBS name gives, xx in hexadecimal.
std::optional<int> NodeOf(const std::string& active_name) {
  // "ACTIVE1F.BBS" gives 31. The name must have at least the six characters of the prefix, or
  // substr throws. Two digits keep the node within 0 to 255, and "1." is refused because the
  // number ends before the digits do.
  const std::string_view digits = std::string_view(active_name).substr(kActivePrefix.size(), 2);
  unsigned node = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), node, 16);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return static_cast<int>(node);
}

std::string LastUserName(int node) {
  if (node == 0) return "LASTUSER.BBS";
  static constexpr char kHex[] = "0123456789ABCDEF";
  // Node 10 gives LASTUS0A.BBS. The node must lie within 0 to 255, or the high digit would index
  // past the table.
  return std::string("LASTUS") + kHex[node >> 4] + kHex[node & 0xF] + ".BBS";
}

// The caller's name, when the file holds a whole record.
std::optional<std::string> CallerOf(const Files& files, const std::string& last_user_file,
                                    const RecordLayout& layout) {
  auto file = files.Open(last_user_file, OpenMode::kRead);
  if (!file) return std::nullopt;
  UserRecord caller(layout);
  const auto got = file->ReadAt(0, caller.image());
  if (got != layout.recordSize) return std::nullopt;
  return NameOf(caller.view().Text(UserField::userName));
}

}  // namespace

std::vector<OnlineCaller> OnlineCallers(const Files& files, const std::string& system_path,
                                        const RecordLayout& layout) {
  // One look at the folder finds the nodes and their last-user files as
  // they are spelled there, so that no name is looked up again.
  const std::vector<std::string> found = files.Matching(system_path + "*.BBS");
  const auto spelled = [&](const std::string& wanted) {
    // The wanted name holds no wildcards, so it serves as a pattern for just that name. The result
    // points into found, which must not change while it is in use.
    return std::ranges::find_if(
        found, [&](const std::string& f) { return MatchesWildcard(wanted, BaseName(f)); });
  };
  std::vector<OnlineCaller> callers;
  for (const std::string& active : found) {
    if (!MatchesWildcard("ACTIVE??.BBS", BaseName(active))) continue;
    const std::optional<int> node = NodeOf(BaseName(active));
    if (!node) continue;
    const auto last_user = spelled(LastUserName(*node));
    if (last_user == found.end()) continue;
    if (std::optional<std::string> name = CallerOf(files, *last_user, layout)) {
      callers.push_back({*node, std::move(*name)});
    }
  }
  return callers;
}

std::optional<int> NodeOfCaller(const std::vector<OnlineCaller>& callers, RecordView user) {
  if (callers.empty()) return std::nullopt;
  const std::string name = NameOf(user.Text(UserField::userName));
  // A caller with an empty name stays in the list, so a user without a name would otherwise match
  // it. If two nodes have the same name, the first in the list wins.
  if (name.empty()) return std::nullopt;
  const auto caller =
      std::ranges::find_if(callers, [&](const OnlineCaller& c) { return c.name == name; });
  if (caller == callers.end()) return std::nullopt;
  return caller->node;
}

std::optional<int> FindOnlineNode(const Files& files, const std::string& system_path,
                                  const UserRecord& user) {
  // Tested here as well, so that a record without a name costs no look at the folder.
  if (NameOf(user.view().Text(UserField::userName)).empty()) return std::nullopt;
  return NodeOfCaller(OnlineCallers(files, system_path, user.layout()), user.view());
}

}  // namespace tev
