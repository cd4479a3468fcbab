#include "startup/start_up.h"

#include "cli/description_run.h"
#include "cli/endings.h"
#include "maintenance/job_recovery.h"
#include "platform/failure.h"
#include "platform/file_identity.h"
#include "platform/text.h"
#include "startup/access_classes.h"
#include "startup/archivers.h"
#include "startup/options.h"
#include "startup/parameter_file.h"
#include "userfile/user_file.h"

namespace tev {
namespace {

// Options when the first argument starts with "-" or is a command word, else
// the DOS command tail.
RunChoice ReadCommandLine(Tev& tev, const Arguments& arguments) {
  if (IsOptionCommandLine(arguments)) return ParseOptions(tev, arguments);
  return ParseCommandLine(tev, CommandTail(arguments));
}

void FindParameterFile(Tev& tev, const RunChoice& choice) {
  if (tev.paths.PrmPath.empty() && tev.files.Exists("MAX.PRM")) tev.paths.PrmPath = "MAX.PRM";
  if (tev.paths.PrmPath.empty()) {
    if (auto value = tev.files.names().environment()("MAXIMUS")) {
      tev.paths.PrmPath = UpperCase(*value);
    }
  }
  if (tev.paths.PrmPath.empty()) {
    MessageEnd(tev,
               {"  Environment 'MAXIMUS' was not found!  Use the /? command",
                "  switch for additional options."},
               choice.NoticeErrorlevel(), tev.config.AlertChar);
  }
}

ParameterFile ReadParameterFile(Tev& tev, const RunChoice& choice) {
  if (!tev.files.Exists(tev.paths.PrmPath)) MissingFileEnd(tev, tev.paths.PrmPath);
  auto prm = ParameterFile::Load(tev.files, tev.paths.PrmPath);
  if (!prm) Fail(Failure::kParameterFileRead, FileFailure("Cannot read", tev.paths.PrmPath));
  if (!prm->Valid()) {
    MessageEnd(tev, {"  " + tev.paths.PrmPath + " is not a valid Maximus .PRM file!"},
               choice.NoticeErrorlevel(), kBell);
  }
  return std::move(*prm);
}

void FindUserFile(Tev& tev, const ParameterFile& prm) {
  if (!tev.paths.UserFileBase.empty()) return;
  if (tev.files.Exists("USER.BBS")) {
    tev.paths.UserFileBase = "USER";
    return;
  }
  tev.paths.UserFileBase = prm.HeapString(PrmField::kUserFile);
  auto slash = tev.paths.UserFileBase.rfind('\\');
  if (slash != std::string::npos) {
    std::string in_root = tev.paths.UserFileBase.substr(slash);
    if (tev.files.Exists(in_root + ".BBS")) tev.paths.UserFileBase = in_root;
  }
}

// The user file's layout comes from record 0 before anything reads a user:
// a file of neither layout, or one whose records are too short for their
// image, is refused with what was found.
void CountUsers(Tev& tev) {
  const std::string& path = tev.paths.UserFilePath;
  const LayoutProbe probe = ProbeUserFile(tev.files, path);
  if (probe.layout == nullptr) UnknownLayoutEnd(tev, path, probe);
  if (probe.stride < probe.layout->recordSize) {
    // Every write would run into the next record.
    MessageEnd(tev,
               {"  Error: \"" + path + "\" holds records of " + std::to_string(probe.stride) +
                " bytes; TEV needs records of at least 460 bytes."},
               1, kBell);
  }
  tev.rec.LastRecord = CountRecords(tev.files, path, tev.rec);
}

// The BBS's own help text, else the one installed with the program.
void FindHelpFile(Tev& tev) {
  Paths& paths = tev.paths;
  paths.HelpPath = tev.bbs.SystemPath + "TEV.HLP";
  const std::string& installed = paths.InstalledHelpPath;
  if (!installed.empty() && !tev.files.Exists(paths.HelpPath) && tev.files.Exists(installed)) {
    paths.HelpPath = installed;
  }
}

// The base spelled as the user file is on disk ("USER" for "user.bbs"), so
// that the files made beside it take its case.
void TakeTheUserFilesCase(Tev& tev) {
  std::string& base = tev.paths.UserFileBase;
  const std::string host = tev.files.HostPath(base + ".BBS");
  if (host.empty() || !tev.files.Exists(base + ".BBS")) return;
  const std::string name = LastComponent(host);
  const std::string stem = name.substr(0, name.rfind('.'));
  const std::size_t cut = base.find_last_of("\\/:");
  const std::size_t from = cut == std::string::npos ? 0 : cut + 1;
  if (UpperCase(base.substr(from)) == UpperCase(stem)) base.replace(from, std::string::npos, stem);
}

// A whole-file job that a killed run left behind is finished or undone
// before anything reads the BBS's files. The full screen shows what was
// done once it is drawn; every other run says it on the error stream.
void SettleInterruptedJob(Tev& tev, const RunChoice& choice) {
  std::vector<std::string> note = RecoverInterruptedJob(tev);
  if (choice.Interactive()) {
    tev.StartNote = std::move(note);
    return;
  }
  for (const std::string& line : note) tev.out.Complain(line);
}

}  // namespace

RunChoice StartUp(Tev& tev, const Arguments& arguments) {
  const RunChoice choice = ReadCommandLine(tev, arguments);
  // An export's or a command's output is its results alone.
  if (choice.WritesData()) tev.out.MessagesToErrors();
  Paths& paths = tev.paths;
  if (paths.ConfigPath.empty() && tev.files.Exists("TEV.CFG")) paths.ConfigPath = "TEV.CFG";
  if (tev.files.Exists("TEV.HLP")) paths.HelpPath = "TEV.HLP";

  FindParameterFile(tev, choice);
  ParameterFile prm = ReadParameterFile(tev, choice);
  const std::string access_file = prm.HeapString(PrmField::kAccessFile) + ".DAT";
  tev.bbs.NewUserMsgArea = prm.HeapString(PrmField::kNewUserMsgArea);
  tev.bbs.NewUserFileArea = prm.HeapString(PrmField::kNewUserFileArea);
  tev.bbs.NewUserLevel = prm.Word(PrmField::kNewUserLevel);
  tev.bbs.SystemPath = prm.HeapString(PrmField::kSystemPath);
  FindUserFile(tev, prm);
  TakeTheUserFilesCase(tev);
  SettleInterruptedJob(tev, choice);

  if (choice.DescribeLastUser) {
    RunDescription(tev, choice.LastUserFileName, choice.DescriptionSource);
  }
  if (choice.Command && choice.Command.row->start == CommandStart::kSystemFolderKnown) {
    EndProgram(Errorlevel(choice.Command.work(tev)));
  }

  if (paths.ConfigPath.empty()) paths.ConfigPath = tev.bbs.SystemPath + "TEV.CFG";
  if (paths.HelpPath.empty()) FindHelpFile(tev);
  paths.TagDataPath = prm.HeapString(PrmField::kTagDataDirectory) + "Dats\\";
  paths.AreaDataPath = prm.HeapString(PrmField::kAreaDataFile);
  paths.UserFilePath = CompanionName(paths.UserFileBase, ".BBS");
  if (!tev.files.Exists(paths.UserFilePath)) {
    MessageEnd(tev, {"  \"" + paths.UserFilePath + "\" not found!  Run 'Max -U' to create it."},
               choice.NoticeErrorlevel(), tev.config.AlertChar);
  }
  // Only a relative tag folder hangs off the system folder: testing for a
  // drive colon alone would prefix absolute host paths too.
  if (!DosNames::IsAbsolute(paths.TagDataPath)) {
    paths.TagDataPath = tev.bbs.SystemPath + paths.TagDataPath;
  }

  LoadProtocolAndLanguageNames(prm, tev.bbs);
  const std::string compression_config = prm.HeapString(PrmField::kCompressionConfig);
  if (!tev.files.Exists(compression_config)) MissingFileEnd(tev, compression_config);

  if (tev.files.Exists(paths.ConfigPath)) LoadConfig(tev.files, paths.ConfigPath, tev.config);
  if (!tev.config.ColourScheme) tev.config.ColourScheme = kColor2;

  if (!tev.files.Exists(access_file)) MissingFileEnd(tev, access_file);
  LoadAccessClasses(tev.files, access_file, tev.bbs);
  StoreClassLevels(tev.bbs, tev.config);
  tev.UsePalette(*tev.config.ColourScheme);
  CountUsers(tev);
  // The BBS build that wrote the user file decides which archivers it offers.
  LoadArchivers(tev.files, compression_config, tev.rec.Layout->archiverTag, tev.bbs);
  return choice;
}

}  // namespace tev
