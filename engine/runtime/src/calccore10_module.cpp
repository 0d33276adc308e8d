// The calccore10 module: its classes and the exported entry points.
#include "compiler/compiler.h"
#include "core/core_units_class.h"
#include "platform/com_server.h"
#include "runtime/core_compute_eng.h"

namespace {

const ts::ClassEntry kClasses[] = {
    {CLSID_CoreComputeEng, PROGID_CoreComputeEng, "CoreComputeEng Class",
     ts::create_instance<CCoreComputeEng>, PROGID_CoreComputeEng},
    {CLSID_Compiler, PROGID_Compiler, "Compiler Class", ts::create_instance<Compiler>,
     PROGID_Compiler},
    {CLSID_CoreUnits, PROGID_CoreUnits, "core_units_class Class", ts::create_instance<CoreUnits>,
     PROGID_CoreUnits},
    {CLSID_CoreUnits9, PROGID_CoreUnits9, "core_units_class Class", ts::create_instance<CoreUnits>,
     PROGID_CoreUnits9_Independent},
};

}  // namespace

TS_COM_SERVER(kClasses)
