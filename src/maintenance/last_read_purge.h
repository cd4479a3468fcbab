#pragma once
// The last-read slots of purged users cleared in every message area: the
// area data file names each area's path and kind, and the area's last-read
// file holds one slot per last-read pointer.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/files.h"

namespace tev {

// An area's last-read file (a DOS name as the area data gives it, upper
// case) and the bytes of one slot in it.
struct LastReadFile {
  std::string name;
  std::uint32_t slot_size;
  bool operator==(const LastReadFile&) const = default;
};

// The last-read files of the areas, in the file's order: "LASTREAD.BBS" in
// the folder of a *.MSG area (2-byte slots), the base name + ".SQL" of a
// Squish area (4-byte slots); areas of other kinds name none. The override
// entries are 8 bytes (DOS and OS/2 builds of the BBS) or 12 (its Unix
// build), whichever walks from record to record of the same fixed length to
// the file's end; a damaged record ends the walk.
std::vector<LastReadFile> LastReadFiles(std::span<const std::uint8_t> area_data);

// Writes zeros into the slot of each pointer that lies in the file (it is
// longer than pointer x slot size + 1): the file is only written, never
// read. A file that is a symbolic link, or no regular file, is not opened.
// False when the file cannot be opened or written.
bool ClearSlots(const Files& files, const LastReadFile& file,
                std::span<const std::uint16_t> pointers);

// The walk over the area data file: the last-read file of each area that
// exists, named by its host path. An area path without a drive or leading
// slash is taken relative to the system path. A name that is missing but
// exists with ".DAT" added is read with it. A missing or unreadable area
// data file names none.
std::vector<LastReadFile> ExistingLastReadFiles(const Files& files,
                                                const std::string& area_data_path,
                                                const std::string& system_path);

}  // namespace tev
