// Regions embedded in a text region: each stands in the text as the placeholder character 1
// and is also a region of the document, placed with its left at the placeholder and its
// baseline on the placeholder's line.
#pragma once

#include <cstdint>

#include "sheetcore/geometry.h"

class TextRegion;
class docRegion;
class dspIC;

namespace textlayout {

// Where an embedded region belongs in the document; false when it is not embedded here.
bool get_embedded_region_box(TextRegion& host, docRegion* embedded, shpBox& out);
// Forgets the last position answered (after any relayout).
void forget_embedded_positions();
// The host joined its document: its embedded regions join it at their places.
void handle_insertion(TextRegion& host);
// The host leaves its document: its embedded regions leave it too.
void handle_removal(TextRegion& host);
// An embedded region reports a new box; a new size rewraps the host (widening its wrap width
// to the region's width). Ignored while the host draws or another resize runs.
void embedded_region_resize(TextRegion& host, docRegion* embedded, const shpBox& box);
// The embedded equation region under p (host coordinates), or null.
docRegion* point_in_embedee(TextRegion& host, const shpPoint& p);
// Embeds a region at a position of a host that has a document: it joins the document and
// is sent to the engine. 0 without a document.
int insert_equation(TextRegion& host, dspIC* ic, docRegion* embedded, int32_t position);

}  // namespace textlayout
