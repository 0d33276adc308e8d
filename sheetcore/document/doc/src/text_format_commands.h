// Formatting commands on a text region's selection: paragraph values, bullets, the paragraph
// style and character values. Unset values (-1, or 0 for family, size and colour) leave the
// text's own.
#pragma once

class TextRegion;
class TextStyle;
class ParPropData;

// Applies the set paragraph values to every paragraph meeting the selection.
int tsSELECTED_TEXT_PARPROPS_CMD(TextRegion& region, const ParPropData& props);
// The selected paragraphs take the bullet mode, or lose it when all of them have it already.
int tsBULLET_MODE_CMD(TextRegion& region, int mode);
// The selected paragraphs take the style.
int tsSET_TEXT_STYLE(TextRegion& region, TextStyle* style);
// The nine character values (family, size, colour, bold, italic, underline, strike, position,
// upright) applied to the selected characters.
int tsAPPLY_FONTINFO_CMD(TextRegion& region, const int values[9]);
