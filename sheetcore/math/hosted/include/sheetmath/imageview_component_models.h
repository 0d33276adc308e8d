// The image viewer's insertion wizard steps with the viewer module's entry through which the
// window layer shows them, the viewer's command ids and the command states its windows ask it
// for, as the window layer reaches them (header only: nothing to link).
#pragma once

#include "imageviewer/picture_wizard_steps.h"
#include "imageviewer/view_commands.h"
#include "imageviewer/viewer_command_states.h"
