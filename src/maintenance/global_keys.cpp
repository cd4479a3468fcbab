/*
 * Shows a screen with two halves, access classes and keys, where the user marks what to change,
 * and applies the marks to the whole user file on Ctrl-P. Run reads a key, deals with Esc, Tab and
 * Ctrl-P itself and passes the rest to the half that is active. The marks are kept in tev.config,
 * not in the screen object, so they outlast the screen. Process turns them into a set of changes,
 * asks for confirmation, takes the job lock and runs the key pass.
 */
#include "maintenance/global_keys.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "maintenance/global_keys_drawing.h"
#include "maintenance/key_pass.h"
#include "maintenance/key_settings.h"
#include "maintenance/whole_file_job.h"
#include "platform/keyboard.h"
#include "toolkit/boxes.h"
#include "toolkit/key_text.h"
#include "toolkit/pick_cursor.h"
#include "userfile/record_text.h"

namespace tev {

namespace {

using global_keys::Half;

constexpr char kEsc[] = "\x1B", kTab[] = "\t", kCtrlP[] = "\x10";
constexpr double kNoticeSeconds = 3;

class GlobalKeysScreen {
 public:
  explicit GlobalKeysScreen(Tev& tev) : tev_(tev), classes_(AccessClassItems(tev.bbs)) {}

  void Run() {
    // Comes before any drawing, because DrawClasses needs the cursor that is made here.
    EnterAccess();
    global_keys::DrawAll(tev_, half_);
    DrawClasses();
    if (cursor_ && cursor_->scrolls()) global_keys::DrawScrollMarks(tev_);
    for (;;) {
      // Upper case lets a class's hot key or a key letter be typed in either case.
      const std::string key = UpperKey(tev_.console.ReadKey());
      if (key == kEsc) return;
      // With only two halves, forward and backward come to the same.
      if (key == kTab || key == ExtendedKey(scan::kShiftTab)) {
        SwitchHalves();
      } else if (key == kCtrlP) {
        Process();
      } else if (half_ == Half::kAccess) {
        AccessKey(key);
      } else {
        KeysKey(key);
      }
    }
  }

 private:
  // Each half starts on its first item whenever it is entered.
  void EnterAccess() {
    half_ = Half::kAccess;
    cursor_.reset();
    // The cursor takes last positions, not counts: 12 classes give 11. Without classes that would
    // be -1, so no cursor is made and AccessKey ignores its input.
    if (!classes_.empty())
      cursor_.emplace(static_cast<int>(classes_.size()) - 1, global_keys::kClassRows - 1, 0);
  }

  // half_ changes before DrawClasses runs, since the highlight on the current class depends on it.
  // On the way back the key letter loses its highlight first, while key_ still names it.
  void SwitchHalves() {
    if (half_ == Half::kAccess) {
      half_ = Half::kKeys;
      key_ = 0;
      DrawClasses();
      global_keys::DrawKeyLetter(tev_, key_, true);
    } else {
      global_keys::DrawKeyLetter(tev_, key_, false);
      EnterAccess();
      DrawClasses();
    }
    global_keys::DrawHeaders(tev_, half_);
  }

  void DrawClasses() {
    const int top = cursor_ ? cursor_->top() : 0;
    for (int i = 0; i < global_keys::kClassRows; ++i) {
      const int index = top + i;
      const bool listed = index < static_cast<int>(classes_.size());
      const bool current = half_ == Half::kAccess && cursor_ && index == cursor_->selection();
      global_keys::DrawClassRow(tev_, global_keys::kFirstClassRow + i,
                                listed ? &classes_[static_cast<std::size_t>(index)] : nullptr,
                                index, current);
    }
  }

  void AccessKey(const std::string& key) {
    if (!cursor_) return;
    // Cursor keys are taken first and redraw the list only if the cursor moved.
    if (const auto scan_code = ScanCodeOf(key)) {
      if (cursor_->Move(*scan_code)) DrawClasses();
      return;
    }
    if (key == " " || key == "\r") {
      const int current = cursor_->selection();
      MarkClass(tev_.config, current, !ClassMarked(tev_.config, current));
      Changed();
    } else if (key == "+" || key == "-") {
      // Every class, also those outside the window.
      for (std::size_t i = 0; i < classes_.size(); ++i) {
        MarkClass(tev_.config, static_cast<int>(i), key == "+");
      }
      Changed();
    } else if (const std::optional<int> index = ClassWithHotKey(key)) {
      cursor_->Select(*index);
    }
    DrawClasses();
  }

  // Compares the whole key text, already in upper case; if two classes share a hot key, the first
  // one is found.
  std::optional<int> ClassWithHotKey(const std::string& key) const {
    for (std::size_t i = 0; i < classes_.size(); ++i) {
      if (classes_[i].key == key) return static_cast<int>(i);
    }
    return std::nullopt;
  }

