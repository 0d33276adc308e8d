#include "spreadsheet/module_start.h"

#include "lwfc/registry_settings.h"

namespace spreadsheet {

std::string excel_resource_library_name(const std::string& language) { return "lwexcelRes_" + language + ".dll"; }

std::string excel_help_file(const std::string& help_folder) {
  std::string path = help_folder;
  if (path.empty() || path.back() != '\\') path += '\\';
  return path + "Linkweaver.hlp";
}

ExcelModuleStart start_excel_module() {
  ExcelModuleStart out;
  out.language = CRegistry(HKEY_CURRENT_USER, "Software\\Orvantis\\Tessary 11").GetString("Preferences", "ResourceLanguage", "EN");
  out.resource_library = excel_resource_library_name(out.language);
  out.help_file =
      excel_help_file(CRegistry(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvantis\\Linkweaver").GetString("AppSettings", "HelpDir", "C:\\"));
  return out;
}

}  // namespace spreadsheet
