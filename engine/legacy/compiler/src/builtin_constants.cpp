#include "legacy/builtin_constants.h"

#include <cstring>

#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_casts.h"

namespace legacy {

namespace {

enum Which { TOL, CTOL, ORIGIN, PRECISION, COLUMN_WIDTH, FIXED };

struct Constant {
  const char* name;
  Which which;
  double value;
};

const Constant CONSTANTS[] = {
    {"TOL", TOL, 0},
    {"CTOL", CTOL, 0},
    {"ORIGIN", ORIGIN, 0},
    {"PRNPRECISION", PRECISION, 0},
    {"PRNCOLWIDTH", COLUMN_WIDTH, 0},
    {"%", FIXED, 0.01},
    {"\\p", FIXED, 3.141592653589793},
    {"\\\xA5", FIXED, 1e307},
    {"e", FIXED, 2.718281828459045},
};

const Constant* find(const char* name) {
  if (name == nullptr) return nullptr;
  for (const Constant& c : CONSTANTS)
    if (std::strcmp(c.name, name) == 0) return &c;
  return nullptr;
}

}  // namespace

bool is_builtin_constant(const char* name) { return find(name) != nullptr; }

Anyval* builtin_constant(ItsAllocator* gc, const char* name, double tol, double ctol,
                         int32_t origin, int32_t precision, int32_t column_width) {
  const Constant* c = find(name);
  if (c == nullptr) return nullptr;
  double value = c->value;
  switch (c->which) {
    case TOL: value = tol; break;
    case CTOL: value = ctol; break;
    case ORIGIN: value = origin; break;
    case PRECISION: value = precision; break;
    case COLUMN_WIDTH: value = column_width; break;
    case FIXED: break;
  }
  return value_of(make_number(gc, value, 0));
}

}  // namespace legacy
