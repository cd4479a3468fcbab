#include "platform/key_decoder.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/text.h"

namespace tev {
namespace {

// How much of the pending bytes one key takes: length 0 means the key is
// not complete yet; an empty key means the bytes are swallowed.
struct Decoded {
  std::size_t length = 0;
  std::string key;
};

using Sequences = std::map<std::string, std::string>;

// The modifier bits of xterm's parameter (the parameter is 1 + the bits).
constexpr int kShift = 1, kAlt = 2, kCtrl = 4, kMeta = 8;

int FunctionKeyScan(int n) {
  return n <= 10 ? 58 + n : 133 + (n - 11);
}

bool IsFunctionKey(int scan_code) {
  return (scan_code >= 59 && scan_code <= 68) || scan_code == 133 || scan_code == 134;
}

// Ctrl with a cursor key has a scan code of its own; Shift has none.
int CtrlScan(int scan_code) {
  switch (scan_code) {
    case scan::kHome:
      return 119;
    case scan::kEnd:
      return scan::kCtrlEnd;
    case scan::kPgUp:
      return 132;
    case scan::kPgDn:
      return 118;
    case scan::kLeft:
      return 115;
    case scan::kRight:
      return 116;
    case scan::kUp:
      return 141;
    case scan::kDown:
      return 145;
    case scan::kIns:
      return 146;
    case scan::kDel:
      return 147;
    default:
      return 0;
  }
}

// The key of a CSI or SS3 sequence ending in a letter.
int LetterScan(char final) {
  switch (final) {
    case 'A':
      return scan::kUp;
    case 'B':
      return scan::kDown;
    case 'C':
      return scan::kRight;
    case 'D':
      return scan::kLeft;
    case 'H':
      return scan::kHome;
    case 'F':
      return scan::kEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return FunctionKeyScan(final - 'P' + 1);
    case 'Z':
      return scan::kShiftTab;
    default:
      return 0;
  }
}

// The key of "Esc [ n ~": the VT220 numbers, with rxvt's 7 and 8 for Home
// and End.
int NumberScan(int n) {
  switch (n) {
    case 1:
    case 7:
      return scan::kHome;
    case 2:
      return scan::kIns;
    case 3:
      return scan::kDel;
    case 4:
    case 8:
      return scan::kEnd;
    case 5:
      return scan::kPgUp;
    case 6:
      return scan::kPgDn;
    case 23:
    case 24:
      return FunctionKeyScan(n - 12);
    default:
      break;
  }
  if (n >= 11 && n <= 15) return FunctionKeyScan(n - 10);
  if (n >= 17 && n <= 21) return FunctionKeyScan(n - 11);
  return 0;
}

// A key with modifiers as a DOS keyboard reports it. Combinations that
// have no DOS key here are swallowed rather than passed on unmodified, so
// that Alt+Home never acts as Home.
std::string ModifiedKey(int scan_code, int modifiers) {
  if (scan_code == 0 || (modifiers & (kAlt | kMeta)) != 0) return {};
  if ((modifiers & kCtrl) != 0) {
    int ctrl = CtrlScan(scan_code);
    return ctrl != 0 ? ExtendedKey(ctrl) : std::string{};
  }
  if ((modifiers & kShift) != 0 && IsFunctionKey(scan_code)) return {};
  return ExtendedKey(scan_code);
}

// The numbers of a parameter string such as "1;5"; empty fields are 0.
// Private parameters ("?", "<") belong to no key and give nothing.
std::vector<int> Parameters(std::string_view text) {
  std::vector<int> values{0};
  for (char c : text) {
    if (c == ';') {
      values.push_back(0);
    } else if (c >= '0' && c <= '9') {
      values.back() = std::min(values.back() * 10 + (c - '0'), 9999);
    } else {
      return {};
    }
  }
  return values;
}

int ModifierBits(int parameter) {
  return parameter > 1 ? parameter - 1 : 0;
}

std::string TranslateSequence(char intro, std::string_view parameters, char final) {
  std::vector<int> values = Parameters(parameters);
  if (values.empty()) return {};
  if (final == '~' || final == '^' || final == '$') {
    if (intro != '[') return {};
    int modifiers = ModifierBits(values.size() > 1 ? values[1] : 1);
    // rxvt tells Ctrl and Shift by the final byte instead.
    if (final == '^') modifiers |= kCtrl;
    if (final == '$') modifiers |= kShift;
    return ModifiedKey(NumberScan(values[0]), modifiers);
  }
  // Old xterms put the modifier straight after SS3: "Esc O 5 F".
  int modifier = values.size() > 1 ? values[1] : (intro == 'O' ? values[0] : 1);
  return ModifiedKey(LetterScan(final), ModifierBits(modifier));
}

bool IsParameterByte(char c) {
  return c >= 0x20 && c <= 0x3F && c != '$';
}

// "Esc [" and "Esc O" sequences: parameters, then one final byte.
Decoded DecodeControlSequence(std::string_view p) {
  if (p[1] == '[' && p.size() > 2 && p[2] == '[') {
    // The Linux console's F1-F5: "Esc [ [ A" to "Esc [ [ E".
    if (p.size() < 4) return {};
    char f = p[3];
    return {4, f >= 'A' && f <= 'E' ? ExtendedKey(FunctionKeyScan(f - 'A' + 1)) : std::string{}};
  }
  std::size_t i = 2;
  while (i < p.size() && IsParameterByte(p[i])) ++i;
  if (i == p.size()) return {};
  char final = p[i];
  // A sequence broken off by a control byte: drop what came so far and let
  // the control byte start afresh.
  if ((final < 0x40 && final != '$') || final > 0x7E) return {i, {}};
  return {i + 1, TranslateSequence(p[1], p.substr(2, i - 2), final)};
}

Decoded DecodeEscape(std::string_view p, const Sequences& sequences, bool timed_out) {
  const Sequences::value_type* best = nullptr;
  bool may_grow = false;
  for (const auto& entry : sequences) {
    if (p.starts_with(entry.first)) {
      if (best == nullptr || entry.first.size() > best->first.size()) best = &entry;
    } else if (std::string_view(entry.first).starts_with(p)) {
      may_grow = true;
    }
  }
  if (best != nullptr) return {best->first.size(), best->second};
  if (may_grow && !timed_out) return {};
  if (p.size() == 1) return timed_out ? Decoded{1, "\x1b"} : Decoded{};
  if (p[1] == '[' || p[1] == 'O') {
    Decoded d = DecodeControlSequence(p);
    if (d.length > 0 || !timed_out) return d;
    if (p.size() == 2 && p[1] == 'O') return {2, AltKey('O')};
    return {p.size(), {}};
  }
  if (p[1] == '\x1b') return {1, "\x1b"};
  // The Linux console sends Esc Tab for Shift+Tab.
  if (p[1] == '\t') return {2, ExtendedKey(scan::kShiftTab)};
  return {2, AltKey(p[1])};
}

// A typed character beyond ASCII, as its code page 437 byte if it has one.
Decoded DecodeUtf8(std::string_view p, bool timed_out) {
  const auto lead = static_cast<unsigned char>(p[0]);
  const std::size_t length = lead >= 0xF0 && lead < 0xF5   ? 4
                             : lead >= 0xE0 && lead < 0xF0 ? 3
                             : lead >= 0xC2 && lead < 0xE0 ? 2
                                                           : 0;
  if (length == 0) return {1, {}};
  char32_t code_point = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= p.size()) return timed_out ? Decoded{p.size(), {}} : Decoded{};
    const auto c = static_cast<unsigned char>(p[i]);
    if ((c & 0xC0) != 0x80) return {i, {}};
    code_point = (code_point << 6) | (c & 0x3F);
  }
  constexpr std::array<char32_t, 5> kShortest = {0, 0, 0x80, 0x800, 0x10000};
  if (code_point < kShortest[length]) return {length, {}};
  std::optional<std::uint8_t> byte = Cp437FromUnicode(code_point);
  if (!byte) return {length, {}};
  return {length, std::string(1, static_cast<char>(*byte))};
}

