// What a worksheet document knows of a view that shows it: where it shows the worksheet from and
// at what zoom, each view its own, and its image, which the document's redraws draw into. The document lists its views in the order they opened
// (docDocument::views); a command that scrolls "the" view scrolls the first.
#pragma once

#include "sheetcore/view_placement.h"

class ViewOfDocument {
 public:
  virtual ViewPlacement shown_at() const = 0;
  // Shows the worksheet from `origin` (document coordinates); drawn at the view's next frame.
  virtual void show_from(shpPoint origin) = 0;
  // Draws what the document holds invalid into the view's own image now (the document's
  // HINT_REDRAW); the window shows it at its next frame.
  virtual void draw_invalid() = 0;

 protected:
  ~ViewOfDocument() = default;
};
