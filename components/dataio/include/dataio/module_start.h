// The start of the data I/O module: the user's resource language, the name of the component
// resources for it, the help file and the registry names the module reads its settings under.
#pragma once

#include <string>

namespace dataio {

struct DataIOModuleStart {
  std::string registry_key;      // "Orvantis"
  std::string profile_name;      // "Tessary 11"
  std::string language;          // two letters, "EN" by default
  std::string resource_library;  // "lwdataioRes_<language>.dll"
  std::string resource_language; // the language whose compiled-in resources serve
  std::string help_file;         // "<help folder>Linkweaver.hlp"
};

// The resource library name for a language.
std::string resource_library_name(const std::string& language);
// The help folder value with a closing backslash and the help file's name.
std::string help_file_path(const std::string& help_folder);
// Reads the settings and picks the resources; false when the module cannot start.
bool start_data_io_module(DataIOModuleStart& out);
// The start made once for the process (tests may start it again).
const DataIOModuleStart& data_io_module();
void reset_data_io_module();

}  // namespace dataio
