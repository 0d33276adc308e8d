// Character and paragraph properties of a text region's text: reading the effective values,
// laying values over the selection, the paragraph format record of rulers and dialogs, and
// document-wide paragraph defaults.
#pragma once

#include <cstdint>

#include "sheetcore/growable_arrays.h"

class TextRegion;
class TextStyle;
class docDocument;

namespace txt {

// The shared tab list that paragraph commands fill and `set_parprop` reads with `use_tabs`.
tArray<int>& shared_tabs();

// Lays the nine values (unset ones change nothing) over the selection; at a caret they wait
// in an empty run for the next typed characters. Records undo step 973.
int set_chrprop(TextRegion& region, const int values[9]);
// Sets the values of every paragraph the selection touches. Records undo step 974.
int set_parprop(TextRegion& region, int left, int right, int spec, int specBy, int just, int use_tabs, int bullet,
                TextStyle* style);
// The style becomes the region's base style.
int set_style(TextRegion& region, TextStyle* style);
// The effective values of [from, to), or of the caret when from = to; mixed values unset.
int get_chrprop(TextRegion& region, int32_t from, int32_t to, int values[9]);
int get_scrp(TextRegion& region, int32_t from, int32_t to, int& scrp);
int get_scrp(TextRegion& region, int& scrp);
// Sets the script value on the selection, or back to normal when it has it already.
int toggle_scrp(TextRegion& region, int value);
// The effective paragraph values of [from, to): left, right, spec, specBy, just, bullet.
int get_parprop(TextRegion& region, int32_t from, int32_t to, int values[6], tArray<int>* tabs, TextStyle** style,
                int bias);

// The paragraph format as rulers and dialogs exchange it (lengths in twips).
struct ParaFormat {
  uint32_t cbSize = 156;
  uint32_t dwMask = 23;
  int32_t dxStartIndent = 0, dxRightIndent = 0, dxOffset = 0;
  int16_t cTabCount = 0;
  int32_t rgxTabs[32] = {};
};
// The format of the first selected paragraph (a shared record, overwritten by the next call).
ParaFormat& GetParaFormatSelection(TextRegion& region);
int SetParaFormat(TextRegion& region, const ParaFormat& format);

// The document's default paragraph values change and every text region is laid out again.
void change_default_text_parprops(docDocument& doc, int left, int right, int spec, int specBy, int just,
                                  int use_tabs);
void TextRewrap(docDocument& doc);
void change_default_text_font(TextRegion& region);

// Pixels of the logical inch of the screen the layout measures for.
int pixels_per_inch();
int32_t to_twips(int32_t value);
int32_t from_twips(int32_t twips);

}  // namespace txt
