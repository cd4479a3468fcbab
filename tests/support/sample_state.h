#pragma once
// A fully filled program state for screen tests: the BBS tables of a small
// real configuration (its twelve access classes, archivers from its
// compression configuration) and one user with every field set.
#include <ostream>

#include "state/palette.h"
#include "state/tev.h"

namespace tev::testing {

// Access classes 0 Transient ... 100 Sysop, 65535 Hidden (sysop level 100),
// languages, two external protocols besides the built-in ones, five
// archivers, and the new-user defaults.
void FillSampleTables(BbsTables& tables);

// Anna Lindqvist, class Normal (30), a normal record with every field set
// to a value that shows on the record screen.
UserRecord SampleUser();

// The tables, the user as record 5 of 12 with its flag and key texts and
// three description lines, and the colour scheme with its palette.
void FillSampleState(Tev& tev, Scheme colour_scheme = kColor2);

// The record of the state on disk, and the record screen started on it by
// the program's own start (StartInteractive): the folder (a host path, the
// one tev's files work in) gets a BBS tree whose user file holds
// tev.rec.record as record tev.rec.CurrentRecord of tev.rec.LastRecord + 1
// (builder users around it), with tev.rec.DescriptionText as its
// description and, for tev.rec.OnlineNode, that node running with the user
// as its caller; in restore mode the purged-users file holds the same
// records. The paths name the user file.
void StartOnSampleState(Tev& tev, const std::string& folder);

}  // namespace tev::testing

namespace tev {

// A scheme in a failure message, by its stored byte.
inline std::ostream& operator<<(std::ostream& out, Scheme scheme) {
  return out << static_cast<int>(scheme);
}

}  // namespace tev
