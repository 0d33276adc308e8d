// The octree module: its classes and the exported entry points.
#include "color_table.h"
#include "octree_object.h"
#include "platform/com_server.h"

namespace {

const ts::ClassEntry kClasses[] = {
    {CLSID_OCTree, "Orvantis.OCTree.1", "Orvantis OCTree Builder", octree::create_octree,
     "Orvantis.OCTree", "Both", true},
    {CLSID_ColorTable, "Orvantis.OCTREE.ColorTable.1", "Orvantis ColorTable Class",
     octree::create_color_table, "Orvantis.OCTREE.ColorTable", "Both", true},
};

}  // namespace

TS_COM_SERVER(kClasses)
