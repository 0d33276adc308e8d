// Small steps the editing operations share.
#pragma once

#include "sheetcore/document.h"
#include "sheetcore/text_region.h"

namespace txt {

// Reports the document changed.
inline void set_modified(TextRegion& region) {
  if (docDocument* doc = region.document()) doc->document_changed(1);
}

// A protected region of a protected worksheet takes no edits.
inline bool protected_region(TextRegion& region) {
  docDocument* doc = region.document();
  return doc != nullptr && doc->get_protected() >= 2 && region.is_protected();
}

// Whether a character separates words: the placeholder 1, tab, LF, CR and space.
inline bool is_separator(int c) { return c == 1 || c == 9 || c == 10 || c == 13 || c == 32; }

}  // namespace txt
