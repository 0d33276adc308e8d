// Text commands on a text region: bullets and numbering, select all, the format commands on
// the selection, named styles, caret to the ends of lines or of the text, and the cut of a
// region's selection.
#pragma once

#include <cstdint>
#include <string>

class TextRegion;
class TextStyle;
class docDocument;
class ParPropDefault;
class ChrPropDefault;

namespace txt {

// Mode 0 off, 1 bullets, 2 numbering; the mode the selected paragraphs have already toggles off.
int tsBULLET_MODE_CMD(TextRegion& region, int mode);
// Bullets off when the caret stands at the start of a bulleted paragraph (before Backspace).
int RemovesBulletMode(TextRegion& region);
// The bullet area's width: the bullet's width rounded up to quarter inches.
int32_t bullet_area_width(int32_t bullet_width);
int tsSELECT_ALL_CMD(TextRegion& region);
int tsSELECT_PARAGRAPH(TextRegion& region);
int tsSELECTED_TEXT_PARPROPS_CMD(TextRegion& region, const ParPropDefault& props);
int tsSELECTED_TEXT_CHARPROPS_CMD(TextRegion& region, ChrPropDefault& props);
// The style over the selected paragraphs; direct formatting is cleared when `keep` is 0 and
// `ask` (the yes/no question) answers yes. Null `ask` keeps it.
int tsSET_TEXT_STYLE(TextRegion& region, TextStyle* style, int keep, bool (*ask)() = nullptr);
// The document's current text region takes the style.
int tsSET_TEXT_STYLE(docDocument& doc, TextStyle* style);
// A font description "fontID=%d family=%s points=%d bold=%d italic=%d underline=%d colrid=%d"
// on the selection ("no_change", 2 and 99 keep a value).
int tsAPPLY_FONTINFO_CMD(TextRegion& region, const char* text);
int tsAPPLY_FONTINFO_CMD(docDocument& doc, const char* text);
// The caret to the line's (or, with `whole`, the text's) end or start; `extend` selects.
int tsDOWNREGION_CMD(TextRegion& region, int whole, int extend);
int tsUPREGION_CMD(TextRegion& region, int whole, int extend);
// 1 when the document must delete the whole region, 0 when the region cut its selection.
int DeleteForCut(TextRegion& region);
// The selection leaves the text.
int cut_selected(TextRegion& region);
// Puts [start, end) of the text on the clipboard; the clipboard layer installs it.
using TextCopier = bool (*)(TextRegion& region, int32_t start, int32_t end);
void set_text_copier(TextCopier copier);
// The selection goes to the clipboard (through the copier) and leaves the text.
int cut_to_clipboard(TextRegion& region);
// The width left on the page for text starting at x (the whole width when little is left).
int32_t wrapWidth(int32_t printable_width, int32_t x);

}  // namespace txt
