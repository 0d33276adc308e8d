// ITranslatorImp: MathML text and the S-expression text of engine values, both ways, through
// the module's two components.
#include <sstream>
#include <string>

#include "component_support.h"
#include "mathml/components.h"
#include "mathml/value_text.h"
#include "platform/class_table.h"
#include "platform/com.h"
#include "platform/com_object.h"
#include "rules/text_utils.h"
#include "values/allocator.h"
#include "values/views.h"

namespace mathml {

class ITranslatorImp final
    : public ts::ComObject<ITranslatorImp, ts::DispatchImpl<ITranslatorImp, ITranslator>> {
 public:
  static const ts::DispatchTable<ITranslatorImp>& dispatch_table();

  HRESULT Initialize(int32_t) override {
    (void)CoInitialize(nullptr);
    void* collector = nullptr;
    if (FAILED(ts::create_object(PROGID_Collector, IUnknown::iid, &collector)) || !collector)
      return report_failure("could not load garbage collector", PROGID_ITranslatorImp);
    ts::ComPtr<IUnknown> held;
    held.Attach(static_cast<IUnknown*>(collector));
    void* allocator = nullptr;
    if (FAILED(held->QueryInterface(ItsAllocator::iid, &allocator)) || !allocator)
      return report_failure("could not load garbage collector", PROGID_ITranslatorImp);
    allocator_.Attach(static_cast<ItsAllocator*>(allocator));
    if (!create(PROGID_MathMLToAnyval, parser_))
      return report_failure("could not load MathML parser", PROGID_ITranslatorImp);
    if (!create(PROGID_AnyvalToMathML, emitter_))
      return report_failure("could not load MathML emitter", PROGID_ITranslatorImp);
    return S_OK;
  }

  HRESULT TranslateTo(BSTR source, BSTR* targ) override {
    if (targ == nullptr) return E_POINTER;
    *targ = nullptr;
    if (!emitter_ || !allocator_) return report_failure("not initialized", PROGID_ITranslatorImp);
    try {
      Anyval* value = read_value_text(allocator_.Get(), com_string_to_string(source, false));
      XfnCallContext ctx{allocator_.Get(), nullptr};
      sAnyval* inputs[2] = {reinterpret_cast<sAnyval*>(intptr_t{2}), value};
      sAnyval* out = nullptr;
      if (HRESULT hr = emitter_->Eval(&ctx, 2, inputs, &out); FAILED(hr)) return hr;
      if (out == nullptr || out->type != Str)
        return report_failure("MathML emission failure", PROGID_ITranslatorImp);
      *targ = string_to_com_string(reinterpret_cast<const sString*>(out)->data.val);
      return S_OK;
    } catch (...) {
      return report_failure(current_failure_message(), PROGID_ITranslatorImp);
    }
  }

  HRESULT TranslateFrom(BSTR targ, BSTR* source) override {
    if (source == nullptr) return E_POINTER;
    *source = nullptr;
    if (!parser_ || !allocator_) return report_failure("not initialized", PROGID_ITranslatorImp);
    try {
      const std::string text = com_string_to_string(targ, false);
      aString* mathml = aString::mk(allocator_.Get(), text.c_str());
      XfnCallContext ctx{allocator_.Get(), nullptr};
      sAnyval* inputs[2] = {nullptr, reinterpret_cast<sAnyval*>(mathml)};
      sAnyval* out = nullptr;
      if (HRESULT hr = parser_->Eval(&ctx, 2, inputs, &out); FAILED(hr)) return hr;
      std::ostringstream printed;
      if (out != nullptr) static_cast<Anyval*>(out)->printf(printed, 0);
      *source = string_to_com_string(printed.str());
      return S_OK;
    } catch (...) {
      return report_failure(current_failure_message(), PROGID_ITranslatorImp);
    }
  }

 private:
  // TranslateTo or TranslateFrom through IDispatch: one text in, one text out.
  static HRESULT translate(ITranslatorImp& self, ts::DispatchCall& call, bool to) {
    ts::Variant text;
    if (HRESULT hr = call.arg_as(0, VT_BSTR, text); FAILED(hr)) return hr;
    BSTR out = nullptr;
    const HRESULT hr = to ? self.TranslateTo(text.bstrVal, &out) : self.TranslateFrom(text.bstrVal, &out);
    if (FAILED(hr)) return hr;
    ts::Variant result;
    result.vt = VT_BSTR;
    result.bstrVal = out;
    call.set_result(std::move(result));
    return S_OK;
  }

  static bool create(const char* prog_id, ts::ComPtr<ITsxComponent>& slot) {
    void* object = nullptr;
    if (FAILED(ts::create_object(prog_id, ITsxComponent::iid, &object)) || !object) return false;
    slot.Attach(static_cast<ITsxComponent*>(object));
    return true;
  }

  ts::ComPtr<ItsAllocator> allocator_;
  ts::ComPtr<ITsxComponent> parser_;
  ts::ComPtr<ITsxComponent> emitter_;
};

const ts::DispatchTable<ITranslatorImp>& ITranslatorImp::dispatch_table() {
  static const ts::DispatchTable<ITranslatorImp> table{
      {"Initialize", 1, DISPATCH_METHOD, 1, 1,
       [](ITranslatorImp& self, ts::DispatchCall& call) {
         ts::Variant init;
         if (HRESULT hr = call.arg_as(0, VT_I4, init); FAILED(hr)) return hr;
         return self.Initialize(init.lVal);
       }},
      {"TranslateTo", 2, DISPATCH_METHOD, 1, 1,
       [](ITranslatorImp& self, ts::DispatchCall& call) { return translate(self, call, true); }},
      {"TranslateFrom", 3, DISPATCH_METHOD, 1, 1,
       [](ITranslatorImp& self, ts::DispatchCall& call) { return translate(self, call, false); }},
  };
  return table;
}

HRESULT create_translator(IUnknown* outer, REFIID riid, void** object) {
  return ts::create_instance<ITranslatorImp>(outer, riid, object);
}

}  // namespace mathml
