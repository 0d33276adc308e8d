// Where pasted data goes in a text region: the start of its selection, else its end.
#pragma once

#include <cstdint>

#include "sheetcore/text_region.h"

inline int32_t text_insertion_point(TextRegion& text) {
  const auto selection = text.GetCurrentSelection();
  const auto* range = dynamic_cast<const txtSelection*>(selection.get());
  const int32_t size = text.get_size();
  // No caret (a region not being edited) inserts at the end.
  if (range == nullptr || range->start() > static_cast<size_t>(size)) return size;
  return static_cast<int32_t>(range->start());
}
