#include "display/units_class.h"

#include <memory>

#include "core/core_units.h"
#include "display/message_layout.h"
#include "names/local_names.h"
#include "platform/class_table.h"

namespace {

std::unique_ptr<units_class>& instance() {
  static std::unique_ptr<units_class> u;
  return u;
}

std::string local(const char* name) { return name ? to_local_name(name, NAME_UNIT) : std::string(); }
std::string english(const char* name) { return to_english_name(name, NAME_UNIT); }

}  // namespace

units_class::units_class() {
  void* object = nullptr;
  if (FAILED(ts::create_object(PROGID_CoreUnits, ICoreUnits::iid, &object)) || !object)
    throw units_class_error();
  m_units = static_cast<ICoreUnits*>(object);
}

units_class::~units_class() {
  if (m_units) m_units->Release();
}

int32_t units_class::find_built_in_unit(const char* local_name) const {
  int32_t index = -1;
  if (!local_name || FAILED(m_units->find_built_in_unit(m_system, english(local_name).c_str(), &index)))
    return -1;
  return index;
}

std::string units_class::find_unit(int32_t unit_number) const {
  const char* name = nullptr;
  if (FAILED(m_units->find_unit(m_system, unit_number, &name))) return {};
  return local(name);
}

int32_t units_class::get_default_unit_dim(int32_t dimension, int32_t check_far) const {
  int32_t index = 0;
  return FAILED(m_units->get_default_unit_dim(m_system, dimension, check_far, &index)) ? 0 : index;
}

bool units_class::get_first_unit(int32_t dimension, std::string* name) const {
  const char* n = nullptr;
  if (FAILED(m_units->get_first_unit(m_system, dimension, &n)) || !n) return false;
  if (name) *name = local(n);
  return true;
}

bool units_class::get_next_unit(int32_t dimension, std::string* name) const {
  const char* n = nullptr;
  if (FAILED(m_units->get_next_unit(m_system, dimension, &n)) || !n) return false;
  if (name) *name = local(n);
  return true;
}

std::string units_class::name_for_unit(int32_t base_dimension, int32_t system) const {
  const char* name = nullptr;
  if (FAILED(m_units->NameForUnit(system, base_dimension, &name))) return {};
  return local(name);
}

int32_t units_class::get_unit_number_of_string(const char* local_name) const {
  int32_t index = 0;
  if (!local_name ||
      FAILED(m_units->get_unit_number_of_string(m_system, english(local_name).c_str(), &index)))
    return 0;
  return index;
}

std::string units_class::get_unit_string_from_number(int32_t unit_number) const {
  const char* name = nullptr;
  if (FAILED(m_units->get_unit_string_from_number(m_system, unit_number, &name))) return {};
  return local(name);
}

int32_t units_class::scan_for_unit(int32_t system, const sUnit* unit, std::string* name) const {
  const char* n = nullptr;
  const HRESULT hr = m_units->ScanForUnit(system, unit, &n);
  if (name) *name = FAILED(hr) ? std::string() : local(n);
  return hr;
}

bool units_class::get_what_dim(int32_t system, int32_t unit_number, int32_t* dimension) const {
  int32_t d = 0;
  if (FAILED(m_units->get_what_dim(system, unit_number, &d))) return false;
  if (dimension) *dimension = d;
  return true;
}

bool units_class::get_first_dim(std::string* name) const {
  const char* n = nullptr;
  if (FAILED(m_units->get_first_dim(&n)) || !n) return false;
  if (name) *name = n;
  return true;
}

bool units_class::get_next_dim(std::string* name) const {
  const char* n = nullptr;
  if (FAILED(m_units->get_next_dim(&n)) || !n) return false;
  if (name) *name = n;
  return true;
}

units_class* units_class_instance() {
  if (!instance()) instance() = std::make_unique<units_class>();
  return instance().get();
}

void release_units_class_instance() { instance().reset(); }

int parse_unit_system(const char* text, int32_t* system) {
  int value = 0;
  const LayoutField f[] = {LayoutField::of(&value)};
  const int n = scan_message_layout("unitSystemFmt", text, f);
  if (n == 1 && system) *system = value;
  return n;
}

std::string format_unit_system(int32_t system) {
  int value = system;
  const LayoutField f[] = {LayoutField::of(&value)};
  return format_message_layout("unitSystemFmt", f);
}
