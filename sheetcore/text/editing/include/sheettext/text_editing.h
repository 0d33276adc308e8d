// Every change of a text region's characters: the characters and, over the same positions, the
// character and paragraph properties, lines, embedded regions and links change together.
// Each answers 1 on success and 0 when nothing was done.
#pragma once

#include <cstdint>

class TextRegion;
class docRegion;

namespace txt {

// Replaces the selection (or inserts at the caret) by `len` characters (-1: up to the zero
// byte); typing ends here. The caret ends after them.
int insert_string(TextRegion& region, const char* str, int32_t len);
// Replaces a non-empty selection by the string; `select` keeps the new text selected.
int replace_string(TextRegion& region, const char* str, int32_t len, int select);
// The same, then sets the replaced bit 0x100 in `status` (the spell checker's).
int replace_string(TextRegion& region, const char* str, int32_t len, int select, int& status);
// Replaces [from, to) without touching the selection, the layout or the undo record.
int replace_string(TextRegion& region, int32_t from, int32_t to, const char* str, int32_t len);
// Embeds a region as one placeholder character at the selection (`at_selection`) or at pos.
int insert_object(TextRegion& region, docRegion* object, int32_t attached, int at_selection, int32_t pos);
// The document's pending style on an empty region's first paragraph and run.
int ApplyPendingStyle(TextRegion& region);

// The six maps: n characters go in at p with the biases of the character properties, the
// paragraph properties and the other maps; n characters at p go out.
int insert_chars(TextRegion& region, int32_t p, const char* str, int32_t n, int chr_bias, int par_bias,
                 int other_bias);
int delete_chars(TextRegion& region, int32_t p, int32_t n);

// The selection's start and length; the length is -1 when an end is unknown.
int32_t selection_start(TextRegion& region);
int32_t selection_length(TextRegion& region);

}  // namespace txt
