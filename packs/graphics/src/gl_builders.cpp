// The gl* builders: each answers a new graphics list with one command node in front of the
// chain it was given.
#include <bit>
#include <cmath>
#include <cstdint>

#include "graphics/gl_builders.h"
#include "graphics_lists.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_casts.h"

using graphics::array_word;
using graphics::build;
using graphics::Call;
using graphics::ChainCommand;
using graphics::CheckRealArguments;
using graphics::float_word;
using graphics::int_word;
using graphics::is_integer;
using graphics::MakeGLCommand;
using graphics::optional_graphics;
using graphics::real_part;
using graphics::rounded;

namespace {

double raw(const Anyval* v) {
  return v != nullptr && v->type == Num ? real_part(v) : 0.0;
}

const sMatrix* as_matrix(const Anyval* v) {
  if (v == nullptr || v->type != Mat) return nullptr;
  const auto* m = reinterpret_cast<const sMatrix*>(v);
  return m->data.rvp != nullptr ? m : nullptr;
}

// The vector rule: k elements down a k x 1 column or along a 1 x k row; false otherwise.
bool vector_elements(const Anyval* v, int k, double* out) {
  const sMatrix* m = as_matrix(v);
  if (m == nullptr) return false;
  const int rows = m->data.dims[0], cols = m->data.dims[1];
  if (rows == k && cols == 1) {
    for (int j = 0; j < k; ++j) out[j] = m->data.rvp[j];
  } else if (rows == 1 && cols == k) {
    for (int j = 0; j < k; ++j) out[j] = m->data.rvp[static_cast<int64_t>(j) * m->_anr];
  } else {
    return false;
  }
  for (int j = 0; j < k; ++j)
    if (!std::isfinite(out[j]) || std::fabs(out[j]) > 1e10) return false;  // nested values and NaN too
  return true;
}

// The stride word of a pointer matrix: 0 when its columns are packed, else 8 x stride.
double stride_of(const sMatrix* m) {
  return m->data.dims[1] == 1 || m->_anr == m->data.dims[0] ? 0.0 : 8.0 * m->_anr;
}

// An optional-graphics builder: checks the count and the graphics argument, then body(call)
// gives the node or an error.
template <class F>
Anyval* with_graphics(XfnCallContext* ctx, int32_t count, Anyval** args, int min, int max, F&& body) {
  return build(ctx, [&]() -> Anyval* {
    Call call;
    if (Anyval* e = optional_graphics(ctx, count, args, min, max, call)) return e;
    Anyval* node = body(call.own);
    if (node->type == Err) return node;
    return ChainCommand(ctx->gc, call.chain, node);
  });
}

template <class F>
Anyval* on_list(XfnCallContext* ctx, Anyval* list, F&& body) {
  return build(ctx, [&]() -> Anyval* {
    Anyval* node = body();
    if (node->type == Err) return node;
    return ChainCommand(ctx->gc, graphics::chain_of(list), node);
  });
}

Anyval* vector_builder(XfnCallContext* ctx, int32_t count, Anyval** args, int k, int message,
                       GlEntry entry, const int order[4], bool opaque) {
  return with_graphics(ctx, count, args, 1, 2, [&](Anyval** a) -> Anyval* {
    double v[4];
    if (!vector_elements(a[0], k, v)) return graphics_error(ctx, message, 2);
    if (entry == GlEntry::glColor4f)
      return MakeGLCommand(ctx->gc, entry, {float_word(v[order[0]]), float_word(v[order[1]]), float_word(v[order[2]]),
                                            float_word(opaque ? 1.0 : v[order[3]])});
    return MakeGLCommand(ctx->gc, entry, {float_word(v[order[0]]), float_word(v[order[1]]), float_word(v[order[2]])});
  });
}

constexpr int kOpenGlOrder[4] = {1, 2, 0, 3};  // worksheet (x, y, z) as OpenGL's (y, z, x)
constexpr int kAsStored[4] = {0, 1, 2, 3};

bool client_state(double s) {
  const double r = rounded(s);
  return r == kGlVertexArray || r == kGlNormalArray || r == kGlColorArray || r == kGlEdgeFlagArray;
}

}  // namespace

Anyval* glBegin_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return with_graphics(ctx, count, args, 1, 2,
                       [&](Anyval** a) { return MakeGLCommand(ctx->gc, GlEntry::glBegin, {int_word(raw(a[0]))}); });
}

Anyval* glNewList_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return with_graphics(ctx, count, args, 2, 3, [&](Anyval** a) {
    return MakeGLCommand(ctx->gc, GlEntry::glNewList, {int_word(raw(a[0])), int_word(raw(a[1]))});
  });
}

