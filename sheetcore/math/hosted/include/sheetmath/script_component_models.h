// The scripted component's dialog models and the table through which the window layer hands it
// its dialogs, as the window layer reaches them (a program that includes this links `tsscript`).
#pragma once

#include "tsscript/script_dialogs.h"
#include "tsscript/script_wizard_model.h"
