#include "sheetcore/framework_document.h"

#include "sheetcore/document.h"

namespace {
// The hints that make the views draw themselves whole: the palette (1), the colours (2).
constexpr int kColoursHint = 2;
constexpr int kPageChangedHint = 12;
}  // namespace

void FrameworkDocument::UpdateAllViews(int hint) {
  if (attached_ == nullptr) recorder_.record_hint(hint);
  switch (hint) {
    case HINT_PALETTE:
    case kColoursHint:
    case HINT_PAGES: want_frame(damage_.add_whole()); break;
    case kPageChangedHint: want_frame(damage_.add_page_change()); break;
    case HINT_INTERRUPTED: want_frame(damage_.add_interruption()); break;
    case HINT_REDRAW: want_frame(damage_.add_redraw()); break;
    default: break;
  }
}
