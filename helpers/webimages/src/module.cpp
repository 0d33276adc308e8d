// The web image writer module: its class and the exported entry points.
#include "platform/com_server.h"
#include "write_bitmap.h"

namespace {

const ts::ClassEntry kClasses[] = {
    {CLSID_CWriteBitmap, "Orvantis.WriteBitmap.1", "CWriteBitmap Class",
     webimages::create_write_bitmap, "Orvantis.WriteBitmap", "Apartment", true},
};

}  // namespace

TS_COM_SERVER(kClasses)