namespace {
// Three reals in OpenGL order (y, z, x) after optional leading words.
Anyval* three_reals(XfnCallContext* ctx, int32_t count, Anyval** args, GlEntry entry) {
  return with_graphics(ctx, count, args, 3, 4, [&](Anyval** a) -> Anyval* {
    if (Anyval* e = CheckRealArguments(ctx, 2, {a[0], a[1], a[2]})) return e;
    return MakeGLCommand(ctx->gc, entry,
                         {float_word(real_part(a[1])), float_word(real_part(a[2])), float_word(real_part(a[0]))});
  });
}
}  // namespace

Anyval* glNormal3_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return three_reals(ctx, count, args, GlEntry::glNormal3f);
}
Anyval* glTranslate_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return three_reals(ctx, count, args, GlEntry::glTranslatef);
}
Anyval* glScale_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return three_reals(ctx, count, args, GlEntry::glScalef);
}

Anyval* glNormal3v_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return vector_builder(ctx, count, args, 3, 6, GlEntry::glNormal3f, kOpenGlOrder, false);
}
Anyval* glColor3v_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return vector_builder(ctx, count, args, 3, 7, GlEntry::glColor4f, kAsStored, true);
}
Anyval* glColor4v_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return vector_builder(ctx, count, args, 4, 8, GlEntry::glColor4f, kAsStored, false);
}

Anyval* glColor3_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return with_graphics(ctx, count, args, 3, 4, [&](Anyval** a) -> Anyval* {
    if (Anyval* e = CheckRealArguments(ctx, 2, {a[0], a[1], a[2]})) return e;
    return MakeGLCommand(ctx->gc, GlEntry::glColor4f,
                         {float_word(real_part(a[0])), float_word(real_part(a[1])), float_word(real_part(a[2])),
                          float_word(1.0)});
  });
}

Anyval* glColor4_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return with_graphics(ctx, count, args, 4, 5, [&](Anyval** a) -> Anyval* {
    if (Anyval* e = CheckRealArguments(ctx, 2, {a[0], a[1], a[2], a[3]})) return e;
    return MakeGLCommand(ctx->gc, GlEntry::glColor4f,
                         {float_word(real_part(a[0])), float_word(real_part(a[1])), float_word(real_part(a[2])),
                          float_word(real_part(a[3]))});
  });
}

Anyval* glRotate_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return with_graphics(ctx, count, args, 4, 5, [&](Anyval** a) -> Anyval* {
    if (Anyval* e = CheckRealArguments(ctx, 2, {a[0], a[1], a[2], a[3]})) return e;
    return MakeGLCommand(ctx->gc, GlEntry::glRotatef,
                         {float_word(real_part(a[0])), float_word(real_part(a[2])), float_word(real_part(a[3])),
                          float_word(real_part(a[1]))});
  });
}

Anyval* glPushMatrix_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return with_graphics(ctx, count, args, 0, 1,
                       [&](Anyval**) { return MakeGLCommand(ctx->gc, GlEntry::glPushMatrix, {}); });
}

Anyval* glEdgeFlag_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return with_graphics(ctx, count, args, 1, 2, [&](Anyval** a) -> Anyval* {
    if (Anyval* e = CheckRealArguments(ctx, 2, {a[0]})) return e;
    return MakeGLCommand(ctx->gc, GlEntry::glEdgeFlag, {int_word(rounded(real_part(a[0])) != 0 ? 1 : 0)});
  });
}

Anyval* glEnable_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return with_graphics(ctx, count, args, 1, 2,
                       [&](Anyval** a) { return MakeGLCommand(ctx->gc, GlEntry::glEnable, {int_word(raw(a[0]))}); });
}
Anyval* glDisable_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return with_graphics(ctx, count, args, 1, 2,
                       [&](Anyval** a) { return MakeGLCommand(ctx->gc, GlEntry::glDisable, {int_word(raw(a[0]))}); });
}

Anyval* glEnableClientState_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return with_graphics(ctx, count, args, 1, 2, [&](Anyval** a) -> Anyval* {
    if (Anyval* e = CheckRealArguments(ctx, 2, {a[0]})) return e;
    if (!client_state(real_part(a[0]))) return graphics_error(ctx, 10, 2);
    return MakeGLCommand(ctx->gc, GlEntry::glEnableClientState, {int_word(rounded(real_part(a[0])))});
  });
}

