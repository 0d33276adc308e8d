// Polygon and PolyPolygon: their argument forms and winding rules around TessellatePolygon.
#include <cmath>

#include "graphics/shape_builders.h"
#include "tessellation.h"
#include "values/embedded.h"

namespace {

bool is_number(const sAnyval* v) { return v != nullptr && v->type == Num; }

// The truncated rule, or 0 when the value names none.
int winding_rule(const Anyval* v) {
  if (!is_number(v) || reinterpret_cast<const sComplex*>(v)->data.ip != 0) return 0;
  const double r = std::trunc(graphics::real_part(v));
  return r >= graphics::kWindingOdd && r <= graphics::kWindingAbsGeqTwo ? static_cast<int>(r) : 0;
}

// The arguments of both entries once their forms are told apart.
struct PolygonCall {
  const sCons* chain = nullptr;
  Anyval* shape = nullptr;  // P or polys
  int shape_position = 0;
  Anyval* winding = nullptr;
  int winding_position = 0;
};

// Count and form; `number_is_graphics` lets a number in front of two arguments stand for the
// (ignored) graphics argument.
Anyval* read_call(XfnCallContext* ctx, int32_t count, Anyval** args, bool number_is_graphics, PolygonCall& call) {
  if (count < 1) return graphics_error(ctx, 33, 0);
  if (count > 3) return graphics_error(ctx, 34, 0);
  bool graphics_first = count == 3;
  if (count == 2) graphics_first = graphics::is_graphics_list(args[0]) || (number_is_graphics && is_number(args[0]));
  if (count == 3 && !graphics::is_graphics_list(args[0])) return graphics_error(ctx, 1, 1);
  const int at = graphics_first ? 1 : 0;
  if (graphics_first) call.chain = graphics::chain_of(args[0]);
  call.shape = args[at];
  call.shape_position = at + 1;
  if (at + 1 < count) {
    call.winding = args[at + 1];
    call.winding_position = at + 2;
  }
  return nullptr;
}

// A tessellator with the caller's rule, or message 23.
graphics::Tessellator tessellator(const PolygonCall& call) {
  graphics::Tessellator tess = graphics::NewPolygonTessellator();
  if (tess && call.winding != nullptr) gluTessProperty(tess.get(), GLU_TESS_WINDING_RULE, winding_rule(call.winding));
  return tess;
}

}  // namespace

Anyval* Polygon_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return graphics::build(ctx, [&]() -> Anyval* {
    PolygonCall call;
    if (Anyval* e = read_call(ctx, count, args, false, call)) return e;
    if (!graphics::IsPolygonDescription(call.shape)) return graphics_error(ctx, 29, call.shape_position);
    if (call.winding != nullptr && winding_rule(call.winding) == 0)
      return graphics_error(ctx, 27, call.winding_position);
    graphics::Tessellator tess = tessellator(call);
    if (!tess) return graphics_error(ctx, 23, 0);
    return graphics::TessellatePolygon(ctx, call.chain, call.shape, tess.get(), call.shape_position);
  });
}

Anyval* PolyPolygon_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return graphics::build(ctx, [&]() -> Anyval* {
    PolygonCall call;
    if (Anyval* e = read_call(ctx, count, args, true, call)) return e;
    const auto* polys = call.shape != nullptr && call.shape->type == Mat ? reinterpret_cast<const sMatrix*>(call.shape) : nullptr;
    const int rows = polys != nullptr ? polys->data.dims[0] : 0;
    bool valid = polys != nullptr && polys->data.dims[1] == 1 && polys->data.ivp == nullptr &&
                 (rows == 0 || polys->data.rvp != nullptr);
    for (int k = 0; valid && k < rows; ++k) {
      const sAnyval* p = embedded_value(polys->data.rvp[k]);
      valid = p != nullptr && graphics::IsPolygonDescription(p);
    }
    if (!valid) return graphics_error(ctx, 29, call.shape_position);
    if (call.winding != nullptr && winding_rule(call.winding) == 0)
      return graphics_error(ctx, 27, call.winding_position);
    graphics::Tessellator tess = tessellator(call);
    if (!tess) return graphics_error(ctx, 23, 0);
    // No polygons: the graphics argument when it is a list, else an empty list.
    if (rows == 0) {
      if (call.shape_position == 2 && graphics::is_graphics_list(args[0])) return args[0];
      return graphics::NodeChain(ctx->gc, call.chain).list();
    }
    Anyval* list = nullptr;
    const sCons* chain = call.chain;
    for (int k = 0; k < rows; ++k) {
      list = graphics::TessellatePolygon(ctx, chain, embedded_value(polys->data.rvp[k]), tess.get(), call.shape_position);
      if (list->type == Err) return list;
      chain = graphics::chain_of(list);
    }
    return list;
  });
}
