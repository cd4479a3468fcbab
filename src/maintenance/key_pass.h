#pragma once
// The pass over the whole user file that sets and clears keys of the users
// of chosen levels, in place, while BBS nodes may be using the file.
#include <cstdint>
#include <string>

#include "maintenance/key_settings.h"
#include "platform/files.h"
#include "userfile/record_layout.h"

namespace tev {

// Changes the keys of every record of the file whose level the changes
// name, in file order, and returns how many records it changed. Records are
// read a block at a time and each block's changed records are written back
// before the next block is read, so a record goes back as it was just read
// with only its key bits changed. No byte of a record whose keys stay as
// they are is written, nor a byte past the image of the last changed one of
// neighbours (the bytes a stride of more than the image keeps between two
// changed neighbours go back as they were just read). A read or
// write that fails ends through the failure exit; the records written by
// then keep their new keys.
std::int64_t ApplyKeyChanges(const Files& files, const std::string& path,
                             const RecordLayout& layout, std::uint32_t stride,
                             const KeyChanges& changes);

}  // namespace tev
