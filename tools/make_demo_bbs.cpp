// make_demo_bbs FOLDER: writes the demo BBS into the folder, with the help
// file of the source tree beside it.
#include <cstdio>
#include <filesystem>

#include "bbs_builder/bbs_tree.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_bbs FOLDER\n");
    return 2;
  }
  const tev::builder::BbsTree tree = tev::builder::DemoTree(argv[1]);
  if (tree.Write().empty()) {
    std::fprintf(stderr, "make_demo_bbs: could not write the BBS files into %s\n", argv[1]);
    return 1;
  }
  std::error_code error;
  std::filesystem::copy_file(TEV_HELP_FILE, std::filesystem::path(argv[1]) / "TEV.HLP",
                             std::filesystem::copy_options::overwrite_existing, error);
  if (error) {
    std::fprintf(stderr, "make_demo_bbs: could not copy %s: %s\n", TEV_HELP_FILE,
                 error.message().c_str());
    return 1;
  }
  std::printf("Wrote a BBS of %zu users into %s\n", tree.users.size(), argv[1]);
  return 0;
}
