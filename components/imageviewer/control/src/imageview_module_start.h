// The start of the image viewer module: the registry names its settings live under, the user's
// resource language and the name of the resource library for it, looked for on the library
// search path and then beside the module. The module's texts are built in, so a missing library
// does not stop the module: the record says which one it would use.
#pragma once

#include <string>

struct ImageviewModuleStart {
  std::string registry_key;      // "Orvantis"
  std::string profile_name;      // "Tessary 11"
  std::string language;          // "ResourceLanguage" of "Preferences", "EN" by default
  std::string resource_library;  // "imageviewRes_<language>.dll"
  // Where the library is looked for after the search path: the module's folder and the name.
  std::string beside_module;
};

std::string imageview_resource_library_name(const std::string& language);
// Reads the settings; `module_file`: the module's own file (its folder is searched second).
ImageviewModuleStart start_imageview_module(const std::string& module_file);
// The start made once for the process.
const ImageviewModuleStart& imageview_module();
