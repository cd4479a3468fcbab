#include "startup/options.h"

#include <getopt.h>

#include <charconv>
#include <cstdint>
#include <limits>

#include "cli/batch_sort.h"
#include "cli/command_table.h"
#include "cli/description_run.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/text.h"

namespace tev {
namespace {

// --version and --export have no letter; codes beyond every character keep
// them apart from a typed letter in getopt's reports.
constexpr int kVersionCode = 256;
constexpr int kExportCode = 257;

// One row per option: getopt's tables and the help are made from these.
struct OptionRow {
  int code;                // the short letter, or kVersionCode
  const char* name;        // the long name
  const char* argument;    // the argument's name in the help; nullptr for none
  const char* dos_switch;  // the switch it stands for, as the help shows it
  const char* help;        // lines split at '\n'
};

constexpr OptionRow kOptions[] = {
    {'C', "directory", "DIR", "",
     "work in DIR, as if started there: names\nare taken from it, those of MAX.PRM too"},
    {'m', "prm", "FILE", "/mFILE", "the BBS parameter file (MAX.PRM)"},
    {'u', "user-file", "FILE", "/uFILE", "the user file, with or without .BBS"},
    {'c', "config", "FILE", "/cFILE", "the configuration file (TEV.CFG)"},
    {'g', "goto", "N", "/gN", "start on user N"},
    {'b', "mono", nullptr, "/b", "monochrome colours"},
    {'p', "purge", nullptr, "/p", "purge the user file, then end"},
    {'s', "sort", "KEYS", "/sKEYS", "sort and save the user file, then end"},
    {'a', "describe", "NODE FILE", "/aNODE FILE",
     "add FILE to the description of the last\ncaller of node NODE, then end"},
    {kExportCode, "export", "FORMAT", "",
     "write every user to standard output as\ncsv or json, then end"},
    {'q', "quiet", nullptr, "",
     "no banner or progress lines: the results\nalone, errors on standard error"},
    {'h', "help", nullptr, "/h /? ?", "this help (switches: the usage screen)"},
    {kVersionCode, "version", nullptr, "", "the version"},
};

// The row of an option code; nullptr for a letter that is no option.
const OptionRow* RowOf(int code) {
  for (const OptionRow& row : kOptions) {
    if (row.code == code) return &row;
  }
  return nullptr;
}

std::string LongName(int code) {
  return std::string("--") + RowOf(code)->name;
}

UsageError MissingArgument(const std::string& typed, int code) {
  return {"option '" + typed + "' needs " + RowOf(code)->argument};
}

std::string ShortOptions() {
  // "+": stop at the first argument that is no option; ":": report a missing
  // argument apart from an unknown option.
  std::string text = "+:";
  for (const OptionRow& row : kOptions) {
    if (row.code > 255) continue;
    text += static_cast<char>(row.code);
    if (row.argument) text += ':';
  }
  return text;
}

std::vector<option> LongOptions() {
  std::vector<option> options;
  for (const OptionRow& row : kOptions) {
    options.push_back(
        {row.name, row.argument ? required_argument : no_argument, nullptr, row.code});
  }
  options.push_back({nullptr, 0, nullptr, 0});
  return options;
}

// What getopt refused, named as typed. A long option (optopt 0 when unknown
// or ambiguous, its code when given an argument it takes none) and a missing
// argument are in the argument getopt has just passed; an unknown letter
// may sit in the middle of the next one.
[[noreturn]] void Reject(int result, const std::string& passed) {
  const bool long_form =
      result == ':' ? passed.starts_with("--") : optopt == 0 || RowOf(optopt) != nullptr;
  const std::string typed =
      long_form ? passed.substr(0, passed.find('=')) : std::string("-") + static_cast<char>(optopt);
  if (result == ':') throw MissingArgument(typed, optopt);
  if (optopt != 0 && long_form) throw UsageError{"option '" + typed + "' takes no argument"};
  std::string matches;
  int count = 0;
  for (const OptionRow& row : kOptions) {
    if (long_form && ("--" + std::string(row.name)).starts_with(typed)) {
      matches += (count++ ? ", --" : "--") + std::string(row.name);
    }
  }
  if (count > 1) throw UsageError{"option '" + typed + "' is ambiguous (" + matches + ")"};
  throw UsageError{"unknown option '" + typed + "'"};
}

std::int64_t WholeNumber(int code, const std::string& text) {
  std::int64_t value = 0;
  const char* last = text.data() + text.size();
  auto [end, error] = std::from_chars(text.data(), last, value);
  if (text.empty() || error != std::errc() || end != last) {
    throw UsageError{"invalid number '" + text + "' for '" + LongName(code) + "'"};
  }
  return value;
}

std::string FileName(int code, const std::string& text) {
  if (text.empty()) throw MissingArgument(LongName(code), code);
  return text;
}

// One or two sort-key letters, in either case.
std::string SortLetters(const std::string& keys) {
  std::optional<std::string> letters = SortKeyLetters(keys);
  if (!letters) throw UsageError{"invalid sort keys '" + keys + "' for '--sort'"};
  return *letters;
}

ExportFormat ExportFormatOf(const std::string& name) {
  const ExportFormat format = ExportFormatNamed(name);
  if (format == ExportFormat::kNone) {
    throw UsageError{"invalid format '" + name + "' for '--export' (csv or json)"};
  }
  return format;
}

// "/srv/bbs/Users.bbs" and "/srv/bbs/Users" name the same user file.
std::string WithoutBbsExtension(const std::string& name) {
  if (name.size() > 4 && UpperCase(name.substr(name.size() - 4)) == ".BBS") {
    return name.substr(0, name.size() - 4);
  }
  return name;
}

// -C: the folder that relative names are taken from, those given before it
// on the command line too, since every name is looked up when it is used.
void ChangeDirectory(Tev& tev, const std::string& folder) {
  if (!tev.files.ChangeDirectory(FileName('C', folder))) {
    throw UsageError{"cannot change to '" + folder + "': " + FileErrorText()};
  }
}

// What the options ask for beyond the state and the run, settled once every
// argument has been read.
struct Requests {
  bool help = false;
  bool version = false;
  bool screen_setting = false;  // --goto or --mono, which an export has no use for
};

// A command after the options goes with the options that find the BBS's
// files alone.
void CheckCommand(const CommandRow& command, const Requests& requests, const RunChoice& choice) {
  const std::string word = "command '" + std::string(command.word) + "'";
  if (choice.BatchPurge || choice.BatchSort || choice.DescribeLastUser ||
      choice.Export != ExportFormat::kNone) {
    throw UsageError{word + " does not go with --purge, --sort, --describe or --export"};
  }
  if (requests.screen_setting) throw UsageError{word + " does not go with --goto or --mono"};
}

// The checks that need the whole command line: a stray argument, options
// that do not go together. Then --help and --version end the program (the
// help of the command, if one is named), the description source must be
// there, and a command reads its own arguments.
void Conclude(Tev& tev, const Arguments& texts, const Requests& requests, RunChoice& choice) {
  const auto first = static_cast<std::size_t>(optind);
  const CommandRow* command = first < texts.size() ? FindCommand(texts[first]) : nullptr;
  if (first < texts.size() && (command == nullptr || requests.version)) {
    throw UsageError{"unexpected argument '" + texts[first] + "'"};
  }
  if (requests.help) EndProgram(0, command ? CommandHelpLines(*command) : HelpLines());
  if (requests.version) EndProgram(0, {VersionLine()});
  if (choice.Export != ExportFormat::kNone) {
    if (choice.BatchPurge || choice.BatchSort || choice.DescribeLastUser) {
      throw UsageError{"option '--export' does not go with --purge, --sort or --describe"};
    }
    if (requests.screen_setting) {
      throw UsageError{"option '--export' does not go with --goto or --mono"};
    }
  }
  if (choice.DescribeLastUser) RequireDescriptionSource(tev, choice.DescriptionSource);
  if (command != nullptr) {
    CheckCommand(*command, requests, choice);
    choice.Command = ReadCommand(
        *command, {texts.begin() + static_cast<std::ptrdiff_t>(first) + 1, texts.end()});
  }
}

// Applies one option that getopt has read; the next argument getopt has not
// read is texts[optind].
void ApplyOption(Tev& tev, int code, const std::string& value, const Arguments& texts,
                 RunChoice& choice, Requests& requests) {
  switch (code) {
    case 'C':
      ChangeDirectory(tev, value);
      break;
    case 'm':
      tev.paths.PrmPath = FileName(code, value);
      break;
    case 'u':
      tev.paths.UserFileBase = WithoutBbsExtension(FileName(code, value));
      break;
    case 'c':
      tev.paths.ConfigPath = FileName(code, value);
      break;
    case 'g':
      SetStartUser(tev, WholeNumber(code, value));
      requests.screen_setting = true;
      break;
    case 'b':
      tev.config.ColourScheme = kMono;
      requests.screen_setting = true;
      break;
    case 'p':
      choice.BatchPurge = true;
      break;
    case 's':
      SetSortKeys(tev, SortLetters(value), choice);
      break;
    case 'a': {
      // The node is getopt's argument; the file is the next one.
      if (static_cast<std::size_t>(optind) >= texts.size()) {
        throw MissingArgument(LongName(code), code);
      }
      // A node beyond 32 bits would wrap round to another node's file.
      if (WholeNumber(code, value) > std::numeric_limits<std::uint32_t>::max()) {
        throw UsageError{"invalid node '" + value + "' for '--describe'"};
      }
      ChooseDescriptionRun(value, FileName(code, texts[optind++]), choice);
      break;
    }
    case kExportCode:
      choice.Export = ExportFormatOf(value);
      break;
    case 'q':
      tev.out.Quieten();
      break;
    case 'h':
      requests.help = true;
      break;
    case kVersionCode:
      requests.version = true;
      break;
  }
}

// The help's columns: the option, the switch, the effect.
constexpr std::size_t kSwitchColumn = 26;
constexpr std::size_t kHelpColumn = 39;

std::vector<std::string> OptionLines(const OptionRow& row) {
  std::string option =
      row.code > 255 ? "      --" : std::string("  -") + static_cast<char>(row.code) + ", --";
  option += row.name;
  if (row.argument) option += std::string(" ") + row.argument;
  std::vector<std::string> lines;
  if (option.size() >= kSwitchColumn) {
    lines.push_back(option);
    option.clear();
  }
  std::string line =
      FitText(option, kSwitchColumn) + FitText(row.dos_switch, kHelpColumn - kSwitchColumn);
  std::string_view help = row.help;
  for (;;) {
    const auto cut = help.find('\n');
    lines.push_back(line + std::string(help.substr(0, cut)));
    if (cut == std::string_view::npos) break;
    help.remove_prefix(cut + 1);
    line = std::string(kHelpColumn, ' ');
  }
  return lines;
}

}  // namespace

bool IsOptionCommandLine(const Arguments& arguments) {
  return !arguments.empty() &&
         (arguments.front().starts_with('-') || FindCommand(arguments.front()) != nullptr);
}

RunChoice ParseOptions(Tev& tev, const Arguments& arguments) {
  Arguments texts{"tev"};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(texts.size());
  const std::string short_options = ShortOptions();
  const std::vector<option> long_options = LongOptions();

  // getopt keeps its place in globals: 0 starts it afresh, and its own
  // messages stay off, so that the errors come in one form.
  optind = 0;
  opterr = 0;
  RunChoice choice;
  Requests requests;
  for (;;) {
    const int code =
        getopt_long(argc, argv.data(), short_options.c_str(), long_options.data(), nullptr);
    if (code == -1) break;
    if (code == '?' || code == ':') Reject(code, texts[optind - 1]);
    ApplyOption(tev, code, optarg ? optarg : "", texts, choice, requests);
  }
  Conclude(tev, texts, requests, choice);
  return choice;
}

std::vector<std::string> HelpLines() {
  std::vector<std::string> lines = {
      "Usage: tev [OPTION]...",
      "   or: tev [OPTION]... COMMAND [ARGUMENT]...",
      "   or: tev [/SWITCH]...",
      "Maintains the user file (USER.BBS) of a Maximus BBS: browse and edit it full",
      "screen, or purge or sort it or describe a node's last caller in a batch run",
      "that ends with an errorlevel, or list, show and export its users for scripts.",
      "",
      FitText("Option", kSwitchColumn) + FitText("Switch", kHelpColumn - kSwitchColumn) + "Effect",
  };
  for (const OptionRow& row : kOptions) {
    for (std::string& line : OptionLines(row)) lines.push_back(std::move(line));
  }
  lines.emplace_back();
  lines.emplace_back("Commands, after the options (tev COMMAND --help tells more):");
  for (std::string& line : CommandSummaryLines()) lines.push_back(std::move(line));
  const char* closing[] = {
      "",
      "File names after options keep their case: host paths such as",
      "/srv/bbs/max.prm or ../bbs/USER.BBS, or DOS names such as C:\\MAX\\USER.BBS",
      "(drive C: is the folder in TEV_DRIVE_C). The switches upper-case the",
      "command line and cut it at every \"/\", so they take DOS names only.",
      "Relative names, those in MAX.PRM included, are taken from the current",
      "folder: run TEV in the folder the BBS runs in, or name it with -C.",
      "Unless named: MAX.PRM here, else the file MAXIMUS names; USER.BBS here, else",
      "the user file of MAX.PRM; TEV.CFG here, else in the BBS system folder.",
      "",
      "Sort keys, one or two letters (the second orders users alike in the first):",
      "  1 first name   L last name    A access level   C city        P phone",
      "  T data phone   F file area    M message area   B birth date  I alias",
      "  S last call    # calls        D KB downloaded  U KB uploaded",
      "",
      "--export writes a CSV header and one row per user, or a JSON array of one",
      "object per user, in UTF-8: record, name, alias, city, phone, class, level,",
      "calls, last_call (YYYY-MM-DD), state, flags, keys. It only reads the files.",
      "",
      "Exit status:",
      "  0      done; also after the messages for an unset MAXIMUS (and no MAX.PRM",
      "         here), a parameter file that is not valid and a missing user file",
      "  1      a missing file that MAXIMUS, -m, MAX.PRM or -a names, a failure, a",
      "         report that could not be written, a job record that does not match",
      "         the files; in an export or a command, also the three messages above",
      "  2      refused: a batch sort whose save was refused (or keys too long to",
      "         sort), a command that may not run now (a node on line, a job)",
      "  3      nothing matched: no user passed --where (the header or the empty",
      "         array is written all the same), purge --dry-run finds nobody to",
      "         purge, or the USER given is not there",
      "  4      a command line that cannot be read, or a USER that names two users",
      "  128+N  after signal N",
      "More in tev(1).",
  };
  lines.insert(lines.end(), std::begin(closing), std::end(closing));
  return lines;
}

std::string VersionLine() {
  return "tev " + Trim(kVersionText);
}

}  // namespace tev
