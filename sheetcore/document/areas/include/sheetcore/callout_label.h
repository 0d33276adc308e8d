// A label with a leader line pointing at the place it talks about.
#pragma once

#include <string>

#include "sheetcore/colors.h"
#include "sheetcore/geometry.h"

class dspGraphicsContext;

// A solid one-unit line in `colour` from `from` to `label`, then the text in that colour with
// its reference point at `label` (the context's text alignment is the caller's).
void draw_callout_label(dspGraphicsContext* gc, const shpPoint& from, const shpPoint& label, const std::string& text,
                        const tsryRGBcolor& colour);
