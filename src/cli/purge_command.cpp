// tev purge: the batch purge of --purge, or with --dry-run who it would take.
#include "cli/batch_purge.h"
#include "cli/command.h"
#include "cli/result_output.h"
#include "maintenance/purge_preview.h"
#include "platform/cp437.h"

namespace tev {
namespace {

constexpr std::string_view kUsage[] = {"tev purge [--dry-run]"};

constexpr CommandOption kOptions[] = {
    {0, "dry-run", "",
     "write who would go and why, a line each (\"#N name: reason\"), and their count, and "
     "change nothing"},
};

constexpr std::string_view kNotes[] = {
    "The purge of --purge: deleted users and those the purge settings condemn",
    "leave the user file for the purged-users file; its report goes to standard",
    "error. Refused (status 2) while a node is on line or another TEV runs a job.",
    "A dry run ends with status 3 when nobody would go.",
};

ExitStatus Purge(Tev& tev) {
  switch (RunBatchPurge(tev)) {
    case BatchPurgeEnd::kDone:
      return ExitStatus::kDone;
    case BatchPurgeEnd::kRefused:
      return ExitStatus::kRefused;
    case BatchPurgeEnd::kNoUserFile:
      break;
  }
  return ExitStatus::kFailure;
}

// The users as the purge would take them now: only the user file is read,
// so a dry run goes beside running nodes and another TEV's job.
ExitStatus DryRun(Tev& tev) {
  const PurgePreview preview = PreviewPurge(tev);
  std::string text;
  for (const PurgeCandidate& candidate : preview.candidates) {
    text += Cp437ToUtf8(CandidateLine(candidate)) + "\n";
  }
  text += Cp437ToUtf8(PreviewSummary(preview, tev.paths.UserFilePath)) + "\n";
  ResultOutput output(tev, "the dry run");
  output.Write(text);
  output.Finish();
  // The purge itself would fail then: it leaves no user file without users.
  if (preview.LeavesNoUser()) return ExitStatus::kFailure;
  return preview.candidates.empty() ? ExitStatus::kNothingMatched : ExitStatus::kDone;
}

CommandWork ReadPurge(const CommandArguments& arguments) {
  if (!arguments.operands().empty()) {
    throw arguments.Mistake("unexpected argument '" + arguments.operands().front() + "'");
  }
  return arguments.Has("dry-run") ? CommandWork(DryRun) : CommandWork(Purge);
}

}  // namespace

extern const CommandRow kPurgeCommand{
    "purge", ReadPurge, "purge the user file as --purge does, or show who would go",
    kUsage,  kOptions,  kNotes,
};

}  // namespace tev
