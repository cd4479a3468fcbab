#pragma once
// The change lines of a run that changes users, gathered and written to
// standard output in large pieces, and the lines that sum the run up.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "cli/exit_status.h"
#include "cli/result_output.h"
#include "maintenance/user_edits.h"

namespace tev {

// Appends "#7 Ann Smith: level 20 → 10" (UTF-8) and its line end; an
// empty value shows as "".
void AppendChangeLine(std::string& out, const FieldChangeLine& line);

// Says on the error stream why a run of changes stopped (refused, a bad
// value, a failure), the refusals with what they left undone ("nothing
// changed"), and gives its status.
ExitStatus StoppedRun(Tev& tev, EditOutcome outcome, const std::string& message,
                      std::string_view left_undone);

class ChangeOutput {
 public:
  explicit ChangeOutput(Tev& tev);

  void Add(std::span<const FieldChangeLine> lines);
  // A line of the run's own, UTF-8.
  void Line(const std::string& utf8);
  // The fields of the lines added so far.
  std::int64_t Fields() const { return fields_; }
  void Finish();

 private:
  void Flush();

  ResultOutput output_;
  std::string pending_;
  std::int64_t fields_ = 0;
};

}  // namespace tev
