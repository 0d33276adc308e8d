// The drawing wizard's steps, the drawing module's entry through which the window layer shows
// them, and the texts its windows show (header only: nothing to link).
#pragma once

#include "drawing/drawing_texts.h"
#include "drawing/drawing_wizard_steps.h"
