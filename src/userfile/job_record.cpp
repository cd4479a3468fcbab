/*
 * Turns a JobRecord into lines of text and back. JobRecordText writes the head line, the facts of
 * the job, one line for each step through StepLine, the purge part and "end". ParseJobRecord
 * splits such a text into lines and words and feeds them to a RecordParser, which hands out the
 * record once the required lines were seen. Both directions share one encoding, words parted by
 * single blanks with "-" for nothing, so a change on one side needs its match on the other. A text
 * that breaks a rule gives nothing rather than a partly filled record.
 */
#include "userfile/job_record.h"

#include <md5.h>

#include <array>
#include <charconv>
#include <cstdio>

namespace tev {
namespace {

constexpr std::string_view kHead = "TEV job record";
constexpr std::string_view kEnd = "end";
constexpr std::string_view kNothing = "-";
constexpr char kHexDigits[] = "0123456789abcdef";

struct KindWord {
  JobKind kind;
  std::string_view word, name;
};
// The word goes into the record and must hold no blank, since Words splits lines there; the name
// is for messages and may hold one. Writer and parser both walk this table: a kind without a row
// would be written with no job line, and the parser would then refuse the text.
constexpr KindWord kKinds[] = {
    {JobKind::kPurge, "purge", "purge"},
    {JobKind::kSortedSave, "sorted-save", "sorted save"},
    {JobKind::kRestoreMove, "restore-move", "restore move"},
    {JobKind::kKeyPass, "key-pass", "key pass"},
    {JobKind::kUserEdit, "user-edit", "change of users"},
};

// Blanks, control bytes and "%" as %XX, so that a token never holds a blank
// or a line end; a token that would read as "-" is written %2D.
std::string Token(std::string_view text) {
  // Even an empty text needs a word in its place, because Take recognizes a line by its exact
  // number of words.
  if (text.empty()) return std::string(kNothing);
  if (text == kNothing) return "%2D";
  std::string token;
  for (const char c : text) {
    // Where char is signed, a byte such as 0xE9 is negative and would pass for a control byte; as
    // unsigned it stays as it is. "a b%" becomes "a%20b%25".
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F || c == '%') {
      token += '%';
      token += kHexDigits[byte >> 4];
      token += kHexDigits[byte & 15];
    } else {
      token += c;
    }
  }
  return token;
}

// Takes both cases, since Token writes "%2D" in capitals and its other escapes in small letters.
// -1 marks a character that is no hex digit.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> FromToken(std::string_view token) {
  // Tested before any decoding, so that "-" gives the empty text while "%2D" gives a real "-".
  if (token == kNothing) return std::string();
  std::string text;
  for (std::size_t i = 0; i < token.size(); ++i) {
    if (token[i] != '%') {
      text += token[i];
      continue;
    }
    // Both digits must lie inside the token: in "a%2" the "%" is at 1, 1 + 2 reaches the size 3,
    // and the token is refused.
    if (i + 2 >= token.size()) return std::nullopt;
    const int high = HexValue(token[i + 1]), low = HexValue(token[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    text += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return text;
}

std::string HexOf(std::string_view bytes) {
  std::string hex;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    hex += kHexDigits[byte >> 4];
    hex += kHexDigits[byte & 15];
  }
  return hex.empty() ? std::string(kNothing) : hex;
}

// Undoes HexOf, two digits to a byte: "0d1a" gives 0x0D and 0x1A. Refusing an odd length also
// keeps hex[i + 1] inside the token.
std::optional<std::string> BytesOfHex(std::string_view hex) {
  if (hex == kNothing) return std::string();
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexValue(hex[i]), low = HexValue(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

std::string IdentityToken(const std::optional<FileIdentity>& identity) {
  if (!identity) return std::string(kNothing);
  return std::to_string(identity->device) + ":" + std::to_string(identity->inode) + ":" +
         std::to_string(identity->size);
}

// The whole token must be the number: from_chars by itself would take "46x" as 46, hence the test
// of end. An empty token, a value too large for Number and a minus sign before an unsigned Number
// are errors and give nothing.
template <typename Number>
std::optional<Number> NumberOf(std::string_view token) {
  Number value{};
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return value;
}

// A present identity, or nothing at all for "-": the outer optional says
// whether the token could be read.
std::optional<std::optional<FileIdentity>> IdentityOfToken(std::string_view token) {
  if (token == kNothing) return std::optional<FileIdentity>();
  const auto first = token.find(':');
  // In 2049:131073:29900000 the colons are at 4 and 11, so the parts begin at 0, 5 and 12. A
  // missing first colon is passed on as npos, because npos + 1 would wrap to 0 and search again
  // from the start. A third colon falls into the size part, where NumberOf refuses it.
  const auto second = first == std::string_view::npos ? first : token.find(':', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const auto device = NumberOf<std::uint64_t>(token.substr(0, first));
  const auto inode = NumberOf<std::uint64_t>(token.substr(first + 1, second - first - 1));
  const auto size = NumberOf<std::uint64_t>(token.substr(second + 1));
  if (!device || !inode || !size) return std::nullopt;
  return std::optional<FileIdentity>(FileIdentity{*device, *inode, *size});
}

// Splits at every single blank, so two blanks in a row give an empty word between them, and an
// empty line gives no words. The words are views into the line and last only as long as the text
// behind it.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  while (!line.empty()) {
    const auto blank = line.find(' ');
    words.push_back(line.substr(0, blank));
    if (blank == std::string_view::npos) break;
    line.remove_prefix(blank + 1);
  }
  return words;
}

// The words must not be empty, or the reader would see blanks with nothing between them; Token,
// HexOf and IdentityToken give "-" instead.
std::string Line(std::initializer_list<std::string> words) {
  std::string line;
  for (const std::string& word : words) {
    if (!line.empty()) line += ' ';
    line += word;
  }
  return line + "\n";
}

// The visitor for a JobStep, with one overload for each alternative; a new kind of step does not
// compile until it has one here. The order of the words is the one that Replace, Retire, Grow and
// Remove read by index.
struct StepLine {
  std::string operator()(const JobReplacement& r) const {
    return Line({"replace", Token(r.target), Token(r.temporary), Token(r.backup),
                 IdentityToken(r.old), IdentityToken(r.fresh)});
  }
  std::string operator()(const JobRetirement& r) const {
    return Line({"retire", Token(r.target), Token(r.backup), IdentityToken(r.old)});
  }
  std::string operator()(const JobGrowth& g) const {
    return Line({"grow", Token(g.path), IdentityToken(g.old), std::to_string(g.start),
                 HexOf(g.overwritten), std::to_string(g.end), Token(g.digest)});
  }
  std::string operator()(const JobRemoval& r) const {
    return Line({"remove", Token(r.path), IdentityToken(r.old)});
  }
};

// Reads the lines after the head up to "end" into the record.
class RecordParser {
 public:
  // A line is taken only with its exact number of words, the key included, and a line that may
  // come once only the first time; a second job line falls through to the last return. Steps may
  // repeat and keep the order read, which is the order a finish follows. After a false the record
  // may be half filled, so the caller must drop it.
  bool Take(const std::vector<std::string_view>& w) {
    if (w.empty()) return false;
    const std::string_view key = w[0];
    if (key == "job" && w.size() == 2 && !job_) return Job(w[1]);
    if (key == "process" && w.size() == 2 && !process_) {
      const auto process = NumberOf<std::int64_t>(w[1]);
      record_.process = process.value_or(0);
      return (process_ = process.has_value());
    }
    if (key == "phase" && w.size() == 2 && !phase_) return Phase(w[1]);
    if (key == "replace" && w.size() == 6) return Replace(w);
    if (key == "retire" && w.size() == 4) return Retire(w);
    if (key == "grow" && w.size() == 7) return Grow(w);
    if (key == "remove" && w.size() == 3) return Remove(w);
    // The path itself marks the line as seen, so no flag is needed; the writer leaves the line out
    // when the path is empty.
    if (key == "note-log" && w.size() == 2 && record_.note_log.empty()) {
      auto path = FromToken(w[1]);
      record_.note_log = path.value_or("");
      return path.has_value();
    }
    if (key == "purge" && w.size() == 4 && !record_.purge) return Purge(w);
    if (key == "purge-log" && w.size() == 4 && record_.purge && !record_.purge->log) {
      return PurgeLog(w);
    }
    if (key == "slots" && w.size() == 3 && record_.purge) return Slots(w);
    return false;
  }

  // Without these three lines the record would show its defaults, a purge that is still preparing,
  // as if they had been read. Steps are not required.
  std::optional<JobRecord> Record() const {
    if (!job_ || !process_ || !phase_) return std::nullopt;
    return record_;
  }

 private:
  bool Job(std::string_view word) {
    for (const KindWord& kind : kKinds) {
      if (kind.word == word) {
        record_.kind = kind.kind;
        return (job_ = true);
      }
    }
    return false;
  }
  bool Phase(std::string_view word) {
    if (word != "preparing" && word != "ready") return false;
    record_.phase = word == "ready" ? JobPhase::kReady : JobPhase::kPreparing;
    return (phase_ = true);
  }
  bool Replace(const std::vector<std::string_view>& w) {
    const auto target = FromToken(w[1]), temporary = FromToken(w[2]), backup = FromToken(w[3]);
    // Each identity is optional twice: an empty outer one means an unreadable token, an empty
    // inner one a "-". The "-" is accepted for both here, as the temporary has no identity to
    // record until it is whole.
    const auto old = IdentityOfToken(w[4]), fresh = IdentityOfToken(w[5]);
    if (!target || !temporary || !backup || !old || !fresh) return false;
    if (target->empty() || temporary->empty()) return false;
    record_.steps.push_back(JobReplacement{*target, *temporary, *backup, *old, *fresh});
    return true;
  }
  bool Retire(const std::vector<std::string_view>& w) {
    const auto target = FromToken(w[1]), backup = FromToken(w[2]);
    const auto old = IdentityOfToken(w[3]);
    // The test of *old refuses a "-": a retirement holds a plain identity, and **old needs one to
    // be there.
    if (!target || !backup || !old || !*old || target->empty() || backup->empty()) return false;
    record_.steps.push_back(JobRetirement{*target, *backup, **old});
    return true;
  }
  bool Grow(const std::vector<std::string_view>& w) {
    const auto path = FromToken(w[1]);
    const auto old = IdentityOfToken(w[2]);
    const auto start = NumberOf<std::uint64_t>(w[3]), end = NumberOf<std::uint64_t>(w[5]);
    const auto overwritten = BytesOfHex(w[4]);
    const auto digest = FromToken(w[6]);
    if (!path || path->empty() || !old || !start || !overwritten || !end || !digest) return false;
    // In 460000 to 3450000 the job appends 2990000 bytes; with the end before the start, that
    // unsigned difference would wrap to a huge count.
    if (*end < *start) return false;
    record_.steps.push_back(JobGrowth{*path, *old, *start, *overwritten, *end, *digest});
    return true;
  }
  bool Remove(const std::vector<std::string_view>& w) {
    const auto path = FromToken(w[1]);
    const auto old = IdentityOfToken(w[2]);
    if (!path || path->empty() || !old) return false;
    record_.steps.push_back(JobRemoval{*path, *old});
    return true;
  }
  bool Purge(const std::vector<std::string_view>& w) {
    const auto purged = NumberOf<std::int32_t>(w[1]);
    const auto image = NumberOf<std::uint32_t>(w[2]);
    const auto tags = FromToken(w[3]);
    if (!purged || !image || !tags) return false;
    record_.purge = JobPurge{*purged, *image, {}, *tags, std::nullopt};
    return true;
  }
  bool PurgeLog(const std::vector<std::string_view>& w) {
    const auto path = FromToken(w[1]);
    const auto old = IdentityOfToken(w[2]);
    // "-" and a bad number must stay apart: "-" leaves the end empty, while a bad number refuses
    // the line.
    std::optional<std::uint64_t> end;
    if (w[3] != kNothing) {
      end = NumberOf<std::uint64_t>(w[3]);
      if (!end) return false;
    }
    if (!path || path->empty() || !old) return false;
    record_.purge->log = JobLog{*path, *old, end};
    return true;
  }
  bool Slots(const std::vector<std::string_view>& w) {
    const auto path = FromToken(w[1]);
    const auto size = NumberOf<std::uint32_t>(w[2]);
    // A slot size of 0 would describe a file without slots, so it is refused like an unreadable
    // number.
    if (!path || path->empty() || !size || *size == 0) return false;
    record_.purge->slot_files.push_back(JobSlotFile{*path, *size});
    return true;
  }

  JobRecord record_;
  bool job_ = false, process_ = false, phase_ = false;
};

}  // namespace

std::string_view JobName(JobKind kind) {
  for (const KindWord& word : kKinds) {
    if (word.kind == kind) return word.name;
  }
  return "job";
}

std::string JobRecordText(const JobRecord& record) {
  std::string text = std::string(kHead) + "\n";
  for (const KindWord& kind : kKinds) {
    if (kind.kind == record.kind) text += Line({"job", std::string(kind.word)});
  }
  text += Line({"process", std::to_string(record.process)});
  text += Line({"phase", record.phase == JobPhase::kReady ? "ready" : "preparing"});
  for (const JobStep& step : record.steps) text += std::visit(StepLine{}, step);
  if (!record.note_log.empty()) text += Line({"note-log", Token(record.note_log)});
  // The purge line goes first, since Take accepts purge-log and slots only after it has made the
  // purge they fill.
  if (const std::optional<JobPurge>& purge = record.purge) {
    text += Line({"purge", std::to_string(purge->purged), std::to_string(purge->image_size),
                  Token(purge->tag_folder)});
    if (purge->log) {
      text += Line({"purge-log", Token(purge->log->path), IdentityToken(purge->log->old),
                    purge->log->end ? std::to_string(*purge->log->end) : std::string(kNothing)});
    }
    for (const JobSlotFile& file : purge->slot_files) {
      text += Line({"slots", Token(file.path), std::to_string(file.slot_size)});
    }
  }
  return text + std::string(kEnd) + "\n";
}

// Every line must end in a line feed, the last one too, so a record cut off while it was written
// is refused: its last line is incomplete, or the text runs out before "end".
std::optional<JobRecord> ParseJobRecord(std::string_view text) {
  if (!text.starts_with(std::string(kHead) + "\n")) return std::nullopt;
  text.remove_prefix(kHead.size() + 1);
  RecordParser parser;
  while (!text.empty()) {
    const auto end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    // "end" must be the very last line; anything after it refuses the whole text, even if the
    // lines before it were in order.
    if (line == kEnd) return text.empty() ? parser.Record() : std::nullopt;
    if (!parser.Take(Words(line))) return std::nullopt;
  }
  return std::nullopt;
}

// The 16 bytes of the digest give 32 hex digits, also for empty input, so the "-" that HexOf has
// for no bytes does not arise here.
std::string DigestText(std::string_view bytes) {
  MD5_CTX context;
  MD5Init(&context);
  MD5Update(&context, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  std::array<std::uint8_t, MD5_DIGEST_LENGTH> digest;
  MD5Final(digest.data(), &context);
  return HexOf(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

}  // namespace tev
