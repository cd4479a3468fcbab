// The README's and the man page's examples, run as written on a copy of the
// Linux tree the BBS wrote, at a scratch path that stands for /srv/bbs and
// from another folder, with cron's bare environment: each reaches the BBS
// and does what it says.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"
#include "support/bytes.h"
#include "support/real_bbs.h"
#include "support/scratch_folder.h"
#include "support/shell_command.h"
#include "userfile/record_layout.h"

namespace tev {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::ShellQuoted;

constexpr std::size_t kRecord = 468;  // the Linux build's user record

// The command of a line, without the five time fields of a crontab line.
std::string WithoutSchedule(const std::string& line) {
  static const std::regex schedule(R"(^([0-9*,/-]+\s+){5}(.*)$)");
  std::smatch match;
  return std::regex_match(line, match, schedule) ? match[2].str() : line;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The command lines of the README's code blocks that work on /srv/bbs.
std::vector<std::string> ReadmeExamples() {
  std::vector<std::string> commands;
  bool in_block = false;
  for (const std::string& line : Lines(FileBytes(TEV_SOURCE_DIR "/README.md"))) {
    if (line.starts_with("```")) {
      in_block = !in_block;
    } else if (in_block && line.find("/srv/bbs") != std::string::npos) {
      const std::string command = WithoutSchedule(line);
      if (command.starts_with("tev ") || command.starts_with("cd ")) commands.push_back(command);
    }
  }
  return commands;
}

// The man page's EXAMPLES as they render: the lines between .nf and .fi.
std::vector<std::string> ManPageExamples() {
  std::vector<std::string> commands;
  bool in_examples = false, in_block = false;
  for (std::string line : Lines(FileBytes(TEV_SOURCE_DIR "/doc/tev.1"))) {
    if (line.starts_with(".SH")) in_examples = line == ".SH EXAMPLES";
    if (line == ".nf" || line == ".fi") {
      in_block = line == ".nf";
      continue;
    }
    if (!in_examples || !in_block) continue;
    const std::pair<std::string, std::string> escapes[] = {
        {"\\-", "-"}, {"\\(aq", "'"}, {"\\e", "\\"}};
    for (const auto& [escape, text] : escapes) {
      for (std::size_t at; (at = line.find(escape)) != std::string::npos;) {
        line.replace(at, escape.size(), text);
      }
    }
    commands.push_back(WithoutSchedule(line));
  }
  return commands;
}

// One example on a fresh copy of the tree.
class ExampleRun {
 public:
  ExampleRun() {
    testing::CopyRealFiles(testing::kRealBbsWritten / "unix", bbs_);
    user_file_ = File("etc/user.bbs");
    user_index_ = File("etc/user.idx");
    last_user_ = File("lastus01.bbs");
    caller_.Write("caller.txt", "Calls from the examples\n");
  }

  // Runs the command and checks what it must have done, told by what it
  // runs.
  void ExpectDone(const std::string& command) const {
    for (const char* tool : {"jq ", "python3 "}) {
      if (command.find(tool) != std::string::npos &&
          std::system(("command -v " + std::string(tool) + ">/dev/null 2>&1").c_str()) != 0) {
        return;  // the script's tool is missing here, not TEV
      }
    }
    if (command.find(" -g ") != std::string::npos || command.find(" /g") != std::string::npos) {
      return ExpectTheScreen(command);
    }
    const testing::ShellResult r = RunBatch(command);
    ASSERT_EQ(r.status, 0) << command << "\n" << r.output;
    if (IsCommand(command)) return ExpectTheCommandsResult(command, r.output);
    if (command.find("--purge") != std::string::npos) {
      // The deleted John Smith leaves the user file for the purged users'.
      EXPECT_EQ(File("etc/user.bbs").size(), user_file_.size() - kRecord) << command;
      EXPECT_EQ(File("etc/user.prg").size(), kRecord) << command;
    } else if (command.find("--sort") != std::string::npos) {
      EXPECT_EQ(File("etc/user.bak"), user_file_) << command;
      EXPECT_EQ(File("etc/user.bbs").size(), user_file_.size()) << command;
    } else if (command.find(" -a ") != std::string::npos) {
      EXPECT_NE(File("lastus01.bbs"), last_user_) << command;
      EXPECT_NE(File("etc/user.ext").find("Calls from the examples"), std::string::npos) << command;
    } else if (command.find("--export json") != std::string::npos) {
      EXPECT_EQ(r.output, "Prince\n") << command;  // the one user who never called
    } else {
      ADD_FAILURE() << "an example without a check: " << command;
    }
  }

 private:
  // A file of the tree, its name in any case.
  std::string File(const std::string& name) const { return FileBytes(bbs_.files.HostPath(name)); }

  static bool Runs(const std::string& command, const std::string& part) {
    return command.find(part) != std::string::npos;
  }

  // Whether the example runs one of the command words.
  static bool IsCommand(const std::string& command) {
    return Runs(command, " list") || Runs(command, " show ") || Runs(command, " export ") ||
           Runs(command, " purge") || Runs(command, " sort ") || Runs(command, " describe ") ||
           IsChange(command);
  }
  static bool IsChange(const std::string& command) {
    return Runs(command, " set ") || Runs(command, " keys ") || Runs(command, " delete ") ||
           Runs(command, " rename ") || Runs(command, " add ") || Runs(command, " import ");
  }

  // What the examples of the commands that change users print and change.
  void ExpectTheChange(const std::string& command, const std::string& output) const {
    const std::string& users = File("etc/user.bbs");
    if (Runs(command, " | jq -c ") && Runs(command, " import ")) {
      EXPECT_EQ(output,
                "#1 Ada Sysop: msg_area 3 \u2192 1\n"
                "#2 Mary Ann Evans: msg_area 2 \u2192 1\n"
                "#3 John Smith: msg_area 3 \u2192 1\n"
                "3 users changed, 3 fields\n")
          << command;
      for (int record = 0; record < 4; ++record) {
        EXPECT_EQ(
            testing::CString(users, record * kRecord + kLinuxLayout[UserField::msgArea].offset),
            "1")
            << command;
      }
    } else if (Runs(command, " import ")) {
      EXPECT_EQ(output,
                "#3 John Smith: city Springfield \u2192 Shelbyville\n1 user changed, 1 field\n")
          << command;
      EXPECT_EQ(testing::CString(users, 2 * kRecord + kLinuxLayout[UserField::city].offset),
                "Shelbyville")
          << command;
    } else if (Runs(command, " set --dry-run ")) {
      EXPECT_EQ(output,
                "#3 John Smith: class Limited \u2192 Normal\n"
                "#3 John Smith: level 20 \u2192 30\n"
                "1 user would change (dry run)\n")
          << command;
      EXPECT_EQ(users, user_file_) << command;
    } else if (Runs(command, " keys ")) {
      EXPECT_EQ(output, "#2 Mary Ann Evans: keys 18AX \u2192 18AB\n1 user changed\n") << command;
      EXPECT_EQ(testing::LongAt(users, kRecord + kLinuxLayout[UserField::keys].offset), 0x381u)
          << command;
    } else if (Runs(command, " delete ")) {
      EXPECT_EQ(output,
                "#4 Prince: state normal \u2192 deleted\n"
                "1 user changed; the next purge takes deleted users out of the user file\n")
          << command;
    } else if (Runs(command, " rename ")) {
      EXPECT_EQ(output, "#3 John Smith: name John Smith \u2192 John Q. Smith\n1 user changed\n")
          << command;
      EXPECT_NE(File("etc/user.idx"), user_index_) << command;
    } else if (Runs(command, " add ")) {
      EXPECT_EQ(output, "#5 Ada Lovelace: added\n") << command;
      EXPECT_EQ(users.size(), user_file_.size() + kRecord) << command;
    } else {
      ADD_FAILURE() << "a change's example without a check: " << command;
    }
    if (!Runs(command, " --dry-run ")) {
      EXPECT_NE(users, user_file_) << command;
    }
  }

  // What the command words' examples print, told by what they run.
  void ExpectTheCommandsResult(const std::string& command, const std::string& output) const {
    if (IsChange(command)) {
      ExpectTheChange(command, output);
    } else if (Runs(command, "echo \"exit status $?\"") && Runs(command, "--where")) {
      EXPECT_EQ(output, "[\n]\nexit status 3\n") << command;  // nobody called so often
    } else if (Runs(command, "echo \"exit status $?\"")) {
      EXPECT_EQ(output, "exit status 3\n") << command;  // nobody of that name
    } else if (Runs(command, " list --where ")) {
      EXPECT_EQ(output,
                "record  name            level\n"
                "     2  Mary Ann Evans     30\n"
                "     3  John Smith         20\n")
          << command;
    } else if (Runs(command, " purge --dry-run")) {
      EXPECT_EQ(output, "#3 John Smith: Deleted flag set.\n1 user would be purged\n") << command;
      EXPECT_EQ(File("etc/user.bbs"), user_file_) << command;
    } else if (Runs(command, " sort ")) {
      EXPECT_EQ(File("etc/user.bak"), user_file_) << command;
      EXPECT_EQ(File("etc/user.bbs").size(), user_file_.size()) << command;
    } else if (Runs(command, " describe ")) {
      EXPECT_EQ(output, "") << command;
      EXPECT_NE(File("lastus01.bbs"), last_user_) << command;
      EXPECT_NE(File("etc/user.ext").find("Calls from the examples"), std::string::npos) << command;
    } else if (Runs(command, " export csv -o users.csv")) {
      EXPECT_EQ(output, "") << command;
      EXPECT_EQ(File("users.csv"), RunBatch("tev -C /srv/bbs -m etc/max.prm --export csv").output);
    } else if (Runs(command, " | jq ")) {
      EXPECT_EQ(output, "John Smith\n") << command;
    } else if (Runs(command, " | python3 ")) {
      EXPECT_EQ(output, "Kingston, ON\nNuneaton, Warwickshire\nSpringfield\nMinneapolis\n")
          << command;
    } else if (Runs(command, " show 'george eliot'")) {
      EXPECT_TRUE(
          output.starts_with("record                  2\n"
                             "name                    Mary Ann Evans\n"
                             "alias                   George Eliot\n"))
          << command << "\n"
          << output;
    } else if (Runs(command, " list --sort ")) {
      EXPECT_EQ(output,
                "record  name            calls  last_call   state\n"
                "     1  Ada Sysop           3  2026-12-21  normal\n"
                "     3  John Smith          1  2026-12-21  deleted\n"
                "     2  Mary Ann Evans      1  2026-12-21  normal\n"
                "     4  Prince              0              normal\n")
          << command;
    } else if (command.ends_with(" list")) {
      EXPECT_TRUE(output.starts_with("record  name            alias         city  "))
          << command << "\n"
          << output;
      EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 5) << output;
    } else {
      ADD_FAILURE() << "a command's example without a check: " << command;
    }
  }

  // The command with the scratch paths, as one word for a shell.
  std::string Prepared(std::string command) const {
    const std::pair<std::string, std::string> stand_ins[] = {
        {"/srv/bbs", bbs_.Host()}, {"/tmp/caller.txt", caller_.Host("caller.txt")}};
    for (const auto& [stand_in, path] : stand_ins) {
      for (std::size_t at; (at = command.find(stand_in)) != std::string::npos;) {
        command.replace(at, stand_in.size(), path);
      }
    }
    return ShellQuoted("set -o pipefail; " + command);
  }

  // All of cron's environment: a PATH that finds tev, and a home.
  std::string Path() const {
    return fs::path(TEV_BINARY).parent_path().string() + ":/usr/bin:/bin";
  }

  testing::ShellResult RunBatch(const std::string& command) const {
    return testing::RunShell(
        "cd " + ShellQuoted(home_.Host()) + " && env -i PATH=" + ShellQuoted(Path()) +
        " HOME=" + ShellQuoted(home_.Host()) + " bash -c " + Prepared(command));
  }

  // A full-screen example in a terminal: the record screen of the user it
  // asks for, the last of the tree's four for user 25.
  void ExpectTheScreen(const std::string& command) const {
    if (!testing::TmuxSession::Available()) return;
    testing::TmuxSession tmux(home_.Host(), "-c " + Prepared(command), 80, 25,
                              {{"PATH", Path()}, {"HOME", home_.Host()}}, "bash");
    EXPECT_TRUE(tmux.WaitFor("Record     4 of     4"))
        << command << ::testing::PrintToString(tmux.Lines());
    tmux.SendKeys("C-c");
    EXPECT_TRUE(tmux.WaitUntilDead());
  }

  testing::ScratchFolder bbs_, home_, caller_;
  std::string user_file_, user_index_, last_user_;
};

TEST(Examples, TheReadmesCronLineExportAndScriptsWorkAsWritten) {
  const std::vector<std::string> commands = ReadmeExamples();
  EXPECT_EQ(commands.size(), 21u);
  for (const std::string& command : commands) ExampleRun().ExpectDone(command);
}

TEST(Examples, TheManPagesExamplesWorkAsWritten) {
  const std::vector<std::string> commands = ManPageExamples();
  EXPECT_EQ(commands.size(), 20u);
  for (const std::string& command : commands) ExampleRun().ExpectDone(command);
}

}  // namespace
}  // namespace tev
