// The image viewer's input and output page in the component property sheet: its model radios
// enabled and its three-port boxes shown and enabled as the viewer's page has them for the
// boxes' current values, again after each change.
#pragma once

#include "imageviewer/picture_wizard_steps.h"

class QWidget;

namespace desk {

// Applies the rule to the viewer's pages below `sheet` (found by their "NoInputs" and
// "InputModel" fields) and connects their boxes; other pages are left as they are.
void apply_picture_page_rule(QWidget* sheet, imageviewer::PicturePageEnablingEntry enabling);

}  // namespace desk
