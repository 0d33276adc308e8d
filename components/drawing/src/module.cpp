// The drawing component module: the component and its wizard, with the markers by which the
// worksheet and the data-flow application list them.
#include "controlbase/registration.h"
#include "drawing/drawing_ctrl.h"
#include "drawing/drawing_pages.h"
#include "drawing/drawing_texts.h"
#include "platform/com_server.h"

namespace {

const ts::ClassEntry kDrawingClasses[] = {
    drawing::kLWImagClass.entry("LWImag Control", drawing::create_drawing_ctrl),
    drawing::kLWImagWizardClass.entry(drawing::TEXT_DISPLAY_NAME, drawing::create_drawing_wizard, false),
};

}  // namespace

// The hosts insert the class a marker lists, so the markers go on the component itself.
const ComponentMarker kDrawingMarkers[] = {
    {ComponentMarker::control_flags, drawing::kLWImagClass.prog_id},
    {ComponentMarker::wizard, drawing::kLWImagWizardClass.prog_id},
    {ComponentMarker::dataflow, drawing::kLWImagClass.prog_id, drawing::TEXT_DISPLAY_NAME},
    {ComponentMarker::worksheet, drawing::kLWImagClass.prog_id, drawing::TEXT_DISPLAY_NAME},
};

TS_COMPONENT_MODULE(kDrawingClasses, kDrawingMarkers)
