// The calccore module: its classes and the exported entry points.
#include "legacy/binder.h"
#include "legacy/compiler.h"
#include "legacy/core_compute_eng.h"
#include "legacy/op_codes.h"
#include "platform/com_server.h"

namespace {

const ts::ClassEntry kClasses[] = {
    {legacy::CLSID_CoreComputeEng, legacy::PROGID_CoreComputeEng, "CoreComputeEng Class",
     ts::create_instance<legacy::CCoreComputeEng>, legacy::PROGID_CoreComputeEng},
    {legacy::CLSID_Compiler, legacy::PROGID_Compiler, "Compiler Class",
     ts::create_instance<legacy::Compiler>, legacy::PROGID_Compiler_Independent},
    {legacy::CLSID_Binder, legacy::PROGID_Binder, "Binder Class", ts::create_instance<legacy::Binder>,
     legacy::PROGID_Binder},
};

}  // namespace

TS_COM_SERVER(kClasses)

// The name of an op code of the legacy core form, by its handler (null for none).
TS_COM_EXPORT const char* OpCodeName(const sOpCode* code) { return legacy::op_code_name(code); }
