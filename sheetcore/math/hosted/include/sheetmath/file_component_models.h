// The file components' wizard steps and the data module's entry through which the window layer
// shows them, as the window layer reaches them (header only: nothing to link).
#pragma once

#include "fileio/file_wizard_steps.h"
