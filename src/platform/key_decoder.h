#pragma once
// Turns the bytes a terminal sends for key presses into DOS key texts (see
// keyboard.h). The caller hands in the bytes and the time they arrived, so
// the decoder owns no clock and the Esc-versus-Alt timing is testable
// without sleeping.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace tev {

class KeyDecoder {
 public:
  // An unfinished sequence stands for what it is so far (a lone Esc, or
  // Alt+O after Esc O) once no further byte has come for this long. Real
  // sequences arrive in one burst; people cannot type two keys this fast.
  static constexpr int kEscDelayMs = 25;

  // A terminal's own sequence for a key, from its terminfo entry. It wins
  // over the built-in forms. Only sequences that begin with Esc are kept:
  // anything else is an ordinary key already.
  void AddSequence(std::string bytes, std::string key);

  void Feed(std::string_view bytes, std::int64_t now_ms);

  // The next complete key; empty when none is complete yet. Sequences
  // that stand for no DOS key are swallowed whole.
  std::string Next(std::int64_t now_ms);

  // Milliseconds until a waiting unfinished sequence resolves; -1 when
  // nothing waits.
  int MsUntilTimeout(std::int64_t now_ms) const;

 private:
  std::string pending_;
  std::int64_t last_byte_ms_ = 0;
  std::map<std::string, std::string> sequences_;
};

// The DOS key text of Alt with a letter or digit; empty for other bytes.
std::string AltKey(char c);

}  // namespace tev
