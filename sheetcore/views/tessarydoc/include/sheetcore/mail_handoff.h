// How a worksheet copy reaches the desktop's mail program. The window layer installs the
// hand-off; without one File Send Mail says that no mail program can be reached.
#pragma once

#include <functional>
#include <string>

// Hands `attachment` (a saved copy alone in a private folder of its own) to the mail program as
// the attachment of a new message. Answers empty once it is handed over: the folder is the
// hand-off's from then on, and a later refusal is the hand-off's to tell and clean up. Otherwise
// it answers the reason to show, and the caller removes the folder.
using MailHandoff = std::function<std::string(const std::string& attachment)>;

void set_mail_handoff(MailHandoff handoff);
void reset_mail_handoff();
const MailHandoff& mail_handoff();
