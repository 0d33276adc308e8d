// CMathMLToAnyval: MathML text (a Str value) to the engine value it stands for.
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "component_support.h"
#include "mathml/components.h"
#include "mathml/mathml_error.h"
#include "mathml/mathml_reader.h"
#include "mathml/translation_passes.h"
#include "platform/com_object.h"
#include "rules/anylog.h"
#include "values/allocator.h"
#include "values/views.h"

namespace mathml {

class CMathMLToAnyval final : public ts::ComObject<CMathMLToAnyval, ITsxComponent> {
 public:
  HRESULT Initialize(IUnknown*) override { return S_OK; }

  HRESULT Eval(XfnCallContext* ctx, int32_t n, sAnyval** inputs, sAnyval** result) override {
    if (result == nullptr) return E_POINTER;
    *result = nullptr;
    if (ctx == nullptr || ctx->gc == nullptr || inputs == nullptr) return E_POINTER;
    if (n != 2 || inputs[1] == nullptr || inputs[1]->type != Str) return E_FAIL;
    try {
      const int32_t flags = slot_integer(inputs[0]);
      const char* text = reinterpret_cast<const sString*>(inputs[1])->data.val;
      Anyval* tree = read_mathml(ctx->gc, std::string_view(text, std::strlen(text)));
      if (tree == nullptr) return E_FAIL;
      if (tree->type == Err) {
        const sString* message = reinterpret_cast<const sError*>(tree)->description;
        return report_failure(message != nullptr ? message->data.val : "", PROGID_MathMLToAnyval);
      }
      *result = mathml_tree_to_value(ctx->gc, tree, flags);
      return S_OK;
    } catch (const AnyLogLimitError&) {
      // A failure of the rule engine: no error information.
      return E_FAIL;
    } catch (const std::runtime_error& e) {
      if (is_rule_engine_failure(e)) return E_FAIL;
      return report_failure(e.what(), PROGID_MathMLToAnyval);
    } catch (const char*) {
      return E_FAIL;
    } catch (...) {
      return report_failure(current_failure_message(), PROGID_MathMLToAnyval);
    }
  }

 private:
  // The rule engine throws plain runtime errors; the module's own failures are MathMLError.
  static bool is_rule_engine_failure(const std::runtime_error& e) {
    return dynamic_cast<const MathMLError*>(&e) == nullptr;
  }
};

HRESULT create_mathml_to_anyval(IUnknown* outer, REFIID riid, void** object) {
  return ts::create_instance<CMathMLToAnyval>(outer, riid, object);
}

}  // namespace mathml
