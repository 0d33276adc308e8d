// The statistics link module: the script component and its wizard, the graph component, and
// the exported entry points.
#include "controlbase/registration.h"
#include "platform/com_server.h"
#include "graph_ctrl.h"
#include "script_ctrl.h"
#include "statistics_pages.h"

namespace {

const ts::ClassEntry kStatisticsClasses[] = {
    statslink::kQmintScriptClass.entry("Q-MINT Script", statslink::create_qmint_script),
    statslink::kQmintScriptWizardClass.entry("Q-MINT Script", statslink::create_qmint_script_wizard, false),
    statslink::kQmintGraphClass.entry("Q-MINT Graph", statslink::create_qmint_graph),
};

}  // namespace

// The script component is offered only through its wizard, under the product's name.
const ComponentMarker kStatisticsMarkers[] = {
    {ComponentMarker::control_flags, statslink::kQmintScriptClass.prog_id},
    {ComponentMarker::control_flags, statslink::kQmintGraphClass.prog_id},
    {ComponentMarker::wizard, statslink::kQmintScriptWizardClass.prog_id},
    {ComponentMarker::dataflow, statslink::kQmintScriptWizardClass.prog_id, "Q-MINT Script"},
    {ComponentMarker::worksheet, statslink::kQmintScriptWizardClass.prog_id, "Q-MINT Script"},
};

TS_COMPONENT_MODULE(kStatisticsClasses, kStatisticsMarkers)
