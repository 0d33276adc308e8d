// The program's help pages: HTML made by the build from the manual and the catalogue tables, in
// the program's data folder ("help": beside the program in the build tree, in share/tessary once
// installed), shown in the resource centre's browser.
#pragma once

#include <string>

namespace desk {

// The help folder of this program; empty when the pages are not installed.
std::string help_folder();
// The full path of a page of the help folder ("index.html", "functions/sin.html"); empty when
// that page is not installed.
std::string help_page_path(const std::string& page);
// Shows a page of the help folder in the resource centre; false when it is not installed or did
// not open.
bool show_help_page(const std::string& page);

}  // namespace desk
