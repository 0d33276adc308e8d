// The worksheet's entry to the engine's unit systems: one process-wide object over the
// engine's units class, giving unit and dimension names in the user's words.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

struct ICoreUnits;
struct sUnit;

// Thrown when the engine's units class cannot be made.
class units_class_error : public std::runtime_error {
 public:
  units_class_error() : std::runtime_error("instantiation failure: core_units_class") {}
};

class units_class {
 public:
  // Creates "core_units_class.core_units_class11"; throws units_class_error on failure.
  units_class();
  ~units_class();
  units_class(const units_class&) = delete;
  units_class& operator=(const units_class&) = delete;

  void set_unit_system(int32_t handle) { m_system = handle; }
  int32_t get_unit_system() const { return m_system; }

  // Each look-up answers 0, -1 or an empty name where the engine reports failure.
  int32_t find_built_in_unit(const char* local_name) const;
  std::string find_unit(int32_t unit_number) const;
  int32_t get_default_unit_dim(int32_t dimension, int32_t check_far) const;
  // The units of a dimension one by one, in local form; false after the last.
  bool get_first_unit(int32_t dimension, std::string* name) const;
  bool get_next_unit(int32_t dimension, std::string* name) const;
  std::string name_for_unit(int32_t base_dimension, int32_t system) const;
  int32_t get_unit_number_of_string(const char* local_name) const;
  std::string get_unit_string_from_number(int32_t unit_number) const;
  // The derived unit with these powers; the engine's status.
  int32_t scan_for_unit(int32_t system, const sUnit* unit, std::string* name) const;
  bool get_what_dim(int32_t system, int32_t unit_number, int32_t* dimension) const;
  bool get_first_dim(std::string* name) const;
  bool get_next_dim(std::string* name) const;

 private:
  ICoreUnits* m_units = nullptr;
  int32_t m_system = 0;
};

// The process-wide object, made on first use (a failure propagates and the next call tries
// again); release at application close and in tests.
units_class* units_class_instance();
void release_units_class_instance();

// The unit-system line of the configuration file (layout "unitSystemFmt"); parsing answers
// the fields read and leaves `system` when there is none.
int parse_unit_system(const char* text, int32_t* system);
std::string format_unit_system(int32_t system);
