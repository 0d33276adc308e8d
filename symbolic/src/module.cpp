// The symbolic bridge module: its two classes and the exported entry points.
#include "maple_to_anyval.h"
#include "platform/com_server.h"
#include "symbridge/symbolic_classes.h"
#include "zedorevoine.h"

namespace {

const ts::ClassEntry kClasses[] = {
    {CLSID_ZedorEvoine, PROGID_ZedorEvoine, "ZedorEvoine Class",
     ts::create_instance<symbridge::CZedorEvoine>, PROGID_ZedorEvoine, "Apartment"},
    {CLSID_MapleToAnyvalTranslator, PROGID_MapleToAnyvalTranslator,
     "MapleToAnyvalTranslator Class", ts::create_instance<symbridge::CMapleToAnyvalTranslator>,
     PROGID_MapleToAnyvalTranslator, "Apartment"},
};

}  // namespace

TS_COM_SERVER(kClasses)
