#pragma once
// Who is on-line now. Each running BBS node keeps ACTIVExx.BBS in the
// system folder (xx its number in hexadecimal) and writes the record of its
// caller to LASTUSxx.BBS beside it (LASTUSER.BBS for node 0), in the layout
// of the user file.
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "userfile/user_record.h"

namespace tev {

// A running node and its caller's name, upper-cased as the BBS compares
// names.
struct OnlineCaller {
  int node = 0;
  std::string name;
  bool operator==(const OnlineCaller&) const = default;
};

// Every active node whose last-user file holds a whole record in the
// layout, in the order the folder lists them; a last-user file that is
// missing, short or unreadable counts as no caller. One look for a job
// that checks many users.
std::vector<OnlineCaller> OnlineCallers(const Files& files, const std::string& system_path,
                                        const RecordLayout& layout);

// The caller among them who is the user (the same name, case ignored).
std::optional<int> NodeOfCaller(const std::vector<OnlineCaller>& callers, RecordView user);

// The node the user is on-line on: an active node whose last-user file
// holds a whole record of the same name (case ignored, as the BBS compares
// names). Nothing when no node does; a last-user file that is missing,
// short or unreadable counts as no caller.
std::optional<int> FindOnlineNode(const Files& files, const std::string& system_path,
                                  const UserRecord& user);

}  // namespace tev
