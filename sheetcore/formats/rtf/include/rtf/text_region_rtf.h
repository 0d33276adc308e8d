// A text region's text to and from RTF.
#pragma once

#include <cstdint>
#include <string>

class CharacterStream;
class RTFWriter;
class TextRegion;
class docRegion;

// Inserts the runs of RTF at a position (text, properties, styles, links); the characters
// inserted. Into an empty region (or one whose whole text is being replaced, `as_empty`) the
// paragraphs keep the values and styles read and the last style read becomes the region's;
// into text they take the values of the paragraph they land in.
int insert_rtf(TextRegion& region, int32_t position, CharacterStream& in, bool as_empty = false);
// [start, end) as RTF; without a writer a document of its own with only the colours and fonts
// used (regions' data left out when `no_data`). 0 for a bad range.
int extract_rtf(TextRegion& region, int32_t start, int32_t end, CharacterStream& out,
                RTFWriter* writer = nullptr, bool no_data = false);
// Where the region's link of that number leads ("" without a target), as a HYPERLINK field
// names it.
std::string rtf_link_target(const docRegion& region, int number);
