// Older worksheets kept an embedded object inside an equation: the legacy reader replaces such
// an equation by an embedded-object region holding the object's bytes, or, when the object
// cannot be loaded, by a picture region of the equation's picture.
#pragma once

#include <cstdint>
#include <memory>

class docDocument;
class docRegion;
class ts_dibitmap;

// Replaces `old` in the document (which frees it) by the new region, which takes its place (the object region
// takes the old top-left corner and its own size, 100 by 100 without a cached one; the picture
// region the old box). Answers the new region (owned by the document), or null when neither
// could be made (the old region then stays).
docRegion* convert_embedded_object_equation(docDocument& doc, docRegion* old, const uint8_t* bytes,
                                            uint32_t count, std::unique_ptr<ts_dibitmap> picture);
