// The script component module: its control class and the exported entry points.
#include "controlbase/registration.h"
#include "matlab_ctrl.h"
#include "platform/com_server.h"

namespace {

const ts::ClassEntry kClasses[] = {
    octavelink::kMatlabClass.entry("MATLAB", octavelink::create_matlab_ctrl),
};

}  // namespace

// Both hosts list the component itself.
const ComponentMarker kMarkers[] = {
    {ComponentMarker::control_flags, octavelink::kMatlabClass.prog_id},
    {ComponentMarker::dataflow, octavelink::kMatlabClass.prog_id, "Octave Script"},
    {ComponentMarker::worksheet, octavelink::kMatlabClass.prog_id, "Octave Script"},
};

TS_COMPONENT_MODULE(kClasses, kMarkers)
