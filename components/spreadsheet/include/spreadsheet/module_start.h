// The start of the spreadsheet component module: the user's resource language, the name of the
// module's resources for it and the help file.
#pragma once

#include <string>

namespace spreadsheet {

struct ExcelModuleStart {
  std::string language;          // "ResourceLanguage" of "Preferences", "EN" by default
  std::string resource_library;  // "lwexcelRes_<language>.dll"
  std::string help_file;         // "<HelpDir>\Linkweaver.hlp"
};

std::string excel_resource_library_name(const std::string& language);
// The help folder with a closing backslash, then "Linkweaver.hlp".
std::string excel_help_file(const std::string& help_folder);
// Reads the settings. The module's texts are built in, so the start does not fail on a
// language without its own resources: English serves.
ExcelModuleStart start_excel_module();

}  // namespace spreadsheet
