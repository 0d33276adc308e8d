// The desktop's mail program: worksheet copies handed to it as attachments through xdg-email.
#pragma once

#include <string>

namespace desk {

// Starts `xdg-email --attach FILE` and does not wait for it (the mail program may stay open
// for as long as the message is written). Answers the reason when it cannot start; when it
// ends with a failure later, the user is told and the copy's folder is removed.
std::string hand_to_mail_program(const std::string& attachment);

}  // namespace desk
