// The password command from the key "W" of the record screen.
#include <gtest/gtest.h>

#include <optional>

#include "support/command_test_fixture.h"
#include "support/key_names.h"
#include "toolkit/value_format.h"

namespace tev::testing {
namespace {

const std::string kMasked(16, '*');

// Clears bit 0x40, so the bytes count as plain text; tests of encrypted passwords set the bit
// again afterwards. The bytes go in as given, which lets a case store something after a NUL.
UserRecord UserWithPassword(const std::string& stored_bytes, std::uint16_t level = 30) {
  UserRecord user = builder::SampleUser(1);
  user.setFlags1(static_cast<std::uint8_t>(user.flags1() & ~0x40));
  user.setAccessLevel(level);
  user.setPassword(stored_bytes);
  return user;
}

class PasswordCommandTest : public CommandTest {};

// The digest of "secret", as `printf %s secret | md5sum` prints it.
const std::string kSecretDigest =
    "\x5e\xbe\x22\x94\xec\xd0\xe0\xf0\x8e\xab\x76\x90\xd2\xa6\xee\x69";

// A password the BBS stores encrypted cannot be edited, only replaced: by
// the digest of the lower-cased text typed, or by no password at all.
TEST_F(PasswordCommandTest, EncryptedPasswordIsReplacedByTheDigestOfANewOne) {
  const std::string stored = "\x91\x13\x7F\xE5hashhashhash\x01\x02\x03\x04";
  const struct Case {
    std::string name;
    Keys keys;
    std::optional<std::string> stored_after;  // nothing: no change
    bool encrypted_after = true;
  } cases[] = {
      {"Esc at once", {"w", kEsc}, std::nullopt},
      {"Esc after typing", {"w", "secret", kEsc}, std::nullopt},
      {"a new password", {"w", "secret", kEnter}, kSecretDigest},
      {"lower-cased first", {"w", "SeCrEt", kEnter}, kSecretDigest},
      {"empty: no password", {"w", kEnter, "y"}, std::string(16, '\0'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserRecord user = UserWithPassword(stored);
    user.setFlags1(static_cast<std::uint8_t>(user.flags1() | 0x40));
    WriteTree(user);
    Run(c.keys);
    EXPECT_EQ(h->tev.rec.ModifiedFlag, c.stored_after.has_value());
    UserRecord expected = user;
    if (c.stored_after) {
      expected.setPassword(*c.stored_after);
      if (!c.encrypted_after) expected.setFlags1(static_cast<std::uint8_t>(user.flags1() & ~0x40));
      expected.setPasswordChangeStamp(builder::MakeStamp(2026, 3, 14, 9, 26, 52));
    }
    EXPECT_EQ(h->tev.rec.Flags1Text[6], c.encrypted_after ? 'Y' : 'N');
    EXPECT_EQ(h->Text(5, 49, 8),
              FormatStamp(expected.passwordChangeStamp(), DateOrder::kDayMonthYear).substr(0, 8));
    EXPECT_EQ(h->Text(4, 49, 16), kMasked);
    ExpectColours(4, 49, Role::kPlain);
    EXPECT_EQ(WrittenBack(), BeforeWith(expected));
  }
}

// An empty password lets the user log on without one, so it is stored only
// when the operator answers the question with Y or Enter; N or Esc keep the
// password as it is.
TEST_F(PasswordCommandTest, AnEmptyPasswordIsStoredOnlyOnceTheOperatorSaysSo) {
  const std::string kQuestion = "Erase the password? The user can then log on without one.";
  const struct Case {
    std::string name;
    bool encrypted;
    Keys keys;  // up to the question
  } kinds[] = {
      {"an encrypted password, nothing typed", true, {"w", kEnter}},
      {"a plain password, all of it deleted", false, {"w", kCtrlEnd, kEnter}},
  };
  const struct {
    std::string answer;
    bool erased;
  } answers[] = {{"y", true}, {kEnter, true}, {"n", false}, {kEsc, false}};
  for (const Case& kind : kinds) {
    UserRecord user = UserWithPassword(kind.encrypted ? kSecretDigest : "falcon12");
    if (kind.encrypted) user.setFlags1(static_cast<std::uint8_t>(user.flags1() | 0x40));
    WriteTree(user);
    Run(kind.keys);
    EXPECT_NE(h->Dump().find(kQuestion), std::string::npos) << kind.name;
    for (const auto& a : answers) {
      SCOPED_TRACE(kind.name + ", answered " + a.answer);
      WriteTree(user);
      Keys keys = kind.keys;
      keys.push_back(a.answer);
      Run(keys);
      EXPECT_EQ(h->tev.rec.ModifiedFlag, a.erased);
      UserRecord expected = user;
      if (a.erased) {
        expected.setPassword("");
        expected.setFlags1(static_cast<std::uint8_t>(user.flags1() & ~0x40));
        expected.setPasswordChangeStamp(builder::MakeStamp(2026, 3, 14, 9, 26, 52));
      }
      EXPECT_EQ(h->Dump().find(kQuestion), std::string::npos) << "the box is gone";
      EXPECT_EQ(WrittenBack(), BeforeWith(expected));
    }
  }
}

// The new password is typed from an empty field, masked where any password
// text is; the digest is never shown, also with Show Password on.
TEST_F(PasswordCommandTest, ANewPasswordIsTypedWhereTheScreenShowsPasswords) {
  const struct Case {
    std::string name;
    bool show_password;
    std::uint16_t level;
    std::string shown_while_typing;
  } cases[] = {
      {"Show Password off", false, 30, "**              "},
      {"Show Password on", true, 30, "ab              "},
      {"sysop level", true, 100, "**              "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserRecord user = UserWithPassword(kSecretDigest, c.level);
    user.setFlags1(static_cast<std::uint8_t>(user.flags1() | 0x40));
    WriteTree(user, {kColor2, 0, c.show_password});
    // Without Enter the script ends with the field still open, so the row shows the text being
    // typed. The second run types the same and finishes it.
    Run({"w", "ab"});
    EXPECT_EQ(h->Text(4, 49, 16), c.shown_while_typing);
    Run({"w", "ab", kEnter});
    EXPECT_EQ(h->Text(4, 49, 16), kMasked);
  }
}

TEST_F(PasswordCommandTest, StoresAChangedPasswordWithTodaysStamp) {
  const std::string kGarbage = std::string("abc") + '\0' + "junkjunk1234";
  struct Case {
    std::string name, stored;
    Keys keys;
    std::string stored_after;  // "" when the password is not changed
  } cases[] = {
      {"Enter at once", "falcon12", {"w", kEnter}, ""},
      {"same text typed over", "falcon12", {"w", "falcon12", kEnter}, ""},
      {"Esc after typing", "falcon12", {"w", "xyz", kEsc}, ""},
      {"bytes after the NUL are not a change", kGarbage, {"w", kEnter}, ""},
      {"new text", "falcon12", {"w", kCtrlEnd, "Tiger7", kEnter}, NulPadded("Tiger7", 16)},
      {"shortened", "falcon12", {"w", kEnd, "\b\b", kEnter}, NulPadded("falcon", 16)},
      {"case is kept", "falcon12", {"w", "F", kEnter}, NulPadded("Falcon12", 16)},
      {"all 16 characters", "x", {"w", "abcdefghijklmnopq", kEnter}, "abcdefghijklmnop"},
      {"typed onto text with bytes after its NUL",
       kGarbage,
       {"w", kEnd, "d", kEnter},
       NulPadded("abcd", 16)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UserRecord user = UserWithPassword(c.stored);
    WriteTree(user);
    Run(c.keys);
    const bool changed = !c.stored_after.empty();
    EXPECT_EQ(h->tev.rec.ModifiedFlag, changed);
    UserRecord expected = user;
    if (changed) {
      expected.setPassword(c.stored_after);
      expected.setPasswordChangeStamp(builder::MakeStamp(2026, 3, 14, 9, 26, 52));
    }
    EXPECT_EQ(h->Text(5, 49, 8),
              FormatStamp(expected.passwordChangeStamp(), DateOrder::kDayMonthYear).substr(0, 8));
    EXPECT_EQ(h->Text(4, 49, 16), kMasked);
    EXPECT_EQ(WrittenBack(), BeforeWith(expected));
  }
}

// While editing, the stars follow the real length: ab typed over falcon12 leaves eight. A user of
// level 100 stays masked even with Show Password on.
TEST_F(PasswordCommandTest, EditorMasksTheTextWhereTheScreenDoes) {
  struct Case {
    std::string name;
    bool show_password;
    std::uint16_t level;
    std::string shown_while_editing, shown_after;
  } cases[] = {
      {"Show Password off", false, 30, "********        ", kMasked},
      {"Show Password on", true, 30, "ablcon12        ", NulPadded("ablcon12", 16)},
      {"sysop level", true, 100, "********        ", kMasked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTree(UserWithPassword("falcon12", c.level), {kColor2, 0, c.show_password});
    Run({"w", "ab"});
    EXPECT_EQ(h->Text(4, 49, 16), c.shown_while_editing);
    Run({"w", "ab", kEnter});
    // A password shown in clear is expected with its NUL padding in the screen cells, whereas the
    // open field is filled with blanks.
    EXPECT_EQ(h->Text(4, 49, 16), c.shown_after);
  }
}

TEST_F(PasswordCommandTest, ColoursWhileEditingAndAfter) {
  for (Scheme scheme : {kMono, kColor1, kColor2}) {
    WriteTree(UserWithPassword("falcon12"), {scheme, 0, true});
    Run({"w", "x"});
    ExpectColours(4, 49, Role::kHighlight);
    ExpectColours(4, 64, Role::kHighlight);  // the blank fill up to the width
    Run({"w", "x", kEnter});
    ExpectColours(4, 49, Role::kPlain);
    const int plain_background = scheme == kColor2 ? 0 : h->tev.palette.BackScreen;
    EXPECT_EQ(h->Foreground(5, 49), h->tev.palette[7]);
    EXPECT_EQ(h->Background(5, 49), plain_background);
    EXPECT_EQ(h->Text(5, 49, 8), "14/03/26");
  }
}

}  // namespace
}  // namespace tev::testing
