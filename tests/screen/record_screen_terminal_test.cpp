// The record screen as the terminal receives it: user data holding every byte
// value arrives as glyphs, never as control codes.
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/terminal_display.h"
#include "screen/record_screen.h"
#include "support/harness.h"
#include "support/pty.h"
#include "support/sample_state.h"
#include "support/scratch_folder.h"
#include "support/terminal_emulator.h"

namespace tev {
namespace {

TEST(RecordScreenOnTheTerminal, EveryByteOfNameCityAndAliasArrivesAsItsGlyph) {
  testing::Pty pty(25, 80);
  TerminalDisplay display(pty.Terminal(), pty.Terminal(), "xterm-256color");
  testing::TerminalEmulator terminal;
  testing::ScratchFolder folder;
  testing::Harness h(folder.Host());
  testing::FillSampleState(h.tev, kColor2);
  // 36 + 36 + 21 bytes a screen: three screens carry the values 1-255 (a NUL
  // would end the field).
  for (int first = 1; first < 256; first += 93) {
    std::string bytes;
    for (int b = first; b < first + 93; ++b) bytes += static_cast<char>(b < 256 ? b : 'x');
    UserRecord& r = h.tev.rec.record;
    r.setUserName(bytes.substr(0, 36));
    r.setCity(bytes.substr(36, 36));
    r.setAlias(bytes.substr(72, 21));
    testing::StartOnSampleState(h.tev, folder.Host());
    display.Show(h.screen());
    terminal.Feed(pty.Received(display.BytesWritten()));
    EXPECT_EQ(terminal.StrayControls(), "") << "from byte " << first;
    struct Field {
      int row, column, offset, width;
    } fields[] = {{4, 3, 0, 36}, {5, 3, 36, 36}, {6, 10, 72, 21}};
    for (const Field& f : fields) {
      for (int i = 0; i < f.width; ++i) {
        auto byte = static_cast<std::uint8_t>(bytes[f.offset + i]);
        EXPECT_EQ(terminal.At(f.row, f.column + i).glyph, Cp437Glyph(byte)) << "byte " << int(byte);
      }
    }
  }
  display.Close();
}

}  // namespace
}  // namespace tev
