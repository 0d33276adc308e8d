#include "imageview_module_start.h"

#include "imageview_registration.h"
#include "lwfc/registry_settings.h"
#include "platform/com_server.h"

std::string imageview_resource_library_name(const std::string& language) {
  return "imageviewRes_" + language + ".dll";
}

ImageviewModuleStart start_imageview_module(const std::string& module_file) {
  ImageviewModuleStart out;
  out.registry_key = "Orvantis";
  out.profile_name = "Tessary 11";
  const std::string profile = "Software\\" + out.registry_key + "\\" + out.profile_name;
  out.language = CRegistry(HKEY_CURRENT_USER, profile.c_str()).GetString("Preferences", "ResourceLanguage", "EN");
  out.resource_library = imageview_resource_library_name(out.language);
  const size_t slash = module_file.find_last_of("/\\");
  out.beside_module = (slash == std::string::npos ? std::string() : module_file.substr(0, slash + 1)) + out.resource_library;
  return out;
}

const ImageviewModuleStart& imageview_module() {
  static const ImageviewModuleStart started =
      start_imageview_module(ts::module_file_of(reinterpret_cast<const void*>(&register_imageview_module)));
  return started;
}
