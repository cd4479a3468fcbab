/*
 * Sends a command's bytes to standard output or into a ReplacementFile. A file gets its own name
 * only in Finish, which must therefore come after the last Write; any failure ends through Fail.
 */
#include "cli/result_output.h"

#include <cstring>
#include <span>

#include "platform/failure.h"

namespace tev {

ResultOutput::ResultOutput(Tev& tev, std::string what) : tev_(tev), what_(std::move(what)) {}

ResultOutput::ResultOutput(Tev& tev, std::string what, const std::string& file)
    : tev_(tev), what_(std::move(what)) {
  file_.emplace(tev.files, file, file + "$");
  // Without a temporary name to report, the message names the file asked for.
  if (file_->failure()) Failed(file_->temporary().empty() ? file : file_->temporary());
}

void ResultOutput::Failed(const std::string& name) const {
  Fail(Failure::kExportWrite,
       "Cannot write " + what_ + " to " + name + ": " + std::strerror(file_->failure()->error));
}

void ResultOutput::Write(std::string_view bytes) {
  if (!file_) {
    if (!tev_.out.Data(bytes)) {
      Fail(Failure::kExportWrite, FileFailure("Cannot write " + what_ + " to", "standard output"));
    }
    return;
  }
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  if (!file_->Write(std::span(data, bytes.size()))) Failed(file_->temporary());
}

void ResultOutput::Finish() {
  if (file_ && !file_->Commit()) {
    // Only the rename touches the final name; a failure at another step is reported with the
    // temporary one.
    const bool renaming = file_->failure()->step == ReplaceStep::kRename;
    Failed(renaming ? file_->path() : file_->temporary());
  }
}

}  // namespace tev
