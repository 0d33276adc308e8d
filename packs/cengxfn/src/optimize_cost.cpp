#include "optimize_cost.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "pack_values.h"
#include "values/embedded.h"

namespace cengxfn {

namespace {

// Structures nested deeper than this (a matrix that holds itself) are not searched further.
constexpr int MAX_DEPTH = 1000;
constexpr int64_t COST_LIMIT = INT64_MAX / 4;

int64_t add_cost(int64_t a, int64_t b) { return std::min(a + b, COST_LIMIT); }

int64_t name_cost(const char* name) {
  struct Cost {
    const char* name;
    int64_t cost;
  };
  static constexpr Cost COSTS[] = {
      {"-INDEFINTEG", 100000}, {"SmartInteg", 100000},   {"-DERIVATIVE", 100000},
      {"NthDerivative", 100000}, {"-range_sum", 500},     {"-range_product", 500},
      {"-plus", 2},            {"-sub", 2},
  };
  for (const Cost& c : COSTS)
    if (std::strcmp(c.name, name) == 0) return c.cost;
  return 1;
}

// The value a matrix element stands for: the embedded value, or null for a number.
sAnyval* element_value(const sMatrix* m, int64_t k) {
  return m->data.rvp != nullptr ? embedded_value(m->data.rvp[k]) : nullptr;
}

int64_t cost(const sAnyval* v, int depth);

// Elements count at least 1 each.
int64_t element_cost(const sAnyval* v, int depth) { return std::max<int64_t>(cost(v, depth), 1); }

int64_t cost(const sAnyval* v, int depth) {
  if (depth > MAX_DEPTH) return 1;
  switch (kind_of(v)) {
    case Num:
    case BigComplex:
      return 0;
    case Id:
      return name_cost(identifier_name(v));
    case List: {
      const sCons* c = cells_of(v);
      int64_t sum = 0;
      if (c != nullptr && (is_named(c->_hd, "-mkMatrix") || is_named(c->_hd, "-mkMatrixNotNested")) &&
          c->_tl != nullptr && c->_tl->_tl != nullptr) {
        int64_t n = int64_t{whole_number(c->_tl->_hd)} * whole_number(c->_tl->_tl->_hd);
        for (c = c->_tl->_tl->_tl; c != nullptr && n > 0; c = c->_tl, --n)
          sum = add_cost(sum, element_cost(c->_hd, depth + 1));
        return sum;
      }
      for (; c != nullptr; c = c->_tl) sum = add_cost(sum, cost(c->_hd, depth + 1));
      return sum;
    }
    case Mat: {
      const sMatrix* m = as<sMatrix>(v);
      int64_t sum = 0;
      for (int j = 0; j < m->data.dims[1]; ++j)
        for (int i = 0; i < m->data.dims[0]; ++i) {
          const sAnyval* e = element_value(m, i + int64_t{m->_anr} * j);
          sum = add_cost(sum, e != nullptr ? element_cost(e, depth + 1) : 1);
        }
      return sum;
    }
    default:
      return 1;
  }
}

// The number of parts of the value that satisfy the test: lists, pairs, a let-form's
// expression and, with `matrices`, embedded matrix elements are searched.
int64_t count_parts(const sAnyval* v, const std::function<bool(const sAnyval*)>& test,
                    bool matrices, int depth = 0) {
  if (v == nullptr || is_pseudo_pointer(v) || depth > MAX_DEPTH) return 0;
  int64_t n = test(v) ? 1 : 0;
  switch (v->type) {
    case List:
      for (const sCons* c = cells_of(v); c != nullptr; c = c->_tl)
        n += count_parts(c->_hd, test, matrices, depth + 1);
      break;
    case APair:
    case UnitedValue:
      n += count_parts(as<sPair>(v)->_first, test, matrices, depth + 1) +
           count_parts(as<sPair>(v)->_second, test, matrices, depth + 1);
      break;
    case Let:
      n += count_parts(as<sLet>(v)->_expr, test, matrices, depth + 1);
      break;
    case Mat:
      if (matrices) {
        const sMatrix* m = as<sMatrix>(v);
        for (int j = 0; j < m->data.dims[1]; ++j)
          for (int i = 0; i < m->data.dims[0]; ++i)
            n += count_parts(element_value(m, i + int64_t{m->_anr} * j), test, matrices, depth + 1);
      }
      break;
    default:
      break;
  }
  return n;
}

bool contains(const sAnyval* v, const std::function<bool(const sAnyval*)>& test, bool matrices) {
  return count_parts(v, test, matrices) > 0;
}

int64_t count_name(const sAnyval* v, const char* name) {
  return count_parts(v, [name](const sAnyval* x) { return is_named(x, name); }, true);
}

bool contains_name(const sAnyval* v, const char* name) { return count_name(v, name) > 0; }

}  // namespace

int64_t evaluation_cost(const sAnyval* v) { return cost(v, 0); }

bool accept_optimized(const sAnyval* original, const sAnyval* candidate, ItsAllocator* gc) {
  if (is_kind(original, Id)) return false;
  if (contains(candidate, [](const sAnyval* x) { return x->type == Err; }, gc != nullptr))
    return false;
  if (contains_name(original, "-range")) return false;
  if (contains_name(original, "SmartInteg"))
    return count_name(candidate, "SmartInteg") < count_name(original, "SmartInteg");
  if (contains(original, [](const sAnyval* x) { return x->type == Component; }, true)) return false;
  if (contains_name(candidate, "-DERIVATIVE") || contains_name(candidate, "NthDerivative"))
    return false;
  return evaluation_cost(candidate) < evaluation_cost(original);
}

}  // namespace cengxfn
