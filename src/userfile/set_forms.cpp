/*
 * Lets the flags and the keys be shown and edited as text, with both held as a 64-bit set in
 * between. ReadSetEdit parses a typed set through FlagBit or KeyBit into bits to add and remove,
 * and Applied lays those over the user's current set. A flag's bit is its index in kFlagLabels,
 * not its place in the record; ShownFlags and SetFlags translate between the two. The two
 * FieldForm objects at the end bundle these functions for use.
 */
#include "platform/text.h"
#include "userfile/field_forms.h"
#include "userfile/flag_labels.h"
#include "userfile/form_parts.h"
#include "userfile/record_text.h"

namespace tev::forms {
namespace {

// --- Sets of flags and keys ---

// How a set is given: exactly these ("A B", "=A B"), or these added and
// those taken away ("+A -B").
struct SetEdit {
  std::int64_t add = 0, remove = 0;
  // Drops to false at the first sign; add and remove are then changes to the current set and not
  // the set itself.
  bool whole = true;
};

// Reads blank- or comma-separated items (flags) or runs of characters
// (keys) through `bit_of`, which gives nothing for an unknown one.
template <class BitOf>
std::optional<SetEdit> ReadSetEdit(std::string_view text, bool items_are_words, BitOf bit_of) {
  SetEdit edit;
  if (!text.empty() && text[0] == '=') text.remove_prefix(1);
  char sign = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c == ' ' || c == ',') {
      ++at;
      // A separator ends the sign's reach, while for keys one sign covers the whole run: "+AB -C"
      // adds A and B and removes C.
      sign = 0;
      continue;
    }
    if (c == '+' || c == '-') {
      sign = c;
      // One sign anywhere makes the whole text relative, items before it included: "A -B" adds A,
      // removes B and keeps the rest.
      edit.whole = false;
      ++at;
      continue;
    }
    std::size_t end = at + 1;
    if (items_are_words) {
      while (end < text.size() && text[end] != ' ' && text[end] != ',' && text[end] != '+' &&
             text[end] != '-') {
        ++end;
      }
    }
    const std::optional<std::int64_t> bit = bit_of(text.substr(at, end - at));
    if (!bit) return std::nullopt;
    (sign == '-' ? edit.remove : edit.add) |= *bit;
    at = end;
  }
  // "+A B" mixes the two ways: B is taken as added.
  return edit;
}

// Removal comes last, so a bit both added and removed ends clear. Keys 1 and B (1 | 512) with "+A
// -B" give (513 | 256) & ~512 = 257, keys 1 and A.
std::int64_t Applied(const SetEdit& edit, std::int64_t current) {
  return ((edit.whole ? 0 : current) | edit.add) & ~edit.remove;
}

std::optional<std::int64_t> FlagBit(std::string_view label) {
  for (std::size_t i = 0; i < kFlagLabels.size(); ++i) {
    if (SameCaseIgnored(kFlagLabels[i].name, label)) return std::int64_t{1} << i;
  }
  return std::nullopt;
}

std::int64_t ShownFlags(RecordView user) {
  std::int64_t shown = 0;
  const unsigned flags1 = user.Byte(UserField::flags1), flags2 = user.Word(UserField::flags2);
  for (std::size_t i = 0; i < kFlagLabels.size(); ++i) {
    const FlagLabel& label = kFlagLabels[i];
    const unsigned bits = label.word == FlagWord::kFlags1 ? flags1 : flags2;
    // An inverted label shows Y while its stored bit is clear; SetFlags applies the same
    // comparison to get back to the stored bit.
    if (((bits >> label.bit & 1) != 0) != label.inverted) shown |= std::int64_t{1} << i;
  }
  return shown;
}

std::string FlagsTextOf(std::int64_t shown) {
  std::string text;
  for (std::size_t i = 0; i < kFlagLabels.size(); ++i) {
    if ((shown >> i & 1) == 0) continue;
    if (!text.empty()) text += ' ';
    text += kFlagLabels[i].name;
  }
  return text;
}

