#pragma once
// The field commands of the password and of the account expiry.
#include "screen/command.h"
#include "state/tev.h"

namespace tev {

// "W" (and Enter on the full-record editor's password): edits the password
// in place at row 4 and stamps the change date. A password stored encrypted
// is replaced instead: the digest of the password typed, or no password for
// an empty entry; Esc keeps it. An empty password is stored only when the
// operator answers Y to the question whether to erase it.
Redraw PasswordCommand(Tev& tev);

// "=": flips the show-password setting (not a change of the configuration)
// and shows the password by the record screen's rule.
Redraw FlipPasswordDisplay(Tev& tev);

// "X": expiry by date or by minutes on-line, then demote or hang up, chosen
// stage by stage on the expiry line (row 10).
Redraw ExpiryCommand(Tev& tev);

}  // namespace tev