namespace {
// 3 rows and at least 2 columns, or exactly one column.
bool pointer_shape(const sMatrix* m) {
  return m != nullptr && ((m->data.dims[0] == 3 && m->data.dims[1] >= 2) || m->data.dims[1] == 1);
}
}  // namespace

Anyval* glVertexPointer_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return with_graphics(ctx, count, args, 1, 2, [&](Anyval** a) -> Anyval* {
    const sMatrix* m = as_matrix(a[0]);
    if (!pointer_shape(m)) return graphics_error(ctx, 11, 2);
    return MakeGLCommand(ctx->gc, GlEntry::glVertexPointer,
                         {int_word(3), int_word(kGlDouble), int_word(stride_of(m)), array_word(m)});
  });
}

Anyval* glNormalPointer_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return with_graphics(ctx, count, args, 1, 2, [&](Anyval** a) -> Anyval* {
    const sMatrix* m = as_matrix(a[0]);
    if (!pointer_shape(m)) return graphics_error(ctx, 12, 2);
    return MakeGLCommand(ctx->gc, GlEntry::glNormalPointer, {int_word(kGlDouble), int_word(stride_of(m)), array_word(m)});
  });
}

Anyval* glColorPointer_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return with_graphics(ctx, count, args, 1, 2, [&](Anyval** a) -> Anyval* {
    const sMatrix* m = as_matrix(a[0]);
    if (m == nullptr || (m->data.dims[0] != 3 && m->data.dims[0] != 4) || m->data.dims[1] < 2)
      return graphics_error(ctx, 13, 2);
    return MakeGLCommand(ctx->gc, GlEntry::glColorPointer,
                         {int_word(m->data.dims[0]), int_word(kGlDouble), int_word(stride_of(m)), array_word(m)});
  });
}

Anyval* glEdgeFlagPointer_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return with_graphics(ctx, count, args, 1, 2, [&](Anyval** a) -> Anyval* {
    const sMatrix* m = as_matrix(a[0]);
    if (m == nullptr || m->data.dims[1] != 1) return graphics_error(ctx, 14, 2);
    return MakeGLCommand(ctx->gc, GlEntry::glEdgeFlagPointer, {int_word(0), array_word(m)});
  });
}

namespace {
Anyval* not_implemented(XfnCallContext* ctx, int32_t count, Anyval** args, int min, int max) {
  Call call;
  if (Anyval* e = optional_graphics(ctx, count, args, min, max, call)) return e;
  return graphics_error(ctx, 21, 0);
}
}  // namespace

Anyval* tsRotate3v_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return not_implemented(ctx, count, args, 2, 3);
}
Anyval* tsTranslate3v_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return not_implemented(ctx, count, args, 1, 2);
}

// ---- Fixed argument lists -----------------------------------------------------------------

Anyval* glEnd_entry(XfnCallContext* ctx, Anyval* list) {
  return on_list(ctx, list, [&] { return MakeGLCommand(ctx->gc, GlEntry::glEnd, {}); });
}
Anyval* glEndList_entry(XfnCallContext* ctx, Anyval* list) {
  return on_list(ctx, list, [&] { return MakeGLCommand(ctx->gc, GlEntry::glEndList, {}); });
}
Anyval* glPopMatrix_entry(XfnCallContext* ctx, Anyval* list) {
  return on_list(ctx, list, [&] { return MakeGLCommand(ctx->gc, GlEntry::glPopMatrix, {}); });
}

Anyval* glVertex3_entry(XfnCallContext* ctx, Anyval* list, Anyval* x, Anyval* y, Anyval* z) {
  return on_list(ctx, list, [&]() -> Anyval* {
    if (Anyval* e = CheckRealArguments(ctx, 2, {x, y, z})) return e;
    return MakeGLCommand(ctx->gc, GlEntry::glVertex3f,
                         {float_word(real_part(y)), float_word(real_part(z)), float_word(real_part(x))});
  });
}

Anyval* glVertex3v_entry(XfnCallContext* ctx, Anyval* list, Anyval* vector) {
  return on_list(ctx, list, [&]() -> Anyval* {
    double v[3];
    if (!vector_elements(vector, 3, v)) return graphics_error(ctx, 5, 2);
    return MakeGLCommand(ctx->gc, GlEntry::glVertex3f, {float_word(v[1]), float_word(v[2]), float_word(v[0])});
  });
}

Anyval* glCallList_entry(XfnCallContext* ctx, Anyval* list, Anyval* name) {
  return on_list(ctx, list, [&]() -> Anyval* {
    if (Anyval* e = CheckRealArguments(ctx, 2, {name})) return e;
    if (!is_integer(real_part(name))) return graphics_error(ctx, 9, 2);
    return MakeGLCommand(ctx->gc, GlEntry::glCallList, {int_word(real_part(name))});
  });
}

