#include "sheetdialogs/unit_catalogue.h"

#include <memory>

#include "funccatalog/catalogue_xml.h"
#include "platform/module.h"
#include "sheetdialogs/function_catalogue.h"

namespace unit_catalogue_file {

std::optional<std::string> find_in(const std::map<std::string, std::string>& map, const std::string& key) {
  const auto it = map.find(key);
  return it == map.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::unique_ptr<UnitCatalogue>& instance() {
  static std::unique_ptr<UnitCatalogue> catalogue;
  return catalogue;
}

}  // namespace unit_catalogue_file

UnitCatalogue::UnitCatalogue(const std::vector<std::string>& files) {
  for (const std::string& file : files) read_file(file);
}

void UnitCatalogue::read_file(const std::string& path) {
  namespace x = catalogue_xml;
  const x::Tree root = x::read(path);
  if (!root || !x::named(*root, "UNITS")) return;
  for (const xmlElement* unit : x::children(*root)) {
    std::string name, local_name, description;
    for (const xmlElement* field : x::children(*unit)) {
      if (!x::has_name_and_text(*field)) continue;
      if (x::named(*field, "NAME")) name = field->text;
      else if (x::named(*field, "LOCAL_NAME")) local_name = field->text;
      else if (x::named(*field, "DESCRIPTION")) description = field->text;
    }
    if (!name.empty()) add_unit(name, local_name, description);
  }
}

void UnitCatalogue::add_unit(const std::string& name, const std::string& local_name, const std::string& description) {
  const std::string& local = local_name.empty() ? name : local_name;
  local_of_name_[name] = local;
  name_of_local_[local] = name;
  if (!description.empty()) {
    description_of_name_[name] = description;
    name_of_description_[description] = name;
  }
}

std::optional<std::string> UnitCatalogue::name_of_local_name(const std::string& local_name) const {
  return unit_catalogue_file::find_in(name_of_local_, local_name);
}
std::optional<std::string> UnitCatalogue::local_name_of_name(const std::string& name) const {
  return unit_catalogue_file::find_in(local_of_name_, name);
}
std::optional<std::string> UnitCatalogue::description_of_name(const std::string& name) const {
  return unit_catalogue_file::find_in(description_of_name_, name);
}
std::optional<std::string> UnitCatalogue::name_of_description(const std::string& description) const {
  return unit_catalogue_file::find_in(name_of_description_, description);
}

const UnitCatalogue& unit_catalogue() {
  auto& catalogue = unit_catalogue_file::instance();
  if (!catalogue)
    catalogue = std::make_unique<UnitCatalogue>(catalogue_files(ts::data_folder() + "/units", math_language()));
  return *catalogue;
}

void reset_unit_catalogue() { unit_catalogue_file::instance().reset(); }
