#include "value_utilities.h"

#include <cmath>
#include <cstring>
#include <string>

#include "pack_values.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/range_values.h"
#include "values/embedded.h"
#include "valueops/plane_store.h"

namespace cengxfn {

Anyval* parameter_names(ItsAllocator* gc, int n) {
  static constexpr char LETTERS[] = "xyzabcdefghijklmnopqrstuvw";
  constexpr int LETTER_COUNT = sizeof LETTERS - 1;
  Cons* names = nullptr;
  for (int k = n - 1; k >= 0; --k) {
    const std::string name = k < LETTER_COUNT ? std::string(1, LETTERS[k]) : "p" + std::to_string(k);
    names = Cons::mk(gc, value_of(aIdentifier::mk(gc, name.c_str())), names);
  }
  return value_of(aList::mk(gc, names, 0));
}

Anyval* substitute_identifier(ItsAllocator* gc, Anyval* value, const char* name,
                              Anyval* replacement) {
  if (is_named(value, name)) return replacement;
  if (!is_kind(value, List)) return value;
  Cons* head = nullptr;
  Cons** tail = &head;
  for (sCons* c = as<sList>(value)->_list; c != nullptr; c = c->_tl) {
    *tail = Cons::mk(gc, substitute_identifier(gc, static_cast<Anyval*>(c->_hd), name, replacement),
                     nullptr);
    tail = reinterpret_cast<Cons**>(&(*tail)->_tl);
  }
  return value_of(aList::mk(gc, head, as<sList>(value)->_error));
}

int largest_subscript_index(const sAnyval* value) {
  if (!is_kind(value, Rng)) return whole_number(value);
  const auto* r = as<sRange>(value);
  const double a = range_bound_value(r->_initial);
  const double b = range_bound_value(r->_next);
  const double c = range_bound_value(r->_final);
  double last = a;
  if (b > a && c > a) last = a + (range_element_count(value) - 1) * (b - a) + 1e-14;
  if (!(std::fabs(last) < 2147483648.0)) return 0;
  return static_cast<int>(std::trunc(last));
}

void normalise_matrix(ItsAllocator* gc, aMatrix* m) {
  bool other_embedded = false;
  const int rows = m->data.dims[0];
  const int cols = m->data.dims[1];
  for (int j = 0; j < cols && m->data.rvp != nullptr; ++j) {
    for (int i = 0; i < rows; ++i) {
      double& cell = m->data.rvp[i + static_cast<int64_t>(m->_anr) * j];
      sAnyval* e = embedded_value(cell);
      if (e == nullptr) continue;
      Anyval* number = nullptr;
      if (e->type == Num) {
        number = static_cast<Anyval*>(e);
      } else if (e->type == BigComplex) {
        number = big_number_to_complex(gc, e);
        if (!is_kind(number, Num)) {
          other_embedded = true;  // a part beyond the double range stays as it was
          continue;
        }
      } else {
        other_embedded = true;
        continue;
      }
      cell = real_part(number);
      plane_store_lazy(gc, m->data.ivp, j, i, m->_anr, m->data.allocSize, imag_part(number));
    }
  }
  if (other_embedded) {
    m->_flags |= MATRIX_HAS_EMBEDDED;
  } else {
    m->_flags &= ~MATRIX_HAS_EMBEDDED;
  }
}

}  // namespace cengxfn
