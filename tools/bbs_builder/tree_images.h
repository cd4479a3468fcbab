#pragma once
// The byte images of the tree's binary files, each built from the tree alone.
#include <cstdint>
#include <string>
#include <vector>

#include "bbs_builder/bbs_tree.h"

namespace tev::builder {

using Bytes = std::vector<std::uint8_t>;

Bytes ParameterFileImage(const BbsTree& tree);
Bytes AccessFileImage(const std::vector<ClassDefinition>& classes);
Bytes AreaDataImage(const std::vector<MessageArea>& areas);
// Slot size 2 for *.MSG areas, 4 for Squish; one slot up to the highest
// lastReadIndex of the users.
Bytes LastReadImage(int area, bool squish, const std::vector<UserRecord>& users);

struct UserFileImages {
  Bytes users;         // the user file
  Bytes descriptions;  // "M!" and the entries; empty when there are none
  Bytes index;         // 8 bytes of name hashes per physical record
};
UserFileImages UserImages(const BbsTree& tree);

// The compression configuration written when the tree gives none.
std::vector<std::string> DefaultCompressionLines();

}  // namespace tev::builder
