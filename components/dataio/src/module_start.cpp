#include "dataio/module_start.h"

#include <optional>

#include "datafilelink/table_file_link.h"
#include "lwfc/registry_settings.h"

namespace dataio {

namespace {

constexpr const char* kDataIORegistryKey = "Orvantis";
constexpr const char* kDataIOProfileName = "Tessary 11";
// Languages whose component resources are built in.
constexpr const char* kBuiltInLanguages[] = {"EN"};

std::optional<DataIOModuleStart> started_module;

bool language_built_in(const std::string& language) {
  for (const char* built_in : kBuiltInLanguages)
    if (language == built_in) return true;
  return false;
}

}  // namespace

std::string resource_library_name(const std::string& language) { return "lwdataioRes_" + language + ".dll"; }

std::string help_file_path(const std::string& help_folder) {
  std::string path = help_folder;
  if (path.empty() || path.back() != '\\') path += '\\';
  return path + "Linkweaver.hlp";
}

bool start_data_io_module(DataIOModuleStart& out) {
  out.registry_key = kDataIORegistryKey;
  out.profile_name = kDataIOProfileName;
  const std::string profile = "Software\\" + out.registry_key + "\\" + out.profile_name;
  out.language = CRegistry(HKEY_CURRENT_USER, profile.c_str()).GetString("Preferences", "ResourceLanguage", "EN");
  out.resource_library = resource_library_name(out.language);
  // Resources are compiled in; a language without its own falls back to English.
  out.resource_language = language_built_in(out.language) ? out.language : "EN";
  out.help_file =
      help_file_path(CRegistry(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvantis\\Linkweaver").GetString("AppSettings", "HelpDir", "C:\\"));
  return true;
}

const DataIOModuleStart& data_io_module() {
  if (!started_module) {
    DataIOModuleStart start;
    start_data_io_module(start);
    started_module = std::move(start);
    // The tables read and write their files through the file components' filter.
    connect_table_files();
  }
  return *started_module;
}

void reset_data_io_module() { started_module.reset(); }

}  // namespace dataio
