// The file components' wizard steps, file dialog request and question, and the data module's
// entries through which the window layer shows them, as the window layer reaches them (header
// only: nothing to link).
#pragma once

#include "fileio/file_dialog.h"
#include "fileio/file_wizard_steps.h"
