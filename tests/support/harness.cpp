/*
 * Runs the program inside the test process and reads the result from the console's screen cells. A
 * run ends either with the program's errorlevel or when the scripted keyboard throws for lack of
 * keys, and the screen can be inspected after both.
 */
#include "support/harness.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/cp437.h"
#include "startup/run.h"
#include "support/golden_screen.h"

namespace tev::testing {

Harness::Harness(const std::string& folder, std::map<std::string, std::string> environment)
    : files(DosNames(
          [this](const std::string& name) -> std::optional<std::string> {
            // The lambda is made before environment_ is constructed, as files is declared first,
            // so it looks the map up through this at each call.
            auto it = environment_.find(name);
            if (it == environment_.end()) return std::nullopt;
            return it->second;
          },
          folder)),
      environment_(std::move(environment)) {}

int Harness::Run(const std::string& command_tail) {
  return RunArguments({command_tail});
}

int Harness::RunArguments(const Arguments& arguments) {
  try {
    return RunToErrorlevel(tev, arguments, [] {});
  } catch (const ScriptFinished&) {
    // Catching here leaves the program's state as it stood at the unanswered read.
    return kScriptFinished;
  }
}

std::string Harness::Row(int row) const {
  return Cp437ToUtf8(Text(row, 1, kScreenColumns));
}

std::string Harness::Text(int row, int column, int width) const {
  return ScreenText(console.screen(), row, column, width);
}

int Harness::Foreground(int row, int column) const {
  return console.screen().At(row, column).attr & 0x0F;
}

int Harness::Background(int row, int column) const {
  // Bits 4 to 6 only: attributes 0x1E and 0x9E both give background 1.
  return (console.screen().At(row, column).attr >> 4) & 0x07;
}

std::string Harness::Dump() const {
  std::string text;
  for (int r = 1; r <= kScreenRows; ++r) text += Row(r) + "\n";
  text += "\n";
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenColumns; ++c) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", console.screen().At(r, c).attr);
      text += hex;
    }
    text += "\n";
  }
  return text;
}

std::unique_ptr<Harness> RunWithKeys(const std::string& folder,
                                     const std::function<void(ScriptedKeyboard&)>& keys,
                                     const std::string& command_tail) {
  auto h = std::make_unique<Harness>(folder);
  keys(h->keys);
  // A failed expectation is not fatal, so the caller still gets a harness to examine.
  EXPECT_EQ(h->Run(command_tail), kScriptFinished) << h->output.str();
  return h;
}

}  // namespace tev::testing
