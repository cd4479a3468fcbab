#pragma once
// Where a command's results go: standard output, or a file named on the
// command line (-o), written under the name + "$" beside it, flushed and
// renamed into place, so that a run that fails leaves the file as it was
// and no half file.
#include <optional>
#include <string>
#include <string_view>

#include "platform/replacement_file.h"
#include "state/tev.h"

namespace tev {

class ResultOutput {
 public:
  // Standard output; `what` names the results in a failure ("the export").
  ResultOutput(Tev& tev, std::string what);
  // The file, created or replaced once the results are whole.
  ResultOutput(Tev& tev, std::string what, const std::string& file);

  // The bytes, written as they are: large pieces, gathered by the caller.
  // A write that fails ends through the failure exit.
  void Write(std::string_view bytes);
  // Puts a file in place; nothing to do for standard output.
  void Finish();

 private:
  // The file's replacement failed at the step that touches the name.
  [[noreturn]] void Failed(const std::string& name) const;

  Tev& tev_;
  std::string what_;
  std::optional<ReplacementFile> file_;
};

}  // namespace tev
