// The unit catalogue: local names and descriptions of the engine's units in the math language,
// read from the units files, and the way back from both to the canonical name.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

class UnitCatalogue {
 public:
  explicit UnitCatalogue(const std::vector<std::string>& files);
  virtual ~UnitCatalogue() = default;

  std::optional<std::string> name_of_local_name(const std::string& local_name) const;
  // The local name; the name itself for a unit filed without one; none for an unknown name.
  std::optional<std::string> local_name_of_name(const std::string& name) const;
  std::optional<std::string> description_of_name(const std::string& name) const;
  std::optional<std::string> name_of_description(const std::string& description) const;

 private:
  void read_file(const std::string& path);
  void add_unit(const std::string& name, const std::string& local_name, const std::string& description);

  std::map<std::string, std::string> name_of_local_;
  std::map<std::string, std::string> local_of_name_;
  std::map<std::string, std::string> description_of_name_;
  std::map<std::string, std::string> name_of_description_;
};

// The process-wide catalogue over the program's "units" folder, built on first use.
const UnitCatalogue& unit_catalogue();
void reset_unit_catalogue();
