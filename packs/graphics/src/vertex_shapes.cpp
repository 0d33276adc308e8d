// Lines, Points, Polyline and PolyPolyline: a matrix of points (one a column) drawn by one
// vertex-array call, with optional colours (rows 4 to 6) and normals (the imaginary part).
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "graphics/shape_builders.h"
#include "graphics_lists.h"
#include "valuehelpers/value_casts.h"
#include "values/embedded.h"

using graphics::array_word;
using graphics::ExtentTracker;
using graphics::int_word;
using graphics::MakeGLCommand;
using graphics::NodeChain;

namespace {

constexpr int kNotAPolyline = 36;

const sMatrix* points_matrix(const sAnyval* v) {
  if (v == nullptr || v->type != Mat) return nullptr;
  const auto* m = reinterpret_cast<const sMatrix*>(v);
  const int rows = m->data.dims[0];
  if ((rows != 3 && rows != 6) || (m->data.rvp == nullptr && m->data.dims[1] > 0)) return nullptr;
  return m;
}

// Single-precision floats packed two to a double. Only finite floats go in: their bit
// patterns never reach the tag of a nested value.
class FloatArray {
 public:
  FloatArray(ItsAllocator* gc, int64_t floats) : matrix_(graphics::MakeArray(gc, (floats + 1) / 2)) {
    matrix_->data.rvp[matrix_->data.dims[0] - 1] = 0;  // the unused half of an odd count
  }
  void put(int64_t k, float f) { std::memcpy(reinterpret_cast<char*>(matrix_->data.rvp) + 4 * k, &f, sizeof f); }
  const sMatrix* matrix() const { return matrix_; }

 private:
  aMatrix* matrix_;
};

// Why a value cannot be packed: 0 when it can.
enum class Refusal { none, not_a_number, overflow };
Refusal packable(double x) {
  if (std::isnan(x)) return Refusal::not_a_number;  // nested values too
  if (std::fabs(x) > FLT_MAX) return Refusal::overflow;
  return Refusal::none;
}

struct Shape {
  int mode;              // the drawing mode word
  int position;          // the argument that holds M, for errors
};

// One block for M in front of chain; an error value when a value cannot be packed.
Anyval* build_block(XfnCallContext* ctx, const sCons* chain, const sMatrix* m, const Shape& shape) {
  const int64_t n = m->data.dims[1];
  const bool colours = m->data.dims[0] == 6, normals = m->data.ivp != nullptr;
  FloatArray positions(ctx->gc, 3 * n);
  std::optional<FloatArray> normal_array, colour_array;
  if (normals) normal_array.emplace(ctx->gc, 3 * n);
  if (colours) colour_array.emplace(ctx->gc, 3 * n);
  ExtentTracker extent;
  auto put = [&](FloatArray& to, const double* plane, int64_t column, int first_row) -> Refusal {
    for (int r = 0; r < 3; ++r) {
      const double x = plane[column * m->_anr + first_row + r];
      if (const Refusal why = packable(x); why != Refusal::none) return why;
      to.put(3 * column + r, static_cast<float>(x));
    }
    return Refusal::none;
  };
  for (int64_t i = 0; i < n; ++i) {
    Refusal why = put(positions, m->data.rvp, i, 0);
    if (why == Refusal::none && normals) why = put(*normal_array, m->data.ivp, i, 0);
    if (why == Refusal::none && colours) why = put(*colour_array, m->data.rvp, i, 3);
    if (why == Refusal::not_a_number) return graphics_error(ctx, kNotAPolyline, shape.position);
    if (why == Refusal::overflow) return graphics_error(ctx, 22, 0);
    const double* p = m->data.rvp + i * m->_anr;
    extent.widen(p[0], p[1], p[2]);
  }
  NodeChain out(ctx->gc, chain);
  auto enable = [&](uint32_t state) { out.add(MakeGLCommand(ctx->gc, GlEntry::glEnableClientState, {int_word(state)})); };
  auto disable = [&](uint32_t state) { out.add(MakeGLCommand(ctx->gc, GlEntry::glDisableClientState, {int_word(state)})); };
  enable(kGlVertexArray);
  out.add(MakeGLCommand(ctx->gc, GlEntry::glVertexPointer,
                        {int_word(3), int_word(kGlFloat), int_word(0), array_word(positions.matrix())}));
  if (normals) {
    enable(kGlNormalArray);
    out.add(MakeGLCommand(ctx->gc, GlEntry::glNormalPointer,
                          {int_word(kGlFloat), int_word(0), array_word(normal_array->matrix())}));
  }
  if (colours) {
    enable(kGlColorArray);
    out.add(MakeGLCommand(ctx->gc, GlEntry::glColorPointer,
                          {int_word(3), int_word(kGlFloat), int_word(0), array_word(colour_array->matrix())}));
  }
  out.add(MakeGLCommand(ctx->gc, GlEntry::glDrawArrays,
                        {int_word(shape.mode), int_word(0), int_word(static_cast<double>(n))}));
  if (colours) disable(kGlColorArray);
  if (normals) disable(kGlNormalArray);
  disable(kGlVertexArray);
  out.add(MakeExtent(ctx->gc, extent));
  return out.list();
}

Anyval* vertex_shape(XfnCallContext* ctx, int32_t count, Anyval** args, int mode) {
  return graphics::build(ctx, [&]() -> Anyval* {
    if (count < 1) return graphics_error(ctx, 33, 0);
    if (count > 2) return graphics_error(ctx, 34, 0);
    const sCons* chain = count == 2 ? graphics::chain_of(args[0]) : nullptr;  // anything else is ignored
    const sMatrix* m = points_matrix(args[count - 1]);
    if (m == nullptr) return graphics_error(ctx, kNotAPolyline, count);
    return build_block(ctx, chain, m, {mode, count});
  });
}

}  // namespace

