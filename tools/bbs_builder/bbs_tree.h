#pragma once
// Writes a complete, consistent BBS tree into a folder: the parameter file,
// access classes, compression configuration, user file with descriptions and
// name index, message areas with their last-read files, ACTIVE*.BBS files,
// TEV.CFG and the help file. Used by the tests and by the demo builder.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "userfile/user_record.h"

namespace tev::builder {

struct ClassDefinition {
  std::uint16_t level;
  char key;
  std::string name;
  std::int16_t old_level;
};

// The twelve classes of the BBS's sample configuration.
std::vector<ClassDefinition> StandardClasses();

struct MessageArea {
  std::string name;
  std::string path;  // Squish base name, or *.MSG folder ending in a separator
  bool squish = true;
  std::string description{};  // initialised, so that shorter brace lists stay warning-free
  std::string access = "Transient";
  std::uint16_t attributes = 0x0002;  // 1 private, 2 public, 8 netmail, 0x10 echomail
};

// Every DOS name below is stored in the files as given and written where the
// program would find it with the tree's folder as the current directory (a
// drive letter standing for that folder). Names keep the case given.
struct BbsTree {
  std::string root;  // host folder; created when missing

  // Parameter file. head_size 829 is the layout of the field table; 826 the
  // layout of the BBS's public releases (fields 3 bytes lower, version 9).
  int head_size = 829;
  bool valid_signature = true;  // first byte "M"
  std::string prm_name = "MAX.PRM";
  std::string system_path;  // "" = the tree's own folder given as ".\"; ends in a separator
  std::string user_file = "USER";
  std::string access_file = "ACCESS";
  std::string compression_config = "COMPRESS.CFG";
  std::string tag_directory = "OLR\\";
  std::string area_data = "MAREA";
  std::string new_user_msg_area = "1";
  std::string new_user_file_area = "1";
  std::uint16_t new_user_level = 20;
  std::vector<std::string> protocols;             // at most 16 are stored
  std::vector<std::string> languages{"English"};  // at most 8 are stored

  std::vector<ClassDefinition> classes = StandardClasses();
  std::vector<std::string> compression_lines;  // empty: a small default file

  // User file (file name user_file + ".BBS"); stride = record_length20 x 20,
  // stored in every record. Below 460 (a file the program refuses) the
  // record images lie back to back.
  std::vector<UserRecord> users;
  std::uint8_t record_length20 = 23;
  // The layout the users are written in (converted field by field): the
  // 460-byte one at the stride above, or the Linux build's 468-byte one,
  // back to back.
  const RecordLayout* layout = &kDosLayout;
  bool write_index = true;  // user_file + ".IDX" with the BBS's name hashes
  // Descriptions by physical record; written to user_file + ".EXT" and the
  // records' descriptionOffset pointed at them.
  std::map<int, std::string> descriptions;

  // The area data file (area_data + ".DAT"), the areas' folders and their
  // last-read files with a slot for every user's lastReadIndex.
  std::vector<MessageArea> message_areas;
  std::vector<int> active_nodes;  // ACTIVEnn.BBS (nn the node in hex) in the system folder

  std::optional<std::array<std::uint8_t, 2050>> config;  // TEV.CFG
  std::vector<std::string> help_lines;                   // TEV.HLP when not empty

  // Writes every file; returns the folder, or "" when a file could not be
  // written.
  std::string Write() const;
};

// A varied user for tests: name, city, dates and counters derived from n;
// lastReadIndex is n and the record length that of a 460-byte stride.
UserRecord SampleUser(int n);

DateStamp MakeStamp(int year, int month, int day, int hours = 0, int minutes = 0, int seconds = 0);

// The byte at an offset of 460 or more of a physical record of the user file,
// so that tests can tell that the bytes beyond the record image survived.
std::uint8_t TrailingByte(int record, std::size_t offset);

// The value the builder stores in a last-read slot that a user owns (slots
// no user owns hold 0).
std::uint32_t LastReadValue(int area, int slot);

// The demo BBS: a few hundred users in the layout of the BBS's public
// releases, with relative paths, message areas and a configuration.
// Deterministic.
BbsTree DemoTree(const std::string& folder);

}  // namespace tev::builder
