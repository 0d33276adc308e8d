// Polyhedron and PolyLookup: uniform polyhedra named in graphics lists by a string node.
#include <cmath>
#include <cstdint>
#include <string>

#include "graphics/shape_builders.h"
#include "graphics_lists.h"
#include "graphics/polyhedra_table.h"
#include "valuehelpers/value_casts.h"
#include "values/embedded.h"

namespace {

constexpr int kNotFound = 24;

bool is_string(const sAnyval* v) { return v != nullptr && v->type == Str && reinterpret_cast<const sString*>(v)->data.val != nullptr; }
const char* text_of(const sAnyval* v) { return reinterpret_cast<const sString*>(v)->data.val; }

// "#" and a row number: the decimal integer at the start of the rest (0 when none).
int numbered_row(const char* rest) {
  bool negative = false;
  if (*rest == '+' || *rest == '-') negative = *rest++ == '-';
  int64_t n = 0;
  for (; *rest >= '0' && *rest <= '9' && n <= graphics::kPolyhedra; ++rest) n = n * 10 + (*rest - '0');
  return negative || n < 1 || n > graphics::kPolyhedra ? -1 : static_cast<int>(n - 1);
}

// The 0-based row of a designation, or the error value (argument 1).
Anyval* lookup(XfnCallContext* ctx, const sAnyval* x, int& row) {
  row = -1;
  if (is_string(x)) {
    const char* text = text_of(x);
    row = text[0] == '#' ? numbered_row(text + 1) : graphics::FindPolyhedron(text);
  } else if (x != nullptr && x->type == Num) {
    const auto* c = reinterpret_cast<const sComplex*>(x);
    if (c->data.ip != 0) return graphics_error(ctx, 2, 1);
    if (!graphics::is_integer(c->data.rp)) return graphics_error(ctx, 15, 1);
    const double n = std::trunc(c->data.rp);
    if (n >= 1 && n <= graphics::kPolyhedra) row = static_cast<int>(n) - 1;
  } else {
    return graphics_error(ctx, 46, 1);
  }
  return row < 0 ? graphics_error(ctx, kNotFound, 1) : nullptr;
}

}  // namespace

Anyval* PolyLookup_entry(XfnCallContext* ctx, Anyval* x) {
  return graphics::build(ctx, [&]() -> Anyval* {
    int row;
    if (Anyval* e = lookup(ctx, x, row)) return e;
    const graphics::Polyhedron& p = graphics::polyhedron_row(row);
    aString* texts[3] = {aString::mk(ctx->gc, p.name), aString::mk(ctx->gc, p.dual), aString::mk(ctx->gc, p.wythoff)};
    aMatrix* m = graphics::MakeArray(ctx->gc, 3);
    for (int k = 0; k < 3; ++k) m->data.rvp[k] = make_embedded(reinterpret_cast<const sAnyval*>(texts[k]));
    m->_flags |= MATRIX_HAS_EMBEDDED;
    return value_of(m);
  });
}

Anyval* Polyhedron_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return graphics::build(ctx, [&]() -> Anyval* {
    if (count < 1) return graphics_error(ctx, 33, 0);
    if (count > 3) return graphics_error(ctx, 34, 0);
    const bool graphics_first = count == 3 || (count == 2 && graphics::is_graphics_list(args[0]));
    graphics::Call call;
    if (graphics_first) {
      if (Anyval* e = graphics::optional_graphics(ctx, count, args, count - 1, count, call)) return e;
    } else {
      call.own = args;
    }
    Anyval* name = call.own[0];
    const int own = count - (graphics_first ? 1 : 0);
    if (!is_string(name)) return graphics_error(ctx, 25, 2);
    bool colours = false;
    if (own == 2) {
      const Anyval* flag = call.own[1];
      if (flag == nullptr || flag->type != Num) return graphics_error(ctx, 35, 3);
      colours = graphics::real_part(flag) != 0;
    }
    const char* text = text_of(name);
    const std::string designation = text[0] == '*' ? text + 1 : text;
    int row;
    if (Anyval* e = lookup(ctx, value_of(aString::mk(ctx->gc, designation.c_str())), row)) return e;
    const std::string node = (colours ? "+" : "") + std::string(text);
    return graphics::ChainCommand(ctx->gc, call.chain, value_of(aString::mk(ctx->gc, node.c_str())));
  });
}
