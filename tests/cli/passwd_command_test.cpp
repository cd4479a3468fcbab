// tev passwd, run as a program: the password typed twice at a terminal
// without its echo, or given as a line of standard input, stored as W on
// the record screen stores it (the digest where the record keeps one), on
// both record layouts; an empty, long or mistyped password stores nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/change_tree.h"
#include "platform/clock.h"
#include "support/pty.h"
#include "support/shell_command.h"
#include "userfile/password_change.h"
#include "userfile/record_text.h"

namespace tev::testing {
namespace {

class PasswdCommand : public ChangeTreeTest {
 protected:
  static std::string NulPaddedText(std::string text) {
    text.resize(kPasswordWidth, '\0');
    return text;
  }

  // The command through the shell, the input piped in.
  ShellResult Piped(const std::string& input, const std::string& arguments) const {
    return RunShell("cd " + ShellQuoted(root) + " && printf " + ShellQuoted(input) + " | " +
                    ShellQuoted(TEV_BINARY) + " passwd " + arguments);
  }

  // The command on a terminal of its own, each line typed once its prompt
  // has come; its exit status and what the terminal showed.
  std::pair<int, std::string> Typed(const std::vector<std::string>& prompts_and_lines) const {
    Pty pty(25, 80, false);
    const pid_t child = ::fork();
    if (child == 0) {
      if (::chdir(root.c_str()) != 0) ::_exit(127);
      for (const int fd : {0, 1, 2}) ::dup2(pty.Terminal(), fd);
      ::execl(TEV_BINARY, TEV_BINARY, "passwd", "#2", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    std::string shown;
    for (std::size_t i = 0; i + 1 < prompts_and_lines.size(); i += 2) {
      while (shown.find(prompts_and_lines[i]) == std::string::npos) {
        const std::string fresh = pty.Received(shown.size() + 1);
        if (fresh.empty()) break;
        shown += fresh;
      }
      pty.Type(prompts_and_lines[i + 1]);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    shown += pty.ReceivedUntilQuiet();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, shown};
  }

  // The user file with #2's password stored as the record's rule stores it,
  // stamped when the file says (on today's date).
  std::string WithPassword(const std::string& password) const {
    const DateStamp stamp = RecordIn(UserFile(), 1).passwordChangeStamp();
    const DateStamp today = CurrentStamp(SystemClock().Now());
    EXPECT_EQ(stamp.date, today.date);
    return With(before, 1, [&](UserRecord& u) { StorePassword(u, password, stamp); });
  }
};

INSTANTIATE_TEST_SUITE_P(Layouts, PasswdCommand, ::testing::ValuesIn(kCliLayouts), LayoutName);

TEST_P(PasswdCommand, TypedTwiceAtATerminalWithoutItsEcho) {
  const auto [status, shown] =
      Typed({"New password: ", "K\xC3\xB6nig7\r", "The same again: ", "K\xC3\xB6nig7\r"});
  EXPECT_EQ(status, 0) << shown;
  EXPECT_EQ(shown.find("nig7"), std::string::npos) << "the password was echoed: " << shown;
  EXPECT_NE(shown.find("1 user changed"), std::string::npos) << shown;
  ExpectFiles(WithPassword("K\x94nig7"));
}

TEST_P(PasswdCommand, TwoPasswordsThatDifferStoreNothing) {
  const auto [status, shown] =
      Typed({"New password: ", "first1\r", "The same again: ", "second2\r"});
  EXPECT_EQ(status, 4);
  EXPECT_NE(shown.find("tev: the two passwords differ; nothing changed"), std::string::npos)
      << shown;
  EXPECT_EQ(FolderBytes(root), files_before);
}

// Both of the record's rules: the digest where bit 6 says the record keeps
// one, else the text.
TEST_P(PasswdCommand, ALineOfStandardInputStoredByTheRecordsRule) {
  for (const bool digest : {true, false}) {
    SCOPED_TRACE(digest ? "digest" : "text");
    before = With(before, 1, [&](UserRecord& u) {
      u.setFlags1(static_cast<std::uint8_t>(digest ? u.flags1() | kEncryptedPassword
                                                   : u.flags1() & ~kEncryptedPassword));
      u.setPassword("old one");
    });
    WriteBytes(root + "/USER.BBS", before);
    const ShellResult r = Piped("Secret1\\nnot this\\n", "'#2'");
    EXPECT_EQ(r.status, 0) << r.output;
    ExpectFiles(WithPassword("Secret1"));
    EXPECT_EQ(RecordIn(UserFile(), 1).password() == NulPaddedText("Secret1"), !digest);
  }
}

TEST_P(PasswdCommand, AnEmptyPasswordOnlyWithEmpty) {
  const struct {
    std::string input, arguments;
    int status;
    std::string message;
  } refused[] = {
      {"\\n", "'#2'", 4,
       "tev: an empty password leaves the user without one: --empty stores it; nothing "
       "changed\n"},
      {"", "'#2'", 4, "tev: no password on standard input\n"},
      {"seventeen-letters\\n", "'#2'", 4,
       "tev: a password has at most 16 characters; nothing changed\n"},
      {"x\\n", "--empty --stdin '#2'", 4, "tev: --empty reads no password"},
      {"x\\n", "Nobody", 3, "tev: no user 'Nobody' in USER.BBS\n"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.arguments);
    const ShellResult r = Piped(c.input, c.arguments);
    EXPECT_EQ(r.status, c.status);
    EXPECT_TRUE(r.output.starts_with(c.message)) << r.output;
    EXPECT_EQ(FolderBytes(root), files_before);
  }
  const ShellResult r = Piped("", "--empty '#2'");
  EXPECT_EQ(r.status, 0) << r.output;
  ExpectFiles(WithPassword(""));
  const UserRecord cleared = RecordIn(UserFile(), 1);
  EXPECT_EQ(UpToNul(cleared.password()), "");
  EXPECT_EQ(cleared.flags1() & kEncryptedPassword, 0);
}

}  // namespace
}  // namespace tev::testing
