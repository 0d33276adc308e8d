// Read-only questions about a text region's characters: words, string search, copies of
// ranges. A word is a maximal run of characters that are not separators (1, tab, LF, CR,
// space); punctuation belongs to it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TextRegion;

namespace txt {

// The word holding `start`, or the nearest before it (the first of the text when none lies
// before); bounds [start, end). 0 when there is no word (the arguments stay).
int get_curr_word(TextRegion& region, int32_t& start, int32_t& end);
int get_frst_word(TextRegion& region, int32_t& start, int32_t& end);
int get_last_word(TextRegion& region, int32_t& start, int32_t& end);
// The word before or after the word [start, end); 0 when none.
int get_prev_word(TextRegion& region, int32_t& start, int32_t& end);
int get_next_word(TextRegion& region, int32_t& start, int32_t& end);
// The spell checker's steps over a flags word: each selects the word it finds.
int get_frst_word(TextRegion& region, int& flags);
int get_next_word(TextRegion& region, int& flags);

// Forward from pos; on success found = match start, pos = match end. Without match_case only
// a-z and A-Z fold; whole_word wants a separator before and a separator or punctuation after.
int find_string(TextRegion& region, int32_t& found, int32_t& pos, const char* str, int32_t len, int match_case,
                int whole_word);
// Backward for a match ending at or before pos; on success pos = match start, end = its end.
int find_string_reverse(TextRegion& region, int32_t& pos, int32_t& end, const char* str, int32_t len,
                        int match_case, int whole_word);

// [from, to) into the buffer (to - from + 1 bytes) with a zero byte; 0 for an empty range or
// one outside the text (nothing written).
int extract_string(TextRegion& region, int32_t from, int32_t to, char* buffer);
int extract_string(TextRegion& region, int32_t from, int32_t to, std::string& text);
// The selection's characters; 0 with a caret.
int extract_string(TextRegion& region, char* buffer);
std::string get_string(TextRegion& region);
std::vector<int32_t> GetLineHeights(TextRegion& region);

// Search text escapes: ^t tab, ^p CR, ^l LF, ^^ caret, ^\ and \\ backslash.
std::string expand_search_text(const char* text);

}  // namespace txt