  void KeysKey(const std::string& key) {
    if (key == " " || key == "\r") {
      SetKeySetting(tev_.config, key_, NextSetting(KeySettingOf(tev_.config, key_)));
      global_keys::DrawKeySetting(tev_, key_);
      Changed();
    } else if (key == "+" || key == "-" || key == "/") {
      // "+" sets, "-" clears and "/" leaves alone; the choice goes to the whole grid at once,
      // whatever key the cursor is on.
      const KeySetting every = key == "+"   ? KeySetting::kSet
                               : key == "-" ? KeySetting::kClear
                                            : KeySetting::kLeave;
      for (int k = 0; k < kKeyCount; ++k) {
        SetKeySetting(tev_.config, k, every);
        global_keys::DrawKeySetting(tev_, k);
      }
      // Asked last, so a character used as a command above does not also move the cursor.
      Changed();
    } else if (const std::optional<int> to = KeyMove(key)) {
      global_keys::DrawKeyLetter(tev_, key_, false);
      key_ = *to;
      global_keys::DrawKeyLetter(tev_, key_, true);
    }
  }

  // The key the cursor goes to: by its character, or by a cursor key within
  // the grid of four columns of eight, wrapping at the ends of a column and
  // of a row.
  std::optional<int> KeyMove(const std::string& key) const {
    if (key.size() == 1) {
      for (int k = 0; k < kKeyCount; ++k) {
        if (KeyCharacter(k) == key[0]) return k;
      }
      return std::nullopt;
    }
    // Keys are numbered down the columns: key 10 is in column 1, row 2.
    const int column = key_ / 8, row = key_ % 8;
    // A key without a scan code becomes 0 and ends in the default, which leaves the cursor where
    // it is.
    switch (ScanCodeOf(key).value_or(0)) {
      case scan::kUp:
        // Adding 7 steps back by one without going below 0: row 0 goes to row 7 of the same
        // column. Left does the same with 3 of 4 columns, so key 2 goes to key 26.
        return column * 8 + (row + 7) % 8;
      case scan::kDown:
        return column * 8 + (row + 1) % 8;
      case scan::kLeft:
        return (column + 3) % 4 * 8 + row;
      case scan::kRight:
        return (column + 1) % 4 * 8 + row;
      case scan::kHome:
        return 0;
      case scan::kEnd:
        return kKeyCount - 1;
      default:
        return std::nullopt;
    }
  }

  void Changed() { tev_.config.ConfigChanged = true; }

  void Process() {
    // Worked out once, before the question, and the same set is handed to the pass.
    const KeyChanges changes = ChangesToMake(tev_.config, tev_.bbs);
    if (changes.Empty()) {
      Notice(" No Access/Keys to Process! ");
      return;
    }
    global_keys::DrawSmallBox(tev_, "   Process *ALL* users? ", "Y   ");
    if (ReadAnswer(tev_) != PromptAnswer::kYes) {
      global_keys::DrawHelpLines(tev_);
      return;
    }
    // Another TEV's purge or sorted save would replace the file under the
    // pass.
    std::variant<WholeFileJob, JobRefusal> job = WholeFileJob::Begin(tev_, JobKind::kKeyPass);
    if (const auto* refused = std::get_if<JobRefusal>(&job)) {
      Notice(refused->held_elsewhere ? " Another TEV runs a job! " : " Cannot lock the files! ");
      return;
    }
    global_keys::DrawSmallBox(tev_, "   Processing users keys.   ");
    // Sends the box to the terminal before the pass starts, so the message is visible while it
    // runs.
    tev_.console.Flush();
    ApplyKeyChanges(tev_.files, tev_.paths.UserFilePath, *tev_.rec.Layout, tev_.rec.Stride,
                    changes);
    // The current user may be one of those changed: its keys right of the
    // box show the file's.
    LoadCurrent(tev_.files, tev_.CurrentFile(), tev_.rec);
    global_keys::DrawKeysRightOfBox(tev_);
    Notice(" Finished processing keys.  ");
  }

  // The small box and the help lines share a place on the screen, so the help is drawn again once
  // the wait is over.
  void Notice(std::string_view text) {
    global_keys::DrawSmallBox(tev_, text);
    WaitKey(tev_, kNoticeSeconds);
    global_keys::DrawHelpLines(tev_);
  }

  Tev& tev_;
  const std::vector<PickItem> classes_;
  Half half_ = Half::kAccess;
  std::optional<PickCursor> cursor_;  // nothing without access classes
  int key_ = 0;
};

}  // namespace

Redraw GlobalKeySettings(Tev& tev) {
  GlobalKeysScreen(tev).Run();
  // The end row and column are one past the box's last ones. What lay beneath is restored here, so
  // the caller is told to redraw nothing.
  tev.RedrawBeneath(
      {{global_keys::kTop, global_keys::kLeft, global_keys::kBottom + 1, global_keys::kRight + 1}});
  return Redraw::kNothing;
}

}  // namespace tev
