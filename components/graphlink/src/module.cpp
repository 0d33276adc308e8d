// The graph link module: the 2-D and 3-D graph components and their wizard, with the markers by
// which containers list them.
#include "controlbase/registration.h"
#include "graph_ctrl.h"
#include "graph_wizard.h"
#include "platform/com_server.h"

namespace {

constexpr const char* kGraphTypeName = "Vexo Graph";

const ts::ClassEntry kGraphClasses[] = {
    {graphlink::CLSID_LWVexo2D, graphlink::PROGID_LWVexo2D, "2D Vexo Graph",
     graphlink::create_graph_2d, graphlink::PROGID_LWVexo2D, "Apartment", false},
    {graphlink::CLSID_LWVexo3D, graphlink::PROGID_LWVexo3D, "3D Vexo Graph",
     graphlink::create_graph_3d, graphlink::PROGID_LWVexo3D, "Apartment", false},
    {graphlink::CLSID_LWVexoWizard, graphlink::PROGID_LWVexoWizard, "Vexo5.0 Graph",
     graphlink::create_graph_wizard, graphlink::PROGID_LWVexoWizard, "Apartment", false},
};

}  // namespace

// Both hosts offer the graphs through their wizard, under the product's name.
const ComponentMarker kGraphMarkers[] = {
    {ComponentMarker::control_flags, graphlink::PROGID_LWVexo2D},
    {ComponentMarker::control_flags, graphlink::PROGID_LWVexo3D},
    {ComponentMarker::wizard, graphlink::PROGID_LWVexoWizard},
    {ComponentMarker::dataflow, graphlink::PROGID_LWVexoWizard, kGraphTypeName},
    {ComponentMarker::worksheet, graphlink::PROGID_LWVexoWizard, kGraphTypeName},
};

TS_COMPONENT_MODULE(kGraphClasses, kGraphMarkers, SELFREG_E_CLASS)
