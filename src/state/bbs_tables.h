#pragma once
// What the program knows about the BBS, read at start-up from its parameter
// file, access-class file and compression configuration.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tev {

struct AccessClass {
  std::uint16_t level = 0;
  std::string name;  // 9 characters, blank-padded
  std::uint16_t keyValue = 0;
  std::uint16_t oldLevel = 0;  // compatibility level, copied into classOldLevel
};

inline constexpr int kMaxAccessClasses = 49;

struct BbsTables {
  std::vector<AccessClass> AccessClasses;
  std::uint16_t SysopLevel = 0;
  std::array<std::string, 256> ProtocolNames;  // 8 characters each
  int ExternalProtocolCount = 0;
  std::array<std::string, 8> LanguageNames;
  std::array<std::string, 256> ArchiverNames;
  int ArchiverCount = 0;
  std::uint16_t NewUserLevel = 0;
  std::string NewUserMsgArea;
  std::string NewUserFileArea;
  std::string SystemPath;

  BbsTables();  // fills the built-in names
};

// The 9-character name of the first class with the level, or "".
std::string ClassName(const BbsTables& tables, std::uint16_t level);
// The compatibility level of the last class with the level, or 0: the BBS
// takes the last of several classes that share one.
std::uint16_t OldLevelOf(const BbsTables& tables, std::uint16_t level);

}  // namespace tev
