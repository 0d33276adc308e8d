#include <array>
#include <cstring>
#include <optional>

#include "builtin_conversions.h"
#include "platform/class_table.h"
#include "rules/mathml_predicates.h"
#include "core/core_units.h"
#include "terms.h"
#include "values/identifier_tables.h"

namespace anylog {
namespace {

constexpr int32_t SI = 4;

const char* const FILE_OUTPUT_FUNCTIONS[] = {
    "WRITE",    "WRITEWAV",  "WRITEPRN",  "WRITEBMP",    "WRITERGB", "WRITE_HLS",
    "WRITE_HSV", "WRITE_BMP", "WRITE_RGB", "WRITERAW",   "VIEW",     "VIEW_RGB",
    "VIEW_PSEUDO", "VIEW_HLS", "VIEW_HSV", "WRITEBIN"};

// Identifier results of a name look-up; null stays null.
Anyval* identifier_or_null(ItsAllocator* gc, const char* name) {
  return name != nullptr ? make_identifier(gc, name) : nullptr;
}

// The units object of the engine, created once; null when it cannot be had.
ICoreUnits* engine_units() {
  static ICoreUnits* const units = [] {
    void* object = nullptr;
    if (FAILED(ts::create_object(PROGID_CoreUnits, ICoreUnits::iid, &object))) object = nullptr;
    return static_cast<ICoreUnits*>(object);  // kept for the life of the process
  }();
  return units;
}

}  // namespace

Anyval* _str_map::first(ItsAllocator* gc, Anyval* y) {
  return identifier_or_null(gc, names_.reverse(identifier_name(y)));
}

Anyval* _str_map::second(ItsAllocator* gc, Anyval* x) {
  return identifier_or_null(gc, names_.forward(identifier_name(x)));
}

Anyval* lookup_unit::first(ItsAllocator* gc, Anyval* y) {
  const char* name = identifier_name(y);
  if (units_ == nullptr || name == nullptr) return nullptr;
  int32_t index = -1;
  if (FAILED(units_->find_built_in_unit(SI, name, &index)) || index < 0) return nullptr;
  return make_real(gc, index);
}

Anyval* lookup_unit::second(ItsAllocator* gc, Anyval* x) {
  if (units_ == nullptr) return nullptr;
  // A value that is no whole number counts as dimension 0.
  const std::optional<int32_t> n = integer_of(x);
  const char* name = nullptr;
  if (FAILED(units_->NameForUnit(SI, n.value_or(0), &name))) return nullptr;
  return identifier_or_null(gc, name);
}

bool is_ts_type::test(ItsAllocator*, Anyval* x, Anyval* y) {
  if (!name_is(y, "real")) return false;
  switch (kind_of(x)) {
    case Num: return as<sComplex>(x)->data.ip == 0;
    case BigComplex: {
      const sAnyval* texts = as<sPair>(x)->_first;
      return kind_of(texts) != APair || as<sPair>(texts)->_second == nullptr;
    }
    default: return false;
  }
}

bool ts_is_idiotic::test(ItsAllocator*, Anyval* x) {
  const char* name = identifier_name(x);
  if (name == nullptr) return false;
  for (const char* f : FILE_OUTPUT_FUNCTIONS)
    if (std::strcmp(name, f) == 0) return true;
  return false;
}

}  // namespace anylog

const std::vector<builtin_predicate*>& mathml_builtin_predicates() {
  using namespace anylog;
  static const text_pair names[] = {
      {"exp", "exp"},                  {factorial_STRING, "factorial"}, {mult_STRING, "times"},
      {div_STRING, "divide"},
      {sub_STRING, "minus"},           {plus_STRING, "plus"},  {power_op_STRING, "power"},
      {nullptr, nullptr}};
  static _str_map lookup("ts_lookup", names);
  static lookup_unit unit_lookup("ts_lookup_unit", engine_units());
  static is_ts_type type;
  static ts_is_idiotic file_output;
  static const std::vector<builtin_predicate*> list{&lookup, &unit_lookup, &type, &file_output};
  return list;
}
