// Symbolic expressions (the kernel's answer texts) translated into value trees by the
// symbolic translator component, also inside matrices.
#include "cengxfn/symbolic.h"
#include "component_slot.h"
#include "pack_values.h"
#include "value_utilities.h"
#include "values/constants.h"
#include "values/embedded.h"
#include "values/message_keys.h"
#include "valueops/plane_store.h"


namespace {

cengxfn::ComponentSlot& translator() {
  // Kept for the process and not released at exit: its module may be gone by then.
  static auto* slot = new cengxfn::ComponentSlot("Orvantis.MapleToAnyvalTranslator11", true);
  return *slot;
}

// Matrices nested deeper than this (a matrix that holds itself) end the translation.
constexpr int MAX_NESTING = 1000;

Anyval* translate_symbolic_value(ItsAllocator* gc, Anyval* v, int depth);

Anyval* translate_expression(ItsAllocator* gc, Anyval* v) {
  ITsxComponent* component = translator().get();
  if (component == nullptr) throw keys::NO_TRANSLATOR;
  if (gc == nullptr) throw keys::TRANSLATOR_FAILED;
  XfnCallContext context{gc, nullptr};
  sAnyval* inputs[1] = {v};
  sAnyval* out = nullptr;
  if (FAILED(component->Eval(&context, 1, inputs, &out))) throw keys::TRANSLATOR_FAILED;
  return static_cast<Anyval*>(out);
}

// Element (i, j) as a value of its own.
Anyval* element(ItsAllocator* gc, const sMatrix* m, int i, int j) {
  const int64_t k = i + static_cast<int64_t>(m->_anr) * j;
  const double re = m->data.rvp != nullptr ? m->data.rvp[k] : 0.0;
  if (sAnyval* e = embedded_value(re)) return static_cast<Anyval*>(e);
  return cengxfn::number(gc, plain_number(re), m->data.ivp != nullptr ? m->data.ivp[k] : 0.0);
}

void store(ItsAllocator* gc, aMatrix* m, int i, int j, Anyval* v) {
  const int64_t k = i + static_cast<int64_t>(m->_anr) * j;
  if (is_kind(v, Num)) {
    m->data.rvp[k] = cengxfn::real_part(v);
    plane_store_lazy(gc, m->data.ivp, j, i, m->_anr, m->data.allocSize, cengxfn::imag_part(v));
    return;
  }
  m->data.rvp[k] = make_embedded(v);
  m->_flags |= MATRIX_HAS_EMBEDDED;
  if (is_kind(v, Mat)) {
    ++as<sMatrix>(v)->_copy_on_write_info;
    as<sMatrix>(v)->_flags |= MATRIX_SHARED;
  }
}

Anyval* translate_matrix(ItsAllocator* gc, const sMatrix* m, int depth) {
  if (depth > MAX_NESTING) throw sError_StackOverflow;
  const int rows = m->data.dims[0];
  const int cols = m->data.dims[1];
  aMatrix* out = aMatrix::mk(gc, rows, cols, nullptr, nullptr);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j)
      store(gc, out, i, j, translate_symbolic_value(gc, element(gc, m, i, j), depth + 1));
  cengxfn::normalise_matrix(gc, out);
  return value_of(out);
}

// depth < 0: no translation inside matrices.
Anyval* translate_symbolic_value(ItsAllocator* gc, Anyval* v, int depth) {
  if (is_kind(v, SymExpr)) return translate_expression(gc, v);
  if (depth >= 0 && is_kind(v, Mat)) return translate_matrix(gc, as<sMatrix>(v), depth);
  return v;
}

}  // namespace

Anyval* TranslateSymbolicExpression(XfnCallContext* ctx, Anyval* value) {
  return cengxfn::guarded(ctx, [&] { return translate_symbolic_value(ctx->gc, value, -1); });
}

Anyval* TranslateSymbolicExpressionRec(XfnCallContext* ctx, Anyval* value) {
  return cengxfn::guarded(ctx, [&] { return translate_symbolic_value(ctx->gc, value, 0); });
}

void reset_symbolic_translator() { translator().reset(); }
