// CAnyvalToMathML: one value to presentation or content MathML text, as a Str value.
#include <string>

#include "component_support.h"
#include "core/core_units.h"
#include "mathml/block_alloc.h"
#include "mathml/components.h"
#include "mathml/content_writer.h"
#include "mathml/mathml_error.h"
#include "mathml/presentation_writer.h"
#include "platform/class_table.h"
#include "platform/com_object.h"
#include "values/allocator.h"
#include "values/views.h"

namespace mathml {

class CAnyvalToMathML final : public ts::ComObject<CAnyvalToMathML, ITsxComponent> {
 public:
  // site: null, or a string value (Str) holding the namespace prefix.
  HRESULT Initialize(IUnknown* site) override {
    const auto* prefix = reinterpret_cast<const sAnyval*>(site);
    if (prefix != nullptr && prefix->type == Str)
      prefix_ = reinterpret_cast<const sString*>(prefix)->data.val;
    return S_OK;
  }

  HRESULT Eval(XfnCallContext* ctx, int32_t n, sAnyval** inputs, sAnyval** result) override {
    if (result == nullptr) return E_POINTER;
    *result = nullptr;
    if (n != 2 && n != 3) return E_FAIL;
    if (ctx == nullptr || ctx->gc == nullptr || inputs == nullptr) return E_POINTER;
    block_alloc arena;
    current_allocator_scope scope(&arena);
    try {
      ts::ComPtr<ICoreUnits> units;
      if (n == 3) {
        void* object = nullptr;
        if (FAILED(ts::create_object(PROGID_CoreUnits, ICoreUnits::iid, &object)) || !object)
          throw MathMLError("could not instantiate core_units_class");
        units.Attach(static_cast<ICoreUnits*>(object));
      }
      const int32_t flags = slot_integer(inputs[0]);
      Anyval* value = static_cast<Anyval*>(inputs[1]);
      if (value == nullptr) throw MathMLError("unrecognized anyval type");
      std::string text;
      if (flags & PRESENTATION_FLAG) {
        if (n != 3) throw MathMLError("unit system needed");
        PresentationOptions options;
        options.escape = (flags & ESCAPE_FLAG) != 0;
        options.units = units.Get();
        options.unit_system = slot_integer(inputs[2]);
        options.prefix = prefix_;
        text = write_presentation_mathml(ctx->gc, value, options);
      } else {
        text = write_content_mathml(ctx->gc, value, flags);
      }
      aString* s = aString::mk(ctx->gc, text.c_str());
      if (s == nullptr) throw MathMLError("bad allocation");
      *result = reinterpret_cast<sAnyval*>(s);
      return S_OK;
    } catch (...) {
      *result = nullptr;
      return report_failure(current_failure_message(), PROGID_AnyvalToMathML);
    }
  }

 private:
  std::string prefix_;
};

HRESULT create_anyval_to_mathml(IUnknown* outer, REFIID riid, void** object) {
  return ts::create_instance<CAnyvalToMathML>(outer, riid, object);
}

}  // namespace mathml
