#include "sheetdialogs/function_catalogue.h"

#include <memory>

#include "settings/app_profile.h"
#include "sheetcore/function_manager_link.h"

namespace program_function_catalogue {

std::unique_ptr<FunctionCatalogue>& instance() {
  static std::unique_ptr<FunctionCatalogue> catalogue;
  return catalogue;
}

}  // namespace program_function_catalogue

std::string math_language() { return GetProfileString("Preferences", "MathLanguage", "EN"); }

const FunctionCatalogue& function_catalogue() {
  auto& catalogue = program_function_catalogue::instance();
  if (!catalogue)
    catalogue = std::make_unique<FunctionCatalogue>(get_function_manager(),
                                                    catalogue_files(catalogue_folder(), math_language()));
  return *catalogue;
}

void reset_function_catalogue() { program_function_catalogue::instance().reset(); }
