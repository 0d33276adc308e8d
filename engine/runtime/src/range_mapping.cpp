#include "runtime/range_mapping.h"

#include <cmath>

#include "gcext/gc_containers.h"
#include "core/instruction_builders.h"
#include "core/number_rules.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "values/constants.h"
#include "values/embedded.h"
#include "values/errors.h"
#include "values/message_keys.h"

namespace {

constexpr int32_t MATRIX_FROM_RESULTS = 0x100;

// A result of the applier that ends the mapping.
struct MappingError {
  Anyval* error;
};

class Mapping {
 public:
  Mapping(ItsAllocator* gc, RangeApplier& applier) : gc_(gc), applier_(applier) {}

  // Expands argument k of `rest` into the cell list being built (last cell `tail`).
  void expand(Cons* rest, Cons* flag, sCons** tail) {
    if (rest == nullptr) {
      Anyval* result = applier_.apply_to(arguments_);
      if (is_kind(result, Err)) throw MappingError{result};
      results_.push_back(result);
      return;
    }
    Cons* cell = Cons::mk(gc_, nullptr, nullptr);
    *tail = cell;
    Anyval* v = rest->hd();
    Anyval* part = v;
    Anyval* unit = nullptr;
    if (is_kind(v, UnitedValue)) {
      part = static_cast<Anyval*>(as<sPair>(v)->_first);
      Anyval* u = static_cast<Anyval*>(as<sPair>(v)->_second);
      if (is_kind(u, Unit) && !units_equal(u, value_of(sUnitZero))) unit = u;
    }
    Cons* next_flag = flag != nullptr ? flag->tl() : nullptr;
    if (is_kind(part, Rng) && !(flag != nullptr && flag_is_one(flag->hd()))) {
      expanded = true;
      const auto* range = as<sRange>(part);
      const int32_t count = range_count(range);
      double x = bound_of(range->_initial);
      const double step = bound_of(range->_next) - x;
      for (int32_t j = 0; j < count; ++j) {
        Anyval* element = value_of(make_number(gc_, x, 0));
        if (unit != nullptr) element = value_of(aUnitedValue::mk(gc_, unit, element));
        cell->_hd = element;
        expand(rest->tl(), next_flag, &cell->_tl);
        x += step;
      }
    } else {
      cell->_hd = v;
      expand(rest->tl(), next_flag, &cell->_tl);
    }
    *tail = nullptr;
  }

  Cons* arguments_ = nullptr;
  ts::gc_vector<Anyval*> results_;
  bool expanded = false;

 private:
  static bool flag_is_one(const sAnyval* flag) { return integer_of(flag, nullptr) == 1; }

  ItsAllocator* gc_;
  RangeApplier& applier_;
};

bool holds_range(const Cons* arguments) {
  for (const Cons* c = arguments; c != nullptr; c = c->tl()) {
    const sAnyval* v = c->hd();
    if (is_kind(v, UnitedValue)) v = as<sPair>(v)->_first;
    if (is_kind(v, Rng)) return true;
  }
  return false;
}

}  // namespace

int32_t range_count(const sRange* range) {
  const double initial = bound_of(range->_initial);
  const double next = bound_of(range->_next);
  const double final_value = bound_of(range->_final);
  const double q = std::trunc((final_value - initial) * 1.00000000000001 / (next - initial));
  if (!(q > -1) || q >= 2147483647.0) return 0;
  return static_cast<int32_t>(q) + 1;
}

Anyval* map_over_ranges(ItsAllocator* gc, Cons* flags, Cons* arguments, RangeApplier& applier) {
  // Without a range there is one application, to the arguments as they are.
  if (!holds_range(arguments)) {
    try {
      return applier.apply_to(arguments);
    } catch (const char* key) {
      return value_of(aError::mk(gc, key, 0, 0, nullptr, nullptr));
    }
  }
  Mapping mapping(gc, applier);
  try {
    mapping.expand(arguments, flags, reinterpret_cast<sCons**>(&mapping.arguments_));
  } catch (const MappingError& e) {
    return e.error;
  } catch (const char* key) {
    return value_of(aError::mk(gc, key, 0, 0, nullptr, nullptr));
  }
  if (!mapping.expanded) return mapping.results_.empty() ? nullptr : mapping.results_.front();

  const auto count = static_cast<int32_t>(mapping.results_.size());
  if (count == 0) return value_of(aError::mk(gc, keys::ILLEGAL_RANGE, 0, 0, nullptr, nullptr));
  Anyval* first = count > 0 ? mapping.results_.front() : nullptr;
  Anyval* unit = is_kind(first, UnitedValue) ? static_cast<Anyval*>(as<sPair>(first)->_second)
                                             : nullptr;
  aMatrix* m = aMatrix::mk(gc, count, 1, aMatrix::mkDbl(gc, count), nullptr);
  for (int32_t row = 0; row < count; ++row) {
    Anyval* r = mapping.results_[static_cast<size_t>(row)];
    if (unit != nullptr && is_kind(r, UnitedValue)) r = static_cast<Anyval*>(as<sPair>(r)->_first);
    if (is_kind(r, Num)) {
      set_real_element(gc, m, row, 0, as<sComplex>(r)->data.rp);
      const double im = as<sComplex>(r)->data.ip;
      if (im != 0 && m->data.ivp == nullptr) m->data.ivp = aMatrix::mkDbl(gc, count);
      if (m->data.ivp != nullptr) m->data.ivp[row] = im;
    } else {
      if (is_kind(r, Mat)) {
        ++as<sMatrix>(r)->_copy_on_write_info;
        as<sMatrix>(r)->_flags |= MATRIX_SHARED;
      }
      set_real_element(gc, m, row, 0, make_embedded(r));
      m->_flags |= MATRIX_HAS_EMBEDDED;
    }
  }
  m->_flags |= MATRIX_FROM_RESULTS;
  return unit != nullptr ? value_of(aUnitedValue::mk(gc, unit, value_of(m))) : value_of(m);
}
