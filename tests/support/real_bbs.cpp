/*
 * Copies a folder tree over the scratch folder, replacing files of the same name.
 */
#include "support/real_bbs.h"

namespace tev::testing {

void CopyRealFiles(const std::filesystem::path& from, const ScratchFolder& to) {
  namespace fs = std::filesystem;
  fs::copy(from, to.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(to.path())) {
    // Adds the owner's bits and keeps the others, so folders stay searchable.
    fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::add);
  }
}

}  // namespace tev::testing
