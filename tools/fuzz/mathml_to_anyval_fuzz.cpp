// The MathML-to-value component on any text, with the flags 0, 16, 32 and 48 (the first byte
// chooses): Eval answers S_OK with a value or a failure result with no value, never throws.
// The collector and the component are created through their ProgIDs: run with TESSARY_HOME
// set to the build home.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_collector.h"
#include "mathml/components.h"
#include "values/views.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ITsxComponent* const component = [] {
    void* object = nullptr;
    if (FAILED(ts::create_object(mathml::PROGID_MathMLToAnyval, ITsxComponent::iid, &object)))
      fuzz::fail("cannot create the MathML-to-value component");
    return static_cast<ITsxComponent*>(object);
  }();
  if (size == 0) return 0;
  ItsAllocator* gc = fuzz::collector();
  const intptr_t flags = (data[0] & 3) * 16;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  XfnCallContext ctx{gc, nullptr};
  sAnyval* inputs[2] = {reinterpret_cast<sAnyval*>(flags),
                        reinterpret_cast<sAnyval*>(aString::mk(gc, text.c_str()))};
  sAnyval* out = nullptr;
  const HRESULT hr = component->Eval(&ctx, 2, inputs, &out);
  if (SUCCEEDED(hr) && out == nullptr) fuzz::fail("success without a value");
  if (FAILED(hr) && out != nullptr) fuzz::fail("a value with a failure");
  return 0;
}
