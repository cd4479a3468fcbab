// The exit status of each way a command ends, and the stream its words go
// to: results on standard output, everything else on standard error, run
// through the real binary.
#include "cli/exit_status.h"

#include <gtest/gtest.h>

#include "cli/cli_tree.h"
#include "support/run_binary.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

// Names the stream that must hold a case's text. The test requires the other stream to be empty,
// so each case checks both.
enum class Stream { kOutput, kErrors };

// A search that finds nobody ends in kNothingMatched on either stream: list still prints its
// heading and export json an empty array on standard output, while show has only a complaint for
// standard error.
TEST(ExitStatus, EachEndHasItsNumberAndItsStream) {
  // empty gets no tree. There list fails because 'MAXIMUS' is missing, but list --help still ends
  // in kDone, so help must not depend on finding the BBS.
  testing::ScratchFolder folder, empty;
  const std::string root = testing::WriteCliTree(folder.Host(), testing::kCliLayouts[0]);
  struct Case {
    std::string folder;
    Arguments arguments;
    ExitStatus status;
    Stream stream;  // the one that is not empty
    // Looked for anywhere in the stream, so a case gives only the telling part of a message.
    std::string says = "";
    // Only the last case changes this: with kFull the list cannot be written, which must turn a
    // good command into kFailure.
    testing::StandardOutput output = testing::StandardOutput::kPipe;
  } cases[] = {
      {root, {"list"}, ExitStatus::kDone, Stream::kOutput, "Ada Sysop"},
      {root, {"-q", "show", "#1"}, ExitStatus::kDone, Stream::kOutput, "Countess"},
      {root, {"export", "json"}, ExitStatus::kDone, Stream::kOutput, "\"Dave Jones\""},
      {empty.Host(), {"list", "--help"}, ExitStatus::kDone, Stream::kOutput, "Usage: tev list"},
      {root, {"show", "Nobody"}, ExitStatus::kNothingMatched, Stream::kErrors, "no user"},
      {root,
       {"list", "--where", "level > 1000"},
       ExitStatus::kNothingMatched,
       Stream::kOutput,
       "record  name"},
      {root,
       {"export", "json", "--where", "calls > 1000"},
       ExitStatus::kNothingMatched,
       Stream::kOutput,
       "[\n]\n"},
      {root,
       {"list", "--where", "levle < 4"},
       ExitStatus::kUsage,
       Stream::kErrors,
       "tev: syntax error at column 1: "},
      {root, {"show", "#9"}, ExitStatus::kNothingMatched, Stream::kErrors, "no user '#9'"},
      {root, {"show", "Twin"}, ExitStatus::kUsage, Stream::kErrors, "  #4 Twin"},
      {root, {"list", "--frob"}, ExitStatus::kUsage, Stream::kErrors, "unknown option '--frob'"},
      {root, {"list", "--fields", "x"}, ExitStatus::kUsage, Stream::kErrors, "unknown field 'x'"},
      {root, {"-g", "1", "list"}, ExitStatus::kUsage, Stream::kErrors, "does not go with"},
      {root, {"--frob", "list"}, ExitStatus::kUsage, Stream::kErrors, "unknown option"},
      {empty.Host(), {"list"}, ExitStatus::kFailure, Stream::kErrors, "'MAXIMUS' was not found"},
      {root, {"-u", "Nobody", "show", "#1"}, ExitStatus::kFailure, Stream::kErrors, "not found"},
      {root, {"-m", "NONE.PRM", "export", "csv"}, ExitStatus::kFailure, Stream::kErrors, "NONE"},
      {root,
       {"list"},
       ExitStatus::kFailure,
       Stream::kErrors,
       "Cannot write the list to standard output: No space left on device",
       testing::StandardOutput::kFull},
  };
  for (const Case& c : cases) {
    // Names the case in a failure. Several cases run a plain list, so the status and text checks
    // print r.output as well.
    const std::string what = ::testing::PrintToString(c.arguments);
    const testing::BinaryResult r =
        testing::RunTevBinary(c.folder, c.arguments, {}, {c.output, std::nullopt});
    EXPECT_EQ(r.errorlevel, Errorlevel(c.status)) << what << r.output;
    const std::string& said = c.stream == Stream::kOutput ? r.standard_output : r.errors;
    const std::string& silent = c.stream == Stream::kOutput ? r.errors : r.standard_output;
    EXPECT_NE(said.find(c.says), std::string::npos) << what << r.output;
    // Compared whole, not searched: one stray warning beside a good result fails the case.
    EXPECT_EQ(silent, "") << what;
    // The escape byte begins terminal control sequences such as colours, which have no place in
    // output that goes to a pipe or a file.
    EXPECT_EQ(r.output.find('\x1b'), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace tev
