// Measuring one piece of text in the font of its character values.
#pragma once

#include <vector>

#include "sheetcore/gui_service.h"

#include "sheettext/text_layout.h"

namespace textlayout {

struct Extent {
  int width = 0, height = 0, ascent = 0;
};

// The piece's width (tabs to the paragraph's stops, counted from `origin`), height and
// ascent; an empty piece has the font's height and ascent.
Extent measure_text(TextRegion& region, dspIC* ic, const CharValues& values, const char* text, int count, int origin,
                    const std::vector<int>& tabs);

// The service's font request for the values (script for values 1 and 2).
GUIService::FontRequest font_request(const CharValues& values);

}  // namespace textlayout
