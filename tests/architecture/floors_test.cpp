// The floors of the source tree: a file may include its own folder and the
// floors below it, never a floor above, and never a neighbour on its own
// floor. Every folder of src/ must have its floor here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace tev {
namespace {

namespace fs = std::filesystem;

// Bottom to top; main.cpp stands above them all.
const std::map<std::string, int> kFloors = {
    {"platform", 0},    {"userfile", 1}, {"state", 2},   {"toolkit", 3},
    {"screen", 4},      {"commands", 5}, {"menus", 5},   {"search", 5},
    {"maintenance", 5}, {"cli", 6},      {"startup", 7},
};
constexpr int kMainFloor = 8;

struct Include {
  std::string file;    // the including file, relative to src/
  std::string target;  // the included path as written
};

std::string FolderOf(const std::string& path) {
  const auto slash = path.find('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

std::optional<int> FloorOf(const std::string& file) {
  if (file == "main.cpp") return kMainFloor;
  const auto floor = kFloors.find(FolderOf(file));
  if (floor == kFloors.end()) return std::nullopt;
  return floor->second;
}

// The included file relative to src/, however the include spells it:
// "screen/x.h", <screen/x.h>, "../screen/x.h" from a folder of src/, or a
// path through other folders ("toolkit/../screen/x.h").
std::string Resolved(const Include& include) {
  fs::path target(include.target);
  if (include.target.starts_with(".")) target = fs::path(include.file).parent_path() / target;
  return target.lexically_normal().generic_string();
}

// The includes that break the rule, as "file -> target".
std::vector<std::string> Violations(const std::vector<Include>& includes) {
  std::vector<std::string> broken;
  for (const Include& include : includes) {
    const std::optional<int> from = FloorOf(include.file), to = FloorOf(Resolved(include));
    if (!from || !to) continue;  // a folder without a floor is reported apart
    const bool same_folder = FolderOf(include.file) == FolderOf(Resolved(include));
    if (!same_folder && *to >= *from) broken.push_back(include.file + " -> " + include.target);
  }
  return broken;
}

const fs::path kSource = fs::path(TEV_SOURCE_DIR) / "src";

// The paths a source names in its includes, in quotes or in angle brackets.
std::vector<std::string> IncludedPaths(std::istream& in) {
  const std::regex include(R"re(^\s*#\s*include\s*["<]([^">]+)[">])re");
  std::vector<std::string> paths;
  std::smatch match;
  for (std::string line; std::getline(in, line);) {
    if (std::regex_search(line, match, include)) paths.push_back(match[1]);
  }
  return paths;
}

std::vector<Include> SourceIncludes() {
  std::vector<Include> includes;
  for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
    if (!entry.is_regular_file()) continue;
    const std::string file = fs::relative(entry.path(), kSource).generic_string();
    std::ifstream in(entry.path());
    for (const std::string& path : IncludedPaths(in)) includes.push_back({file, path});
  }
  return includes;
}

TEST(Floors, NoIncludeReachesUpOrSideways) {
  const std::vector<Include> includes = SourceIncludes();
  ASSERT_GT(includes.size(), 100u) << "no sources under " << kSource;
  for (const std::string& broken : Violations(includes)) ADD_FAILURE() << broken;
}

TEST(Floors, EveryFolderOfTheSourcesHasAFloor) {
  for (const auto& entry : fs::directory_iterator(kSource)) {
    if (!entry.is_directory()) continue;
    const std::string folder = entry.path().filename().string();
    EXPECT_TRUE(kFloors.contains(folder)) << "src/" << folder << " has no floor";
  }
}

TEST(Floors, TheRuleCatchesIncludesUpAndSideways) {
  EXPECT_EQ(
      Violations({{"toolkit/boxes.cpp", "screen/record_screen.h"},
                  {"state/tev.h", "menus/config.h"},
                  {"commands/a.cpp", "search/search.h"},
                  {"screen/main_loop.cpp", "startup/key_table.h"}}),
      (std::vector<std::string>{
          "toolkit/boxes.cpp -> screen/record_screen.h", "state/tev.h -> menus/config.h",
          "commands/a.cpp -> search/search.h", "screen/main_loop.cpp -> startup/key_table.h"}));
  EXPECT_TRUE(Violations({{"screen/main_loop.cpp", "screen/key_table.h"},
                          {"startup/key_table.cpp", "commands/flag_commands.h"},
                          {"main.cpp", "startup/run.h"},
                          {"userfile/user_file.cpp", "platform/files.h"}})
                  .empty());
  // Every spelling of the same include.
  EXPECT_EQ(Violations({{"toolkit/boxes.cpp", "../screen/record_screen.h"},
                        {"toolkit/boxes.cpp", "toolkit/../screen/record_screen.h"},
                        {"toolkit/boxes.cpp", "./../screen/record_screen.h"},
                        {"toolkit/boxes.cpp", "../toolkit/boxes.h"},
                        {"toolkit/boxes.cpp", "../platform/files.h"}}),
            (std::vector<std::string>{"toolkit/boxes.cpp -> ../screen/record_screen.h",
                                      "toolkit/boxes.cpp -> toolkit/../screen/record_screen.h",
                                      "toolkit/boxes.cpp -> ./../screen/record_screen.h"}));
  std::istringstream source(
      "#include <screen/record_screen.h>\n"
      "  #  include \"../menus/menu_bar.h\"\n"
      "#include <vector>\n"
      "// #include is not an include here\n");
  EXPECT_EQ(IncludedPaths(source),
            (std::vector<std::string>{"screen/record_screen.h", "../menus/menu_bar.h", "vector"}));
}

}  // namespace
}  // namespace tev
