/*
 * Turns a BbsTree description into files under its root folder. Write makes the root, then runs
 * one step per group of files, joined so that the first failure stops the rest. The images come
 * from the other builder functions; the helpers here settle names, folders and which optional
 * files exist. File names are joined to the system path directly, so that path has to end in a
 * separator.
 */
#include "bbs_builder/bbs_tree.h"

#include <cstdio>

#include "bbs_builder/tree_files.h"
#include "bbs_builder/tree_images.h"

namespace tev::builder {
namespace {

std::string SystemPath(const BbsTree& tree) {
  return tree.system_path.empty() ? ".\\" : tree.system_path;
}

std::string ActiveFileName(int node) {
  char name[16];
  // Two upper-case hex digits, so node 10 gives ACTIVE0A.BBS; the mask keeps the name at 12
  // characters, within the buffer.
  std::snprintf(name, sizeof name, "ACTIVE%02X.BBS", node & 0xFF);
  return name;
}

// A *.MSG area keeps LASTREAD.BBS in its folder; a Squish base keeps its
// pointers in base + ".SQL" beside the base.
std::string LastReadName(const MessageArea& area) {
  if (area.squish) return area.path + ".SQL";
  const bool separated =
      !area.path.empty() && (area.path.back() == '\\' || area.path.back() == '/');
  return area.path + (separated ? "" : "\\") + "LASTREAD.BBS";
}

bool WriteAreas(const BbsTree& tree) {
  if (!WriteTreeFile(TreePath(tree.root, tree.area_data + ".DAT"),
                     AreaDataImage(tree.message_areas)))
    return false;
  for (std::size_t a = 0; a < tree.message_areas.size(); ++a) {
    const MessageArea& area = tree.message_areas[a];
    if (!WriteTreeFile(TreePath(tree.root, LastReadName(area)),
                       LastReadImage(static_cast<int>(a), area.squish, tree.users)))
      return false;
  }
  return true;
}

bool WriteUserFiles(const BbsTree& tree) {
  const UserFileImages images = UserImages(tree);
  const std::string base = tree.user_file;
  if (!WriteTreeFile(TreePath(tree.root, base + ".BBS"), images.users)) return false;
  // The .EXT file is written only when there is description data, and the .IDX file only when
  // write_index asks for it.
  if (!images.descriptions.empty() &&
      !WriteTreeFile(TreePath(tree.root, base + ".EXT"), images.descriptions))
    return false;
  return !tree.write_index || WriteTreeFile(TreePath(tree.root, base + ".IDX"), images.index);
}

bool WriteSystemFiles(const BbsTree& tree) {
  const std::string system = SystemPath(tree);
  // The folder has to exist before the files below are put into it.
  if (!MakeFolder(TreePath(tree.root, system))) return false;
  for (int node : tree.active_nodes) {
    if (!WriteTreeFile(TreePath(tree.root, system + ActiveFileName(node)), {})) return false;
  }
  if (tree.config && !WriteTreeFile(TreePath(tree.root, system + "TEV.CFG"),
                                    Bytes(tree.config->begin(), tree.config->end())))
    return false;
  return tree.help_lines.empty() ||
         WriteTextFile(TreePath(tree.root, system + "TEV.HLP"), tree.help_lines);
}

}  // namespace

std::vector<ClassDefinition> StandardClasses() {
  // Levels ascend, and the demo configuration stores its per-class settings by position in this
  // list. The last number in each row is what OldLevelOf looks up for sample users.
  return {
      {0, 'T', "Transient", -2}, {10, 'D', "Demoted", 0}, {20, 'L', "Limited", 1},
      {30, 'N', "Normal", 2},    {40, 'W', "Worthy", 3},  {50, 'P', "Privil", 4},
      {60, 'F', "Favored", 5},   {70, 'E', "Extra", 6},   {80, 'C', "Clerk", 7},
      {90, 'A', "AsstSysop", 8}, {100, 'S', "Sysop", 10}, {65535, 'H', "Hidden", 11},
  };
}

std::string BbsTree::Write() const {
  if (!MakeFolder(root)) return {};
  const bool written =
      WriteSystemFiles(*this) &&
      WriteTreeFile(TreePath(root, prm_name), ParameterFileImage(*this)) &&
      WriteTreeFile(TreePath(root, access_file + ".DAT"), AccessFileImage(classes)) &&
      WriteTextFile(TreePath(root, compression_config),
                    compression_lines.empty() ? DefaultCompressionLines() : compression_lines) &&
      WriteUserFiles(*this) && WriteAreas(*this);
  // An empty string reports failure; files written before the failing step stay in place.
  return written ? root : std::string();
}

}  // namespace tev::builder
