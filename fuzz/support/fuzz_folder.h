#pragma once
// What every fuzz target shares: a scratch folder for the parsers that read
// files, a whole program state on the headless backends for those that draw,
// and the rule that an end the program takes on bad data is no fault.
#include <cstdint>
#include <span>
#include <sstream>
#include <string>

#include "platform/console.h"
#include "platform/display.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/line_output.h"
#include "state/tev.h"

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

// A program state on the folder, as the screen tests build it: a fake clock,
// scripted keys, a headless display.
struct FuzzProgram {
  FuzzProgram();

  FakeClock clock;
  ScriptedKeyboard keys{clock};
  HeadlessDisplay display;
  Console console{display, keys, clock};
  std::ostringstream output;
  LineOutput out{output, false, output};
  Files files;
  Tev tev{console, files, out};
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
