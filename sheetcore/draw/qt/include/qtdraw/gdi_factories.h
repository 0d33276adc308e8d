// The binding's drawing objects: solid and stock brushes, the shared stock pens, font and
// palette objects. Selected into a winGraphicsContext; made and deleted by the drawing code.
#pragma once

#include <cstdint>

#include "draw/gdi_objects.h"

// A brush of one colour; null when it cannot be made.
tsBrush* new_solid_brush(const tsryRGBcolor& c);
// There are no palette devices: the dithered brush is the solid one.
tsBrush* new_dib_pattern_brush(const tsryRGBcolor& c);
// The shared hollow brush, black and white stock brushes. Deleting a shared object through its
// destructor leaves it usable.
tsBrush* null_brush();
tsBrush* black_stock_brush();
tsBrush* white_stock_brush();

// The shared pens: black, white and null (width 0) and the blue and red pens.
tsPen* black_stock_pen();
tsPen* white_stock_pen();
tsPen* null_stock_pen();
tsPen* blue_static_pen();
tsPen* red_static_pen();

// Whether a brush draws nothing.
bool is_hollow_brush(const tsBrush* brush);

// A palette object of `count` entries from red, green, blue triples (null rgb: black entries).
tsPalette* create_ts_palette(int count, const unsigned char* rgb);
