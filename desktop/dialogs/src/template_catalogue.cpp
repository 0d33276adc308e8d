#include "desktop/template_catalogue.h"

#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace desk {

namespace {

std::string joined(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool same_folder(std::string a, std::string b) {
  while (a.size() > 1 && a.back() == '/') a.pop_back();
  while (b.size() > 1 && b.back() == '/') b.pop_back();
  return a.size() == b.size() && ::strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

}  // namespace

TemplateCatalogue::TemplateCatalogue(std::string program_folder, std::string user_folder)
    : program_folder_(std::move(program_folder)), user_folder_(std::move(user_folder)) {}

std::string TemplateCatalogue::program_template_folder() const { return joined(program_folder_, kTemplateFolderName); }

std::string TemplateCatalogue::user_template_folder() const {
  if (user_folder_.empty() || same_folder(user_folder_, program_folder_)) return {};
  return joined(user_folder_, kTemplateFolderName);
}

std::vector<std::string> TemplateCatalogue::names_in(const std::string& folder) {
  std::vector<std::string> names;
  if (folder.empty()) return names;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  const std::filesystem::directory_iterator end;
  // Bounded: a folder of more entries than this is not a templates folder.
  for (int seen = 0; !error && it != end && seen < 100000; it.increment(error), ++seen) {
    std::error_code kind_error;
    if (!it->is_regular_file(kind_error)) continue;
    const std::string file = it->path().filename().string();
    const size_t dot = file.find('.');
    if (dot == 0 || dot == std::string::npos) continue;
    if (::strcasecmp(file.c_str() + dot, kTemplateExtension) != 0) continue;
    names.push_back(file.substr(0, dot));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<TemplateEntry> TemplateCatalogue::entries() const {
  const std::vector<std::string> user = names_in(user_template_folder());
  std::vector<TemplateEntry> out;
  for (const std::string& name : names_in(program_template_folder()))
    if (std::find(user.begin(), user.end(), name) == user.end()) out.push_back({name, false});
  for (const std::string& name : user) out.push_back({name, true});
  return out;
}

std::string TemplateCatalogue::path_of(const TemplateEntry& entry) const {
  return joined(entry.user ? user_template_folder() : program_template_folder(), entry.name + kTemplateExtension);
}

}  // namespace desk