std::string FlagsTakes() {
  return "flag labels, as \"A B\", \"+A -B\" or empty: " + FlagsTextOf((1 << 12) - 1);
}

FieldValue FlagsValue(const NamedField&, RecordView user, const FieldContext&) {
  return {ShownFlags(user), {}};
}
std::string FlagsText(const NamedField&, RecordView user, const FieldContext&) {
  return FlagsTextOf(ShownFlags(user));
}
std::optional<FieldValue> FlagsLiteral(const NamedField&, std::string_view text,
                                       const FieldContext&) {
  const std::optional<SetEdit> edit = ReadSetEdit(text, true, FlagBit);
  // A relative edit has no value without a user's current set, so it gives nothing here.
  if (!edit || !edit->whole) return std::nullopt;
  return FieldValue{edit->add, {}};
}

// Only the labelled bits change; a RIP caller keeps hot keys.
Error SetFlags(const NamedField& f, std::string_view v, UserChange& change, const FieldContext&) {
  const std::optional<SetEdit> edit = ReadSetEdit(v, true, FlagBit);
  if (!edit) return Bad(f, v, FlagsTakes());
  UserRecord& r = change.record;
  const std::int64_t shown = Applied(*edit, ShownFlags(r.view()));
  unsigned flags1 = r.flags1(), flags2 = r.flags2();
  for (std::size_t i = 0; i < kFlagLabels.size(); ++i) {
    const FlagLabel& label = kFlagLabels[i];
    unsigned& bits = label.word == FlagWord::kFlags1 ? flags1 : flags2;
    const bool stored = ((shown >> i & 1) != 0) != label.inverted;
    bits = stored ? bits | 1u << label.bit : bits & ~(1u << label.bit);
  }
  // Tested before either word is written, so a refused edit leaves the record as it was.
  if ((flags1 & kRipBit) != 0 && (flags1 & kHotKeysBit) == 0) {
    return Bad(f, v, "a RIP caller keeps HotKy");
  }
  r.setFlags1(static_cast<std::uint8_t>(flags1));
  r.setFlags2(static_cast<std::uint16_t>(flags2));
  return std::nullopt;
}

std::optional<std::int64_t> KeyBit(std::string_view character) {
  // ReadSetEdit passes at least one character, so the first can be read without a test.
  const char c = UpperChar(character[0]);
  for (int key = 0; key < 32; ++key) {
    if (KeyCharacter(key) == c) return std::int64_t{1} << key;
  }
  return std::nullopt;
}

std::string KeysLetters(std::uint32_t keys) {
  std::string text;
  for (int key = 0; key < 32; ++key) {
    if ((keys >> key & 1) != 0) text += KeyCharacter(key);
  }
  return text;
}

FieldValue KeysValue(const NamedField&, RecordView user, const FieldContext&) {
  // Widened from 32 unsigned bits, so key X (bit 31) stays positive and matches what KeyBit gives.
  return {user.Long(UserField::keys), {}};
}
std::string KeysText(const NamedField&, RecordView user, const FieldContext&) {
  return KeysLetters(user.Long(UserField::keys));
}
std::optional<FieldValue> KeysLiteral(const NamedField&, std::string_view text,
                                      const FieldContext&) {
  const std::optional<SetEdit> edit = ReadSetEdit(text, false, KeyBit);
  if (!edit || !edit->whole) return std::nullopt;
  return FieldValue{edit->add, {}};
}
Error SetKeys(const NamedField& f, std::string_view v, UserChange& change, const FieldContext&) {
  const std::optional<SetEdit> edit = ReadSetEdit(v, false, KeyBit);
  if (!edit) return Bad(f, v, "keys 1-8 and A-X, as \"AB\", \"+AB -C\" or empty");
  change.record.setKeys(static_cast<std::uint32_t>(Applied(*edit, change.record.keys())));
  return std::nullopt;
}

}  // namespace

const FieldForm kFlags{FlagsValue, FlagsText, SetFlags, FlagsLiteral};
const FieldForm kKeys{KeysValue, KeysText, SetKeys, KeysLiteral};

}  // namespace tev::forms
