// The MathML module: its classes and the exported entry points.
#include "mathml/components.h"
#include "platform/com_server.h"

namespace mathml {

HRESULT create_anyval_to_mathml(IUnknown* outer, REFIID riid, void** object);
HRESULT create_mathml_to_anyval(IUnknown* outer, REFIID riid, void** object);
HRESULT create_translator(IUnknown* outer, REFIID riid, void** object);

namespace {

const ts::ClassEntry kClasses[] = {
    {CLSID_AnyvalToMathML, PROGID_AnyvalToMathML, "AnyvalToMathML Class", create_anyval_to_mathml,
     PROGID_AnyvalToMathML, "Both"},
    {CLSID_MathMLToAnyval, PROGID_MathMLToAnyval, "MathMLToAnyval Class", create_mathml_to_anyval,
     PROGID_MathMLToAnyval, "Both"},
    {CLSID_ITranslatorImp, PROGID_ITranslatorImp, "ITranslator Implementation", create_translator,
     PROGID_ITranslatorImp, "Both", true},
};

}  // namespace
}  // namespace mathml

TS_COM_SERVER(mathml::kClasses)
