// The terminal key decoder: the input is split into bursts of bytes with
// pauses between them, so that sequences are cut at every place and the
// Esc timing is crossed both ways.
#include "platform/key_decoder.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>

using namespace tev;

namespace {

void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// Every complete key; a key text is one ordinary byte, or NUL and a scan code.
void Drain(KeyDecoder& decoder, std::int64_t now) {
  for (std::string key = decoder.Next(now); !key.empty(); key = decoder.Next(now)) {
    Check(key.size() == 1 || (key.size() == 2 && key[0] == '\0'), "a key text of a wrong form");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  KeyDecoder decoder;
  // A terminal's own sequences, as its terminfo entry might give them.
  decoder.AddSequence("\x1BOw", std::string("\0G", 2));
  decoder.AddSequence("\x1B[[A", std::string("\0;", 2));
  std::int64_t now = 1000;
  while (input.remaining_bytes() > 0) {
    now += input.ConsumeIntegralInRange<int>(0, 2 * KeyDecoder::kEscDelayMs);
    decoder.Feed(input.ConsumeRandomLengthString(16), now);
    Drain(decoder, now);
    const int wait = decoder.MsUntilTimeout(now);
    Check(wait >= -1 && wait <= KeyDecoder::kEscDelayMs, "a wait beyond the Esc delay");
  }
  // Once the delay has passed, nothing may be left waiting.
  now += KeyDecoder::kEscDelayMs;
  Drain(decoder, now);
  Check(decoder.MsUntilTimeout(now) == -1, "a sequence still waiting after the delay");
  return 0;
}