std::string PlainKey(unsigned char byte) {
  if (byte == 0x7F || byte == 0x08) return "\b";
  if (byte == 0) return {};  // Ctrl+Space: a key DOS programs never see as NUL alone
  return std::string(1, static_cast<char>(byte));
}

Decoded Decode(std::string_view p, const Sequences& sequences, bool timed_out) {
  const auto b = static_cast<unsigned char>(p[0]);
  if (b == 0x1B) return DecodeEscape(p, sequences, timed_out);
  if (b >= 0x80) return DecodeUtf8(p, timed_out);
  return {1, PlainKey(b)};
}

}  // namespace

std::string AltKey(char c) {
  constexpr std::array<std::string_view, 3> kRows = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  constexpr std::array<int, 3> kFirstScan = {16, 30, 44};
  if (c >= '1' && c <= '9') return ExtendedKey(120 + (c - '1'));
  if (c == '0') return ExtendedKey(129);
  const char upper = UpperChar(c);
  for (std::size_t r = 0; r < kRows.size(); ++r) {
    std::size_t at = kRows[r].find(upper);
    if (at != std::string_view::npos) return ExtendedKey(kFirstScan[r] + static_cast<int>(at));
  }
  return {};
}

void KeyDecoder::AddSequence(std::string bytes, std::string key) {
  if (bytes.size() >= 2 && bytes[0] == '\x1b') sequences_[std::move(bytes)] = std::move(key);
}

void KeyDecoder::Feed(std::string_view bytes, std::int64_t now_ms) {
  if (bytes.empty()) return;
  pending_ += bytes;
  last_byte_ms_ = now_ms;
}

std::string KeyDecoder::Next(std::int64_t now_ms) {
  const bool timed_out = now_ms - last_byte_ms_ >= kEscDelayMs;
  while (!pending_.empty()) {
    Decoded d = Decode(pending_, sequences_, timed_out);
    if (d.length == 0) return {};
    pending_.erase(0, d.length);
    if (!d.key.empty()) return d.key;
  }
  return {};
}

int KeyDecoder::MsUntilTimeout(std::int64_t now_ms) const {
  if (pending_.empty()) return -1;
  return static_cast<int>(std::max<std::int64_t>(0, kEscDelayMs - (now_ms - last_byte_ms_)));
}

}  // namespace tev
