// scripts/run on a project of its own beside the real scripts: quiet while
// the build works, the compiler's errors shown when it fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/scratch_folder.h"
#include "support/shell_command.h"

namespace tev {
namespace {

namespace fs = std::filesystem;
using testing::ShellQuoted;

TEST(RunScript, ShowsTheCompilersErrorsWhenTheBuildFails) {
  struct Case {
    const char* what;
    const char* program;  // the source of tev and make_demo_bbs
    bool builds;
    std::string says;  // the whole output of a build that works, else a part
  } cases[] = {
      {"a source that does not compile", "int main() { return tev_undeclared_name; }\n", false,
       "tev_undeclared_name"},
      {"one that does", "#include <cstdio>\nint main() { std::puts(\"the program ran\"); }\n", true,
       "the program ran\n"},
  };
  for (const Case& c : cases) {
    testing::ScratchFolder top;
    fs::create_directories(top / "scripts");
    for (const char* script : {"scripts/run", "scripts/deps.sh"}) {
      fs::copy_file(fs::path(TEV_SOURCE_DIR) / script, top / script);
    }
    top.Write("CMakeLists.txt",
              "cmake_minimum_required(VERSION 3.25)\n"
              "project(scratch LANGUAGES CXX)\n"
              "add_executable(tev tev.cpp)\n"
              "add_executable(make_demo_bbs tev.cpp)\n");
    top.Write("tev.cpp", std::string(c.program));
    const auto r = testing::RunShell("cd " + ShellQuoted(top.Host()) + " && scripts/run --version");
    if (c.builds) {
      EXPECT_EQ(r.status, 0) << c.what << r.output;
      EXPECT_EQ(r.output, c.says) << c.what;
    } else {
      EXPECT_NE(r.status, 0) << c.what << r.output;
      EXPECT_NE(r.output.find(c.says), std::string::npos) << c.what << r.output;
      EXPECT_NE(r.output.find("error"), std::string::npos) << c.what << r.output;
    }
  }
}

}  // namespace
}  // namespace tev
