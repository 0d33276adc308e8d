// The calccore10 module: its classes and the exported entry points.
#include "compiler/compiler.h"
#include "platform/com_server.h"

namespace {

const ts::ClassEntry kClasses[] = {
    {CLSID_Compiler, PROGID_Compiler, "Compiler Class", ts::create_instance<Compiler>,
     PROGID_Compiler},
};

}  // namespace

TS_COM_SERVER(kClasses)
