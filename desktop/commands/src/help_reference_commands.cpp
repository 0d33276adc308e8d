// Help > Developer's Reference and Author's Reference: the help pages on driving the program
// from scripts and on writing e-books, shown in the resource centre.
#include <string>

#include "command_parts.h"
#include "desktop/help_pages.h"
#include "sheetcore/application_host.h"
#include "sheetcore/message_box.h"

namespace desk::parts {

bool run_help_reference(CommandContext&, const char* page) {
  if (show_help_page(page)) return true;
  MessageBoxRequest box{MessageBoxKind::warning, "Tessary",
                        std::string("The help page \"") + page + "\" is not installed with this program.", false};
  application_host().show_message(box);
  return false;
}

}  // namespace desk::parts