Anyval* Points_entry(XfnCallContext* ctx, int32_t count, Anyval** args) { return vertex_shape(ctx, count, args, 0); }
Anyval* Lines_entry(XfnCallContext* ctx, int32_t count, Anyval** args) { return vertex_shape(ctx, count, args, 1); }
Anyval* Polyline_entry(XfnCallContext* ctx, int32_t count, Anyval** args) { return vertex_shape(ctx, count, args, 3); }

Anyval* PolyPolyline_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return graphics::build(ctx, [&]() -> Anyval* {
    if (count < 1) return graphics_error(ctx, 33, 0);
    if (count > 2) return graphics_error(ctx, 34, 0);
    Anyval* v = args[count - 1];
    const auto* polylines = v != nullptr && v->type == Mat ? reinterpret_cast<const sMatrix*>(v) : nullptr;
    if (polylines == nullptr || polylines->data.dims[1] != 1) return graphics_error(ctx, kNotAPolyline, count);
    const int rows = polylines->data.dims[0];
    if (rows > 0 && polylines->data.rvp == nullptr) return graphics_error(ctx, kNotAPolyline, count);
    for (int k = 0; k < rows; ++k)
      if (points_matrix(embedded_value(polylines->data.rvp[k])) == nullptr) return graphics_error(ctx, kNotAPolyline, count);
    // No polylines: the graphics argument when it is a list, else an empty list.
    if (rows == 0 && count == 2 && graphics::is_graphics_list(args[0])) return args[0];
    Anyval* list = nullptr;
    const sCons* chain = count == 2 ? graphics::chain_of(args[0]) : nullptr;
    if (rows == 0) return NodeChain(ctx->gc, chain).list();
    for (int k = 0; k < rows; ++k) {
      const auto* m = points_matrix(embedded_value(polylines->data.rvp[k]));
      list = build_block(ctx, chain, m, {3, count});
      if (list->type == Err) return list;
      chain = graphics::chain_of(list);
    }
    return list;
  });
}
