// What the import does to a text region beyond its own operations: the page mode, the wrap
// width, and character and paragraph properties over the text inserted since a position.
#pragma once

#include <cstdint>

class TextRegion;
class TxtChrPropDefault;
class ParPropDefault;

void set_text_page_mode(TextRegion* region, bool page_width, bool push_down);
// At least 32.
void set_text_wrap_width(TextRegion* region, int width);
// Appends text at the end with the character properties (null: the text's own there).
void append_text(TextRegion* region, const char* text, const TxtChrPropDefault* props);
// The paragraph properties for the paragraph at the end of the text.
void set_end_paragraph(TextRegion* region, const ParPropDefault& props);
