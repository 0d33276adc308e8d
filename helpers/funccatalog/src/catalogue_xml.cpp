#include "funccatalog/catalogue_xml.h"

#include <fnmatch.h>
#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "funccatalog/function_catalogue.h"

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
  namespace fs = std::filesystem;
  const std::string pattern = "*_" + language + ".xml";
  std::vector<std::string> files;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) != 0) continue;
    const fs::path full = fs::absolute(it->path(), error);
    files.push_back(error ? it->path().string() : full.lexically_normal().string());
    error.clear();
  }
  std::sort(files.begin(), files.end());
  return files;
}
