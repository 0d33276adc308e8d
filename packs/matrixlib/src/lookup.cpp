// "lookup", "hlookup", "vlookup" and "match".
#include "matrixlib/lookup.h"

#include <cmath>
#include <exception>
#include <initializer_list>

#include "lookup_views.h"
#include "shape_values.h"
#include "values/embedded.h"
#include "values/message_keys.h"
#include "valuehelpers/value_casts.h"

using lookup_views::Key;
using lookup_views::Part;
using lookup_views::Places;

namespace {

// Runs a look-up with its catches. A view's cast failure names the argument (1-based, the
// implicit ones last) that it refused, or argument 2 when it is none of them.
template <class Body>
Anyval* run(XfnCallContext* ctx, std::initializer_list<const Anyval*> args, Body body) {
  try {
    return body();
  } catch (const Xfn::bad_cast& e) {
    int argno = 2;
    int position = 1;
    for (const Anyval* arg : args) {
      if (arg == e.value()) {
        argno = position;
        break;
      }
      ++position;
    }
    return error_value(ctx->gc, e.what(), argno);
  } catch (const std::exception& e) {
    return error_value(ctx->gc, e.what());
  } catch (...) {
    return error_value(ctx->gc, keys::UNKNOWN_ERROR_CAPITAL);
  }
}

// The row (column) index r - ORIGIN, both truncated toward zero; -1 when it is not below
// `extent`.
int64_t line_index(int r, const Anyval* origin, int extent) {
  const double k = r - std::trunc(shape_values::real_part(origin));
  return k >= 0 && k < extent ? static_cast<int64_t>(k) : -1;
}

// hlookup (the first row searched) and vlookup (the first column searched).
Anyval* line_lookup(XfnCallContext* ctx, Anyval* z, Anyval* a, Anyval* r, Anyval* tol,
                    Anyval* origin, bool first_column) {
  return run(ctx, {z, a, r, tol, origin}, [&]() -> Anyval* {
    if (!Key::accepts(z)) return error_value(ctx, keys::XFN_MUST_BE_STRING_OR_SCALAR, 1);
    const Key key(z, shape_values::real_part(tol));
    const int line = lookup_views::whole_number(r);
    const aMatrix* m = lookup_views::matrix_for_key(
        key, a, first_column ? Part::first_column : Part::first_row);
    const int64_t k = line_index(line, origin, first_column ? m->cols() : m->rows());
    if (k < 0) return error_value(ctx, keys::INDEX_OUT_OF_BOUNDS, 3);
    Places places;
    const int searched = first_column ? m->rows() : m->cols();
    for (int c = 0; c < searched; ++c) {
      if (first_column ? key.matches(m, c, 0) : key.matches(m, 0, c))
        places.emplace_back(first_column ? c : static_cast<int>(k),
                            first_column ? static_cast<int>(k) : c);
    }
    if (places.empty()) return error_value(ctx, keys::NO_MATCH);
    return value_of(lookup_views::gather(ctx->gc, m, places));
  });
}

}  // namespace

Anyval* lookup(XfnCallContext* ctx, Anyval* z, Anyval* a, Anyval* b, Anyval* tol) {
  return run(ctx, {z, a, b, tol}, [&]() -> Anyval* {
    if (!Key::accepts(z)) return error_value(ctx, keys::XFN_MUST_BE_STRING_OR_SCALAR, 1);
    const Key key(z, shape_values::real_part(tol));
    const aMatrix* from = lookup_views::matrix_value(b);
    const aMatrix* m = lookup_views::matrix_for_key(key, a, Part::whole);
    if (from->rows() < m->rows() || from->cols() < m->cols())
      return error_value(ctx, keys::INCOMPATIBLE_DIMENSION, 3);
    Places places;
    for (int j = 0; j < m->cols(); ++j)
      for (int i = 0; i < m->rows(); ++i)
        if (key.matches(m, i, j)) places.emplace_back(i, j);
    if (places.empty()) return error_value(ctx, keys::NO_MATCH);
    return value_of(lookup_views::gather(ctx->gc, from, places));
  });
}

Anyval* hlookup(XfnCallContext* ctx, Anyval* z, Anyval* a, Anyval* r, Anyval* tol,
                Anyval* origin) {
  return line_lookup(ctx, z, a, r, tol, origin, false);
}

Anyval* vlookup(XfnCallContext* ctx, Anyval* z, Anyval* a, Anyval* c, Anyval* tol,
                Anyval* origin) {
  return line_lookup(ctx, z, a, c, tol, origin, true);
}

Anyval* match(XfnCallContext* ctx, Anyval* z, Anyval* a, Anyval* tol, Anyval* origin) {
  return run(ctx, {z, a, tol, origin}, [&]() -> Anyval* {
    if (!Key::accepts(z)) return error_value(ctx, keys::XFN_MUST_BE_STRING_OR_SCALAR, 1);
    const Key key(z, shape_values::real_part(tol));
    const aMatrix* m = lookup_views::matrix_for_key(key, a, Part::whole);
    const double o = std::trunc(shape_values::real_part(origin));
    Places places;
    for (int j = 0; j < m->cols(); ++j)
      for (int i = 0; i < m->rows(); ++i)
        if (key.matches(m, i, j)) places.emplace_back(i, j);
    if (places.empty()) return error_value(ctx, keys::NO_MATCH);

    const int n = static_cast<int>(places.size());
    aMatrix* result = lookup_views::new_result(ctx->gc, n, 1, false);
    if (m->cols() > 1) {
      // Each place as a 2 x 1 vector (row; column), stored in the result.
      for (int k = 0; k < n; ++k) {
        aMatrix* place = lookup_views::new_result(ctx->gc, 2, 1, false);
        place->data.rvp[0] = places[k].first + o;
        place->data.rvp[1] = places[k].second + o;
        place->_flags |= MATRIX_SHARED;
        result->data.rvp[k] = make_embedded(value_of(place));
      }
      result->_flags |= MATRIX_HAS_EMBEDDED;
    } else {
      for (int k = 0; k < n; ++k) result->data.rvp[k] = places[k].first + o;
    }
    return value_of(result);
  });
}