Anyval* glArrayElement_entry(XfnCallContext* ctx, Anyval* list, Anyval* index) {
  return on_list(ctx, list, [&]() -> Anyval* {
    if (Anyval* e = CheckRealArguments(ctx, 2, {index})) return e;
    if (!is_integer(real_part(index))) return graphics_error(ctx, 15, 2);
    return MakeGLCommand(ctx->gc, GlEntry::glArrayElement, {int_word(rounded(real_part(index)))});
  });
}

Anyval* glDisableClientState_entry(XfnCallContext* ctx, Anyval* list, Anyval* state) {
  return on_list(ctx, list, [&]() -> Anyval* {
    if (Anyval* e = CheckRealArguments(ctx, 2, {state})) return e;
    if (!client_state(real_part(state))) return graphics_error(ctx, 10, 2);
    return MakeGLCommand(ctx->gc, GlEntry::glDisableClientState, {int_word(rounded(real_part(state)))});
  });
}

Anyval* glDrawArrays_entry(XfnCallContext* ctx, Anyval* list, Anyval* mode, Anyval* first, Anyval* count) {
  return on_list(ctx, list, [&]() -> Anyval* {
    if (Anyval* e = CheckRealArguments(ctx, 2, {mode, first, count})) return e;
    if (!is_integer(real_part(mode))) return graphics_error(ctx, 19, 2);
    if (!is_integer(real_part(first))) return graphics_error(ctx, 20, 3);
    if (!is_integer(real_part(count))) return graphics_error(ctx, 20, 4);
    const double m = rounded(real_part(mode));
    if (m < 0 || m > 9) return graphics_error(ctx, 17, 2);
    return MakeGLCommand(ctx->gc, GlEntry::glDrawArrays,
                         {int_word(m), int_word(real_part(first)), int_word(real_part(count))});
  });
}

Anyval* glDrawElements_entry(XfnCallContext* ctx, Anyval* list, Anyval* mode, Anyval* count, Anyval* indices) {
  return on_list(ctx, list, [&]() -> Anyval* {
    if (Anyval* e = CheckRealArguments(ctx, 2, {mode, count})) return e;
    if (!is_integer(real_part(mode))) return graphics_error(ctx, 19, 2);
    if (!is_integer(real_part(count))) return graphics_error(ctx, 20, 3);
    const double n = rounded(real_part(count));
    const sMatrix* m = indices != nullptr && indices->type == Mat ? reinterpret_cast<const sMatrix*>(indices) : nullptr;
    if (m == nullptr) return graphics_error(ctx, 18, 4);
    if (n > m->data.dims[0]) return graphics_error(ctx, 16, 3);
    const double mo = rounded(real_part(mode));
    if (mo < 0 || mo > 9) return graphics_error(ctx, 17, 2);
    if (m->data.dims[1] >= 2) return graphics_error(ctx, 18, 4);
    if (n < 0) return graphics_error(ctx, 23, 0);
    const auto total = static_cast<int64_t>(n);
    if (total > 0 && m->data.rvp == nullptr) return graphics_error(ctx, 18, 4);
    // Two 32-bit indices a double; indices up to 2^31 - 1 keep every double clear of the
    // pattern of a nested value.
    const int64_t doubles = (total + 1) / 2;
    aMatrix* packed = aMatrix::mk(ctx->gc, static_cast<int>(doubles), 1, nullptr, nullptr);
    uint64_t word = 0;
    for (int64_t k = 0; k < total; ++k) {
      const double x = m->data.rvp[k];
      if (!(x >= 0) || !is_integer(x) || x > 2147483647.0) return graphics_error(ctx, 18, 4);
      const auto index = static_cast<uint64_t>(static_cast<uint32_t>(x));
      if (k % 2 == 0) {
        word = index;
      } else {
        word |= index << 32;
        packed->data.rvp[k / 2] = std::bit_cast<double>(word);
      }
    }
    if (total % 2 == 1) packed->data.rvp[total / 2] = std::bit_cast<double>(word);
    return MakeGLCommand(ctx->gc, GlEntry::glDrawElements,
                         {int_word(mo), int_word(n), int_word(kGlUnsignedInt), array_word(packed)});
  });
}

Anyval* IsGraphicsList_entry(XfnCallContext* ctx, Anyval* x) {
  return value_of(make_number(ctx->gc, graphics::is_graphics_list(x) ? 1.0 : 0.0, 0.0));
}
