// The graph link module: the 2-D and 3-D graph components and their wizard, with the markers by
// which containers list them.
#include "controlbase/registration.h"
#include "graph_ctrl.h"
#include "graph_wizard.h"
#include "platform/com_server.h"

namespace {

constexpr const char* kGraphTypeName = "Vexo Graph";

const ts::ClassEntry kGraphClasses[] = {
    graphlink::kLWVexo2DClass.entry("2D Vexo Graph", graphlink::create_graph_2d, false),
    graphlink::kLWVexo3DClass.entry("3D Vexo Graph", graphlink::create_graph_3d, false),
    graphlink::kLWVexoWizardClass.entry("Vexo5.0 Graph", graphlink::create_graph_wizard, false),
};

}  // namespace

// Both hosts offer the graphs through their wizard, under the product's name.
const ComponentMarker kGraphMarkers[] = {
    {ComponentMarker::control_flags, graphlink::kLWVexo2DClass.prog_id},
    {ComponentMarker::control_flags, graphlink::kLWVexo3DClass.prog_id},
    {ComponentMarker::wizard, graphlink::kLWVexoWizardClass.prog_id},
    {ComponentMarker::dataflow, graphlink::kLWVexoWizardClass.prog_id, kGraphTypeName},
    {ComponentMarker::worksheet, graphlink::kLWVexoWizardClass.prog_id, kGraphTypeName},
};

TS_COMPONENT_MODULE(kGraphClasses, kGraphMarkers, SELFREG_E_CLASS)
