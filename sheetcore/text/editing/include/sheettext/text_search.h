// A text region's side of the worksheet's Find and Replace: search positions, the next or
// previous match of a search text (with the escapes ^t ^p ^l ^^ ^\), checking and replacing a
// match, and showing a position as the selection.
#pragma once

#include <memory>

class Selection;
class TextRegion;

namespace txt {

// A position of kind 0 (text start), 1 (the selection) or 2 (after the last word).
std::unique_ptr<Selection> start_search(TextRegion& region, int kind);
std::unique_ptr<Selection> GetCurrentSelection(TextRegion& region);
void SetCurrentSelection(TextRegion& region, const Selection& position);
// The next (forward) or previous match after `from`, or null.
std::unique_ptr<Selection> search(TextRegion& region, const Selection& from, const char* text, int forward,
                                  int match_case, int whole_word, int search_text);
int can_replace(TextRegion& region, const Selection& position, const char* text, int match_case, int whole_word);
// Replaces the position's characters (one undo step); the answer is the position after them.
std::unique_ptr<Selection> replace(TextRegion& region, const Selection& position, const char* text, int make_current);

}  // namespace txt
