#include "sheetmath/paint_region.h"

#include "draw/polyline.h"
#include "painters.h"

const char* PaintRegion::message_text(const char* key) { return paint::translated_message(key); }

bool PaintRegion::print_preview() const { return print_preview_active(); }
