/*
 * Formats the purge's log lines, recognises them again and appends them to the configured log.
 * Both WriteLog forms end in the span one, which stamps its whole batch with a single clock
 * reading; a failed append goes to LogFailureEnd and does not return. LogLine and IsLogLine hold
 * the same layout separately, so a change to one needs the other.
 */
#include "maintenance/purge_log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/failure.h"

namespace tev {

namespace {

constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";

}  // namespace

std::string LogLine(char tag, std::string_view text, const DateTime& now) {
  if (text.empty()) return {};
  char stamp[24];
  // Month 3 gives (3 + 11) % 12 * 3 = 6, "Mar"; a month of 0 wraps to 33, "Dec", instead of
  // leaving the table.
  const auto month = static_cast<std::size_t>((now.month + 11) % 12) * 3;
  // "%.3s" stops after three letters, since the view's data runs on into the following months.
  std::snprintf(stamp, sizeof stamp, " %02d %.3s %02d:%02d:%02d", now.day % 100,
                kMonths.substr(month, 3).data(), now.hour % 100, now.minute % 100,
                now.second % 100);
  return std::string(1, tag) + stamp + " TEV  " + std::string(text);
}

bool IsLogLine(std::string_view line) {
  if (line.empty()) return true;
  // "+ 02 Jan 10:00:00 TEV  ": the shape, digit by digit.
  constexpr std::string_view kShape = "t dd Mmm dd:dd:dd TEV  ";
  // The tag is tested here, so the loop starts at 1 and the "t" of kShape is never compared.
  if (line.size() < kShape.size() || (line[0] != '+' && line[0] != '!')) return false;
  for (std::size_t i = 1; i < kShape.size(); ++i) {
    const char want = kShape[i], have = line[i];
    const bool fits = want == 'd'   ? have >= '0' && have <= '9'
                      : want == 'M' ? have >= 'A' && have <= 'Z'
                      : want == 'm' ? have >= 'a' && have <= 'z'
                                    : have == want;
    if (!fits) return false;
  }
  return true;
}

void WriteLog(const Tev& tev, char tag, std::string_view text) {
  const std::string line(text);
  WriteLog(tev, tag, std::span(&line, 1));
}

void WriteLog(const Tev& tev, char tag, std::span<const std::string> texts) {
  const std::string name = tev.config.LogFileName();
  if (name.empty() || texts.empty()) return;
  const DateTime now = tev.console.clock().Now();
  std::string lines;
  for (const std::string& text : texts) {
    if (!lines.empty()) lines += "\r\n";
    lines += LogLine(tag, text, now);
  }
  // An append that fails with errno still 0 is reported as EIO, so that the message names an
  // error.
  if (!tev.files.AppendLine(name, lines)) LogFailureEnd(tev, errno != 0 ? errno : EIO);
}

void LogFailureEnd(const Tev& tev, int error) {
  const std::string name = tev.config.LogFileName();
  // A name that leads nowhere is the sysop's to mend; a full disk is not.
  const bool bad_name = error == ENOENT || error == ENOTDIR || error == EISDIR || error == EACCES ||
                        error == ELOOP || error == ENAMETOOLONG || error == EINVAL;
  const std::string line =
      bad_name ? "  Error with '" + name + "', valid path/name? (" + std::strerror(error) + ")"
               : "  Error writing '" + name + "': " + std::strerror(error);
  EndProgram(1, {"", line}, kBell, tev.palette.LabelText);
}

}  // namespace tev
