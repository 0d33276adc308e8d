// The process-wide kernel keyword set and the kernel text of keyword items.
#pragma once

#include <string>
#include <vector>

#include "trans_result.h"
#include "values/allocator.h"
#include "values/views.h"

namespace symbridge {

class CAnyvalToStr;

// Fills the set once from the kernel's answer to get_keyword_set(); false when the kernel
// cannot run or its answer is no list (a later call tries again).
bool load_keyword_set(ItsAllocator* gc);
bool is_keyword_text(const char* text);

// Fills the set with the given names and marks it filled.
void fill_keyword_set(const std::vector<std::string>& names);
// Empties the set and clears the filled mark (tests).
void reset_keyword_set();

// The kernel text of flattened keyword items beginning with a keyword: keywords bare,
// separated by ",", each run of other items after a keyword in one pair of brackets:
// series,[x=(0),(3)].
TransResult translate_keyword_items(CAnyvalToStr& writer, const Cons* chain);

}  // namespace symbridge
