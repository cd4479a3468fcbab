/*
 * Reads, shows and sets the user fields whose values go by a name: fixed tables of names, choices
 * packed into a flag byte, and name lists out of the configuration. A form gathers four functions:
 * the value as a number, its text, the setter, and the reading of typed text into a number on the
 * same scale as the first. Setters look the text up before they touch the record, so a refused
 * value leaves it as it was and comes back as the error that Bad builds. The tables and masks are
 * template arguments, so one set of functions serves several fields.
 */
#include "platform/text.h"
#include "userfile/field_forms.h"
#include "userfile/flag_labels.h"
#include "userfile/form_parts.h"

namespace tev::forms {
namespace {

// --- Choices ---

struct Choice {
  std::string_view name;
  std::int64_t value;
};

// Builds the hint that ends an error message, in table order: the expiry choices give "one of none
// date minutes".
template <std::size_t N>
std::string ChoicesText(const Choice (&choices)[N]) {
  std::string text = "one of";
  for (const Choice& c : choices) text += " " + std::string(c.name);
  return text;
}

// Letter case does not matter, and text that matches no name gives nothing, so the caller decides
// whether a number will do instead.
template <std::size_t N>
std::optional<std::int64_t> ChoiceNamed(const Choice (&choices)[N], std::string_view name) {
  for (const Choice& c : choices) {
    if (SameCaseIgnored(c.name, name)) return c.value;
  }
  return std::nullopt;
}

// A value outside the table comes back as digits: help level 5 shows as "5", which
// NamedNumberLiteral reads back as 5.
template <std::size_t N>
std::string ChoiceName(const Choice (&choices)[N], std::int64_t value) {
  for (const Choice& c : choices) {
    if (c.value == value) return std::string(c.name);
  }
  return std::to_string(value);
}

// A byte or word whose values have names; a stored value without one is
// shown, and may be given, as its number.
template <const auto& kChoices>
FieldValue NamedNumberValue(const NamedField& f, RecordView user, const FieldContext&) {
  return {StoredNumber(user, f.stored), {}};
}
template <const auto& kChoices>
std::string NamedNumberText(const NamedField& f, RecordView user, const FieldContext&) {
  return ChoiceName(kChoices, StoredNumber(user, f.stored));
}
template <const auto& kChoices>
std::optional<FieldValue> NamedNumberLiteral(const NamedField&, std::string_view text,
                                             const FieldContext&) {
  // The name is tried first, then the number: "novice" and "6" both give 6.
  std::optional<std::int64_t> n = ChoiceNamed(kChoices, text);
  if (!n) n = WholeNumber(text);
  if (!n) return std::nullopt;
  return FieldValue{*n, {}};
}
template <const auto& kChoices>
Error SetNamedNumber(const NamedField& f, std::string_view v, UserChange& change,
                     const FieldContext& context) {
  // The limits come from the stored width, not from the table, so a byte field takes an unnamed 5
  // but refuses 300. StoreNumber casts without a check and would store 300 in a byte as 44.
  const Range range = RangeOf(WidthOf(f, change.record));
  const std::optional<FieldValue> n = NamedNumberLiteral<kChoices>(f, v, context);
  if (!n || n->number < range.least || n->number > range.most) {
    return Bad(f, v, ChoicesText(kChoices));
  }
  StoreNumber(change.record, f.stored, n->number);
  return std::nullopt;
}

template <const auto& kChoices>
constexpr FieldForm NamedNumberForm() {
  return {NamedNumberValue<kChoices>, NamedNumberText<kChoices>, SetNamedNumber<kChoices>,
          NamedNumberLiteral<kChoices>};
}

constexpr Choice kHelpLevels[] = {{"expert", 2}, {"regular", 4}, {"novice", 6}};
constexpr Choice kSexes[] = {{"unknown", 0}, {"male", 1}, {"female", 2}};

// The record state: anything but deleted or permanent is a normal user.
constexpr Choice kStates[] = {
    {"normal", kStateNormal}, {"deleted", kStateDeleted}, {"permanent", kStatePermanent}};

// Folds every unnamed state into normal, so such a user has the same value as the typed word
// "normal" and never shows a bare number.
std::int64_t StateOf(std::uint16_t stored) {
  return stored == kStateDeleted || stored == kStatePermanent ? stored : kStateNormal;
}
FieldValue StateValue(const NamedField&, RecordView user, const FieldContext&) {
  return {StateOf(user.Word(UserField::recordState)), {}};
}
std::string StateText(const NamedField&, RecordView user, const FieldContext&) {
  return ChoiceName(kStates, StateOf(user.Word(UserField::recordState)));
}
// Names only: a number is refused here, unlike in the named numbers above.
std::optional<FieldValue> StateLiteral(const NamedField&, std::string_view text,
                                       const FieldContext&) {
  const std::optional<std::int64_t> n = ChoiceNamed(kStates, text);
  if (!n) return std::nullopt;
  return FieldValue{*n, {}};
}
Error SetState(const NamedField& f, std::string_view v, UserChange& change, const FieldContext&) {
  const std::optional<std::int64_t> n = ChoiceNamed(kStates, v);
  if (!n) return Bad(f, v, ChoicesText(kStates));
  change.record.setRecordState(static_cast<std::uint16_t>(*n));
  return std::nullopt;
}

// "rip" is no mode byte of its own: ANSI with the RIP and hot-key bits set.
constexpr Choice kVideoModes[] = {{"tty", 0}, {"ansi", 1}, {"avatar", 2}, {"rip", 3}};
constexpr std::uint8_t kAnsi = 1;
constexpr std::int64_t kRip = 3;

// Joins two stored bytes into one choice. Mode 1 with the RIP bit gives 3, "rip"; the bit counts
// for nothing beside another mode. Stored bytes above 2 read as 2, so a stored 3 shows as "avatar"
// and is not taken for rip.
std::int64_t VideoModeOf(RecordView user) {
  const std::uint8_t mode = user.Byte(UserField::videoMode);
  if (mode == kAnsi && (user.Byte(UserField::flags1) & kRipBit) != 0) return kRip;
  return mode > 2 ? 2 : mode;
}
FieldValue VideoModeValue(const NamedField&, RecordView user, const FieldContext&) {
  return {VideoModeOf(user), {}};
}
std::string VideoModeText(const NamedField&, RecordView user, const FieldContext&) {
  return ChoiceName(kVideoModes, VideoModeOf(user));
}
std::optional<FieldValue> VideoModeLiteral(const NamedField&, std::string_view text,
                                           const FieldContext&) {
  const std::optional<std::int64_t> n = ChoiceNamed(kVideoModes, text);
  if (!n) return std::nullopt;
  return FieldValue{*n, {}};
}
Error SetVideoMode(const NamedField& f, std::string_view v, UserChange& change,
                   const FieldContext&) {
  const std::optional<std::int64_t> n = ChoiceNamed(kVideoModes, v);
  if (!n) return Bad(f, v, ChoicesText(kVideoModes));
  UserRecord& r = change.record;
  if (*n == kRip) {
    r.setVideoMode(kAnsi);
    // Both bits are added to the flags already there; the other bits of the byte keep their
    // values.
    r.setFlags1(static_cast<std::uint8_t>(r.flags1() | kRipBit | kHotKeysBit));
  } else {
    r.setVideoMode(static_cast<std::uint8_t>(*n));
    // The RIP bit must go, or a change from rip to ansi would still read back as rip. The hot-key
    // bit stays, as the record does not tell whether rip or the user's own setting put it there.
    r.setFlags1(static_cast<std::uint8_t>(r.flags1() & ~kRipBit));
  }
  return std::nullopt;
}

// Two choices share the expiry's flag byte: what it counts, and what
// happens then.
constexpr std::uint8_t kExpiryByMask = 0x03, kExpiryActionMask = 0x0C;
constexpr Choice kExpiryByChoices[] = {{"none", 0}, {"date", 1}, {"minutes", 2}};
// The values are the bits where they lie in the byte, so nothing is shifted. A stored 0x09 splits
// into 1, "date", and 8, "hang_up".
constexpr Choice kExpiryActionChoices[] = {{"none", 0}, {"demote", 4}, {"hang_up", 8}};

// Both bits of a mask set at once match no name: MaskText then shows 3 or 12 as a number, though
// the setter takes names only.
template <const auto& kChoices, std::uint8_t kMask>
FieldValue MaskValue(const NamedField&, RecordView user, const FieldContext&) {
  return {user.Byte(UserField::expiryFlags) & kMask, {}};
}
template <const auto& kChoices, std::uint8_t kMask>
std::string MaskText(const NamedField& f, RecordView user, const FieldContext& context) {
  return ChoiceName(kChoices, MaskValue<kChoices, kMask>(f, user, context).number);
}
template <const auto& kChoices, std::uint8_t kMask>
std::optional<FieldValue> MaskLiteral(const NamedField&, std::string_view text,
                                      const FieldContext&) {
  const std::optional<std::int64_t> n = ChoiceNamed(kChoices, text);
  if (!n) return std::nullopt;
  return FieldValue{*n, {}};
}
template <const auto& kChoices, std::uint8_t kMask>
Error SetMask(const NamedField& f, std::string_view v, UserChange& change, const FieldContext&) {
  const std::optional<std::int64_t> n = ChoiceNamed(kChoices, v);
  if (!n) return Bad(f, v, ChoicesText(kChoices));
  // Clears this choice's bits and keeps the rest, the other choice among them. Setting "hang_up"
  // on 0x06 (minutes, demote) keeps 0x02 and stores 0x0A (minutes, hang_up). The named values lie
  // inside their mask, so the OR cannot reach other bits.
  const std::uint8_t kept = change.record.expiryFlags() & static_cast<std::uint8_t>(~kMask);
  change.record.setExpiryFlags(static_cast<std::uint8_t>(kept | *n));
  return std::nullopt;
}
template <const auto& kChoices, std::uint8_t kMask>
constexpr FieldForm MaskForm() {
  return {MaskValue<kChoices, kMask>, MaskText<kChoices, kMask>, SetMask<kChoices, kMask>,
          MaskLiteral<kChoices, kMask>};
}

// --- Names from the configuration ---

const std::vector<std::string>* ConfiguredNames(const NamedField& f, const FieldContext& context) {
  // Without names from the configuration the callers fall back to plain numbers.
  if (context.names == nullptr) return nullptr;
  switch (f.stored) {
    case UserField::language:
      return &context.names->languages;
    case UserField::protocol:
      return &context.names->protocols;
    // Any field but the two above gets the archivers, so a further field given this form needs a
    // case of its own.
    default:
      return &context.names->archivers;
  }
}

// The stored byte is a position in the list, counted from 0. A position past the end, or one whose
// name is blank, shows as its number, so the user's setting stays visible when the configuration
// no longer names it.
std::string ConfiguredText(const NamedField& f, RecordView user, const FieldContext& context) {
  const std::uint8_t n = user.Byte(f.stored);
  const std::vector<std::string>* names = ConfiguredNames(f, context);
  if (names != nullptr && n < names->size()) {
    const std::string name = Trim((*names)[n]);
    if (!name.empty()) return name;
  }
  return std::to_string(n);
}
std::optional<FieldValue> ConfiguredLiteral(const NamedField& f, std::string_view text,
                                            const FieldContext& context) {
  if (const std::vector<std::string>* names = ConfiguredNames(f, context)) {
    for (std::size_t i = 0; i < names->size(); ++i) {
      const std::string name = Trim((*names)[i]);
      // Blank entries are passed over, so empty text cannot pick an unused position. Of two equal
      // names the first one wins, and a name that looks like a number goes before the number
      // itself.
      if (!name.empty() && SameCaseIgnored(name, text)) {
        return FieldValue{static_cast<std::int64_t>(i), {}};
      }
    }
  }
  return NumberLiteral(f, text, context);
}
Error SetConfigured(const NamedField& f, std::string_view v, UserChange& change,
                    const FieldContext& context) {
  const std::optional<FieldValue> n = ConfiguredLiteral(f, v, context);
  // The upper limit holds for names too: a match at position 300 is refused rather than cut to 44
  // by the cast to a byte.
  if (!n || n->number < 0 || n->number > 255) return Bad(f, v, "a name the BBS gives, or 0 to 255");
  change.record.SetByte(f.stored, static_cast<std::uint8_t>(n->number));
  return std::nullopt;
}

}  // namespace

// The state and the video mode have functions of their own because what they show is not the
// stored value as it stands.
const FieldForm kState{StateValue, StateText, SetState, StateLiteral};
const FieldForm kHelpLevel = NamedNumberForm<kHelpLevels>();
const FieldForm kSex = NamedNumberForm<kSexes>();
const FieldForm kVideoMode{VideoModeValue, VideoModeText, SetVideoMode, VideoModeLiteral};
const FieldForm kExpiryBy = MaskForm<kExpiryByChoices, kExpiryByMask>();
const FieldForm kExpiryAction = MaskForm<kExpiryActionChoices, kExpiryActionMask>();
// The value stays the stored position, which ConfiguredLiteral also gives, so a comparison does
// not depend on how the name is spelled.
const FieldForm kConfiguredName{NumberValue, ConfiguredText, SetConfigured, ConfiguredLiteral};

}  // namespace tev::forms
