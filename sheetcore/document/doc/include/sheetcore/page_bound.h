// The bound of a page division: it holds at most kMaxPages pages whatever the boxes and the page
// model say. A division that reaches the bound may have left pages out, and printing refuses it.
#pragma once

#include <cstddef>

class docDocument;

inline constexpr size_t kMaxPages = 10000;

// Whether the document's last division reached the bound.
bool pages_cut_short(const docDocument& doc);
