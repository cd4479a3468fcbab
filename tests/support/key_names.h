#pragma once
// The keys the tests press, by name, as the scripted keyboard takes them:
// ordinary keys as their character, extended keys as ExtendedKey texts.
// In tev::testing they are there by name; elsewhere `using namespace
// testing::key_names;` brings them.
#include <string>

#include "platform/keyboard.h"

namespace tev::testing {
inline namespace key_names {

inline const std::string kEnter = "\r", kEsc = "\x1B", kTab = "\t", kCtrlEnter = "\n";
inline const std::string kCtrlP = "\x10", kCtrlR = "\x12", kCtrlS = "\x13";

inline const std::string kUp = ExtendedKey(scan::kUp), kDown = ExtendedKey(scan::kDown),
                         kLeft = ExtendedKey(scan::kLeft), kRight = ExtendedKey(scan::kRight),
                         kHome = ExtendedKey(scan::kHome), kEnd = ExtendedKey(scan::kEnd),
                         kPgUp = ExtendedKey(scan::kPgUp), kPgDn = ExtendedKey(scan::kPgDn),
                         kIns = ExtendedKey(scan::kIns), kDel = ExtendedKey(scan::kDel),
                         kShiftTab = ExtendedKey(scan::kShiftTab),
                         kCtrlEnd = ExtendedKey(scan::kCtrlEnd), kF1 = ExtendedKey(scan::kF1);

// Alt+A, which flips key A of the record.
inline const std::string kAltA = ExtendedKey(30);
// F2 means nothing to the key loop but writes a changed record back.
inline const std::string kWriteBack = ExtendedKey(60);

}  // namespace key_names
}  // namespace tev::testing
