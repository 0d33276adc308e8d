#include "catalogue_xml.h"

#include <strings.h>

#include <string>

#include "settings/app_profile.h"
#include "app/directory_cache.h"
#include "sheetdialogs/function_catalogue.h"

namespace catalogue_xml {

Tree read(const std::string& path) { return Tree(readFile(path.c_str())); }

std::vector<const xmlElement*> children(const xmlElement& e) {
  std::vector<const xmlElement*> out;
  for (const list_node* n = e.children; n != nullptr; n = n->next)
    if (n->element != nullptr) out.push_back(n->element);
  return out;
}

bool named(const xmlElement& e, const char* name) { return e.name != nullptr && strcasecmp(e.name, name) == 0; }

bool has_name_and_text(const xmlElement& e) { return e.name != nullptr && e.text != nullptr; }

}  // namespace catalogue_xml

std::vector<std::string> catalogue_files(const std::string& folder, const std::string& language) {
  std::vector<std::string> files;
  scan_directory(files, folder, "*_" + language + ".xml", false, true);
  return files;
}

std::string math_language() { return GetProfileString("Preferences", "MathLanguage", "EN"); }
