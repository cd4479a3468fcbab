#pragma once
// The pass over the whole user file that sets and clears keys of the users
// of chosen levels, in place, while BBS nodes may be using the file.
#include <cstdint>
#include <string>

#include "maintenance/key_settings.h"
#include "platform/files.h"
#include "userfile/record_layout.h"

namespace tev {

// How the pass reaches the records. Mapped: the file's pages are mapped and
// only the four key bytes of a changed record are stored into them, so a
// node's write to any other byte of the file meanwhile survives, and many
// changed records cost no system call each. Written: records are read a
// block at a time and each block's changed records written back before the
// next block is read, each as it was just read with only its key bits
// changed (neighbours in one write, with the bytes a stride of more than
// the image keeps between them as just read); no byte of a record whose
// keys stay is written. The mapped way falls back to the written one for a
// file that cannot be mapped. Nodes only write records and append; a file
// that another program cuts short while it is mapped ends the program
// (SIGBUS, the terminal given back) with the records changed by then kept.
enum class KeyPassWay { kMapped, kWritten };

// Changes the keys of every record of the file whose level the changes
// name, in file order, and returns how many records it changed. Records
// appended meanwhile are left for the next run. A read or write that fails
// ends through the failure exit; the records changed by then keep their new
// keys.
std::int64_t ApplyKeyChanges(const Files& files, const std::string& path,
                             const RecordLayout& layout, std::uint32_t stride,
                             const KeyChanges& changes, KeyPassWay way = KeyPassWay::kMapped);

}  // namespace tev
