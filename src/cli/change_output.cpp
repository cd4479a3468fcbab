/*
 * Turns field changes into UTF-8 lines and gathers them in one buffer, which goes to the result
 * output once an Add brings it to 64 KiB, and again at Finish. Finish must come last, since no
 * destructor here writes what is still pending. The reason for a stopped run goes out through
 * tev.out and does not pass through that buffer.
 */
#include "cli/change_output.h"

#include "platform/cp437.h"

namespace tev {
namespace {

// The lines go out about this many bytes at a time: a change of every user
// makes a line or two each.
constexpr std::size_t kFlushSize = 64 * 1024;

// Runs of printable ASCII go as they are, in one piece.
void AppendGlyphs(std::string& out, std::string_view cp437) {
  // Start of the run not yet copied. For "A", byte 0x82, "B", the loop copies "A" and the glyph
  // and moves this to 2; the append after the loop adds "B".
  std::size_t from = 0;
  for (std::size_t at = 0; at < cp437.size(); ++at) {
    const auto byte = static_cast<std::uint8_t>(cp437[at]);
    if (byte >= 0x20 && byte < 0x7F) continue;
    out.append(cp437.substr(from, at - from));
    out += Utf8GlyphOf(byte).text();
    from = at + 1;
  }
  out.append(cp437.substr(from));
}

void AppendValue(std::string& out, std::string_view cp437) {
  if (cp437.empty()) {
    out += "\"\"";
  } else {
    AppendGlyphs(out, cp437);
  }
}

}  // namespace

void AppendChangeLine(std::string& out, const FieldChangeLine& line) {
  out += '#';
  out += std::to_string(line.record);
  out += ' ';
  AppendGlyphs(out, line.name);
  out += ": ";
  out += line.field;
  out += ' ';
  AppendValue(out, line.before);
  out += " \u2192 ";
  AppendValue(out, line.after);
  out += '\n';
}

ExitStatus StoppedRun(Tev& tev, EditOutcome outcome, const std::string& message,
                      std::string_view left_undone) {
  switch (outcome) {
    case EditOutcome::kRefused:
      tev.out.ComplainUtf8("tev: " + message + "; " + std::string(left_undone));
      return ExitStatus::kRefused;
    case EditOutcome::kBadValue:
      tev.out.ComplainUtf8("tev: " + message + "; " + std::string(left_undone));
      return ExitStatus::kUsage;
    // Also takes kDone, so callers must handle success before calling.
    default:
      tev.out.ComplainUtf8("tev: " + message);
      return ExitStatus::kFailure;
  }
}

ChangeOutput::ChangeOutput(Tev& tev) : output_(tev, "the changes") {}

void ChangeOutput::Add(std::span<const FieldChangeLine> lines) {
  for (const FieldChangeLine& line : lines) AppendChangeLine(pending_, line);
  fields_ += static_cast<std::int64_t>(lines.size());
  if (pending_.size() >= kFlushSize) Flush();
}

void ChangeOutput::Line(const std::string& utf8) {
  // Neither counts towards Fields nor flushes; the text waits for a later Add or Finish.
  pending_ += utf8 + "\n";
}

void ChangeOutput::Finish() {
  Flush();
  output_.Finish();
}

void ChangeOutput::Flush() {
  output_.Write(pending_);
  pending_.clear();
}

}  // namespace tev
