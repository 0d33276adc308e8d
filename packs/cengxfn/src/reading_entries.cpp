// MathML text through the reader component, symbolic evaluation and the debugging entry.
#include "cengxfn/compile.h"
#include "cengxfn/data_files.h"
#include "component_slot.h"
#include "entries.h"
#include "pack_values.h"

namespace {

cengxfn::ComponentSlot& mathml_reader() {
  // Kept for the process and not released at exit: its module may be gone by then.
  static auto* slot = new cengxfn::ComponentSlot("{F5E9F535-7825-11D3-98EB-00104B69FF23}", false);
  return *slot;
}

}  // namespace

Anyval* ReadMML(XfnCallContext* ctx, Anyval* text) {
  if (ctx->gc == nullptr) return nullptr;
  return cengxfn::guarded(ctx, [&]() -> Anyval* {
    Anyval* result = value_of(aString::mk(ctx->gc, ""));
    ITsxComponent* reader = mathml_reader().get();
    if (reader == nullptr) return result;
    XfnCallContext context{ctx->gc, nullptr};
    sAnyval* inputs[1] = {text};
    sAnyval* out = nullptr;
    reader->Eval(&context, 1, inputs, &out);
    return out != nullptr ? static_cast<Anyval*>(out) : result;
  });
}

void reset_mathml_reader() { mathml_reader().reset(); }

namespace cengxfn {

Anyval* symbolic_eval(XfnCallContext* ctx, Anyval* value) {
  return guarded(ctx, [&] {
    return Evaluate(ctx, value_of(aSymbolicEval::mk(ctx->gc, value, 1)));
  });
}

Anyval* spy(XfnCallContext* ctx, int32_t, Anyval**) { return number(ctx->gc, 0.0); }

}  // namespace cengxfn
