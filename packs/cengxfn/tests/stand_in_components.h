// Stand-ins for the components the pack creates by class: the symbolic translator (kernel
// answer text to values) and the MathML reader. Both read their input's text in the value
// text form; registered in the process's class table for one test.
#pragma once

#include <string>

#include "platform/class_table.h"
#include "platform/com_object.h"
#include "values/engine_callback.h"
#include "valueops/parse_anyval.h"

namespace cengxfn_test {

// Answers the text of a symbolic expression (or of a string) read as a value; "fail" answers a
// failure status, an unreadable text the error value "CouldNotParse".
class TextReaderComponent : public ts::ComObject<TextReaderComponent, ITsxComponent> {
 public:
  HRESULT Initialize(IUnknown*) override {
    ++initialized;
    return S_OK;
  }
  HRESULT Eval(XfnCallContext* ctx, int32_t n, sAnyval** inputs, sAnyval** result) override {
    ++calls;
    last_had_callback = ctx->callback != nullptr;
    if (n != 1 || inputs[0] == nullptr) return E_INVALIDARG;
    const sAnyval* in = inputs[0];
    const char* text = in->type == SymExpr ? reinterpret_cast<const sSymbolicExpression*>(in)->data.val
                       : in->type == Str   ? reinterpret_cast<const sString*>(in)->data.val
                                           : nullptr;
    if (text == nullptr) return E_INVALIDARG;
    if (std::string(text) == "fail") return E_FAIL;
    Anyval* v = parseAnyval(ctx->gc, text);
    *result = v != nullptr ? v
                           : reinterpret_cast<Anyval*>(aError::mk(ctx->gc, "CouldNotParse", 0, 0,
                                                                  nullptr, nullptr));
    return S_OK;
  }
  static inline int initialized = 0;
  static inline int calls = 0;
  static inline bool last_had_callback = true;
};

inline constexpr CLSID CLSID_StandInTranslator = ts::make_guid("0C3C8E3A-6A1D-4C43-9E5B-0A7E1D3B9F21");
inline constexpr CLSID CLSID_MathMLReader = ts::make_guid("F5E9F535-7825-11D3-98EB-00104B69FF23");

// Registers the stand-in under the class (and ProgID) for the life of the object.
class RegisteredStandIn {
 public:
  RegisteredStandIn(REFCLSID clsid, const char* prog_id) : clsid_(clsid) {
    TextReaderComponent::initialized = 0;
    TextReaderComponent::calls = 0;
    ts::register_class(clsid, prog_id, ts::create_instance<TextReaderComponent>);
  }
  ~RegisteredStandIn() { ts::unregister_class(clsid_); }
  RegisteredStandIn(const RegisteredStandIn&) = delete;
  RegisteredStandIn& operator=(const RegisteredStandIn&) = delete;

 private:
  CLSID clsid_;
};

}  // namespace cengxfn_test
