// The statistics link module: the script component and its wizard, the graph component, and
// the exported entry points.
#include "controlbase/registration.h"
#include "platform/com_server.h"
#include "graph_ctrl.h"
#include "script_ctrl.h"
#include "statistics_pages.h"

namespace {

const ts::ClassEntry kStatisticsClasses[] = {
    {statslink::CLSID_QmintScript, statslink::PROGID_QmintScript, "Q-MINT Script",
     statslink::create_qmint_script, statslink::PROGID_QmintScript, "Apartment", true},
    {statslink::CLSID_QmintScriptWizard, statslink::PROGID_QmintScriptWizard, "Q-MINT Script",
     statslink::create_qmint_script_wizard, statslink::PROGID_QmintScriptWizard, "Apartment",
     false},
    {statslink::CLSID_QmintGraph, statslink::PROGID_QmintGraph, "Q-MINT Graph",
     statslink::create_qmint_graph, statslink::PROGID_QmintGraph, "Apartment", true},
};

}  // namespace

// The script component is offered only through its wizard, under the product's name.
const ComponentMarker kStatisticsMarkers[] = {
    {ComponentMarker::control_flags, statslink::PROGID_QmintScript},
    {ComponentMarker::control_flags, statslink::PROGID_QmintGraph},
    {ComponentMarker::wizard, statslink::PROGID_QmintScriptWizard},
    {ComponentMarker::dataflow, statslink::PROGID_QmintScriptWizard, "Q-MINT Script"},
    {ComponentMarker::worksheet, statslink::PROGID_QmintScriptWizard, "Q-MINT Script"},
};

TS_COMPONENT_MODULE(kStatisticsClasses, kStatisticsMarkers)
