#pragma once
// What every fuzz target shares: a scratch folder for the parsers that read
// files, a whole program state on the tests' harness for those that draw,
// and the rule that an end the program takes on bad data is no fault.
#include <cstdint>
#include <span>
#include <string>

#include "platform/failure.h"
#include "platform/files.h"
#include "support/harness.h"

namespace tev::fuzz {

// A fresh folder under TMPDIR, with the file services rooted in it; removed
// with everything in it.
class FuzzFolder {
 public:
  FuzzFolder();
  ~FuzzFolder();
  FuzzFolder(const FuzzFolder&) = delete;
  FuzzFolder& operator=(const FuzzFolder&) = delete;

  // Makes the file hold exactly the bytes.
  void Write(const std::string& name, std::span<const std::uint8_t> bytes) const;
  void Remove(const std::string& name) const;

  Files files;
};

// The folder of this fuzzing process: made at the first input, so that each
// input costs a file write and not a folder.
const FuzzFolder& Folder();

// A program state on the folder: the harness of the screen tests (a fake
// clock, scripted keys, a headless display, the record screen beneath the
// boxes).
struct FuzzProgram : testing::Harness {
  FuzzProgram();
};

// Runs the step. The failure exit and an end with a message are how the
// program refuses a file it cannot use; anything else that escapes (another
// exception, a sanitizer report) is a fault.
template <typename Step>
void Refusing(Step step) {
  try {
    step();
  } catch (const FailureExit&) {
  } catch (const ProgramEnd&) {
  }
}

// The input as bytes.
inline std::span<const std::uint8_t> Input(const std::uint8_t* data, std::size_t size) {
  return {data, size};
}

}  // namespace tev::fuzz
