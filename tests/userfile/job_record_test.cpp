/*
 * Checks the text form of a job record: writing and parsing must give back an equal record, and
 * damaged text must be refused whole. FullRecord() fills the purge parts and every kind of step,
 * with absent values beside present ones, and serves both tests. The first also pins the exact
 * spelling of some lines, and the second cuts or alters valid text. The digest stored with a
 * growth is tested last.
 */
#include "userfile/job_record.h"

#include <gtest/gtest.h>

#include <string>

namespace tev {
namespace {

// A record with every kind of step and every awkward byte a path may hold.
JobRecord FullRecord() {
  JobRecord record;
  record.kind = JobKind::kPurge;
  record.process = 4242;
  record.phase = JobPhase::kReady;
  const FileIdentity users{2049, 131073, 29'900'000}, fresh{2049, 131080, 26'000'000};
  // The overwritten bytes start with a NUL, so their length of 8 is given; without it the string
  // would end up empty. The paths hold blanks, a percent sign, a line feed and a tab, which would
  // break the lines or words of the text if written as they are.
  record.steps = {
      JobGrowth{"/srv/bbs/USER.PRG", FileIdentity{2049, 7, 930}, 920,
                std::string("\0\x01\xFF rest", 8), 3450, "9e107d9d372bb6826bd81d3542a419d6"},
      JobGrowth{"/srv/bbs/NEW.PRG", std::nullopt, 0, "", 460, "d41d8cd98f00b204e9800998ecf8427e"},
      JobRemoval{"/srv/bbs/USER.IDX", std::nullopt},
      JobRemoval{"/srv/bbs/USER.P RG", FileIdentity{1, 2, 3}},
      JobReplacement{"/srv/my bbs/USER.BBS", "/srv/my bbs/USER.U$$", "/srv/my bbs/USER.BAK", users,
                     fresh},
      JobReplacement{"/srv/100%/-", "/srv/100%/\nodd\tname", "", std::nullopt, std::nullopt},
      JobRetirement{"/srv/bbs/USER.EXT", "/srv/bbs/USER.EXB", FileIdentity{2049, 9, 1700}},
  };
  record.note_log = "/srv/bbs/log/purge log.txt";
  JobPurge purge;
  purge.purged = 6518;
  purge.image_size = 468;
  purge.slot_files = {{"/srv/bbs/msg/general/LASTREAD.BBS", 2}, {"/srv/bbs/msg/public.sql", 4}};
  purge.tag_folder = "/srv/bbs/olr/dats/";
  purge.log = JobLog{"/srv/bbs/log/purge log.txt", FileIdentity{2049, 11, 1200}, 6000};
  record.purge = purge;
  return record;
}

TEST(JobRecord, ReadsBackWhatItWrites) {
  const JobRecord full = FullRecord();
  const std::string text = JobRecordText(full);
  EXPECT_EQ(ParseJobRecord(text), full) << text;
  // Each line a key and blank-free words, readable by a sysop.
  EXPECT_TRUE(text.starts_with("TEV job record\njob purge\nprocess 4242\nphase ready\n")) << text;
  // A blank in a path becomes %20, so that blanks can separate the words. An identity is its three
  // numbers joined by colons.
  EXPECT_NE(text.find("\nreplace /srv/my%20bbs/USER.BBS /srv/my%20bbs/USER.U$$ "
                      "/srv/my%20bbs/USER.BAK 2049:131073:29900000 2049:131080:26000000\n"),
            std::string::npos)
      << text;
  // The percent sign is escaped too, or the text could not be decoded without doubt. A word that
  // is just "-" stands for an absent value; the path that ends in "/-" is a longer word and stays
  // a path.
  EXPECT_NE(text.find("\nreplace /srv/100%25/- /srv/100%25/%0aodd%09name - - -\n"),
            std::string::npos)
      << text;
  EXPECT_TRUE(text.ends_with("\nend\n")) << text;

  // Other kinds of job have no purge part, and their records must parse without one.
  for (const JobKind kind : {JobKind::kSortedSave, JobKind::kRestoreMove}) {
    JobRecord record;
    record.kind = kind;
    record.process = 1;
    record.steps = {JobReplacement{"/a", "/b", "", std::nullopt, std::nullopt}};
    EXPECT_EQ(ParseJobRecord(JobRecordText(record)), record) << JobName(kind);
  }
}

TEST(JobRecord, ATextThatIsNotAWholeRecordIsRefused) {
  const std::string whole = JobRecordText(FullRecord());
  // A valid beginning, so that a case built on it fails for the line it adds and not for something
  // missing before it.
  const std::string head = "TEV job record\njob purge\nprocess 1\nphase preparing\n";
  // Cutting 4 characters removes the whole "end" line, and cutting 1 just its line feed; both must
  // fail, since a record is whole only with that line complete. In the changed head, 15 is the
  // length of the first line with its line feed. A growth line gives the start before the end, so
  // 8 and 4 are in the wrong order.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"cut short", whole.substr(0, whole.size() / 2)},
      {"no end", whole.substr(0, whole.size() - 4)},
      {"no line end after end", whole.substr(0, whole.size() - 1)},
      {"text after end", whole + "job purge\n"},
      {"another head", "TEV job record 2\n" + whole.substr(15)},
      {"no phase", "TEV job record\njob purge\nprocess 1\nend\n"},
      {"two jobs", head + "job purge\nend\n"},
      {"an unknown job", "TEV job record\njob format\nprocess 1\nphase ready\nend\n"},
      {"an unknown line", head + "rename /a /b\nend\n"},
      {"a word short", head + "replace /a /b - -\nend\n"},
      {"an identity of two numbers", head + "remove /a 1:2\nend\n"},
      {"a number with a sign", head + "grow /a - -1 - 4 d41d\nend\n"},
      {"an end before the start", head + "grow /a - 8 - 4 d41d\nend\n"},
      {"odd hex", head + "grow /a - 0 abc 4 d41d\nend\n"},
      {"a broken escape", head + "remove /a%2 -\nend\n"},
      {"purge lines without purge", head + "slots /a 2\nend\n"},
      {"a slot of no bytes", head + "purge 1 460 -\nslots /a 0\nend\n"},
  };
  for (const auto& c : cases) EXPECT_FALSE(ParseJobRecord(c.text).has_value()) << c.name;
}

TEST(JobRecord, TheDigestIsMd5InHex) {
  EXPECT_EQ(DigestText(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(DigestText("The quick brown fox jumps over the lazy dog"),
            "9e107d9d372bb6826bd81d3542a419d6");
}

}  // namespace
}  // namespace tev
