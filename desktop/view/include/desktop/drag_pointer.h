// What the pointer over a worksheet view shows before a press: the shape that says what a
// press there would do (drag the regions, stretch one by a handle, follow a link), and the
// link text under it.
#pragma once

#include <QtCore/qnamespace.h>
#include <string>

#include "sheetcore/geometry.h"

class docDocument;

namespace desk {

struct ViewPointer {
  // False: the view's own pointer (no special one).
  bool special = false;
  Qt::CursorShape shape = Qt::ArrowCursor;
  // The link's text when the pointer is over a link.
  std::string link;
  // Nothing under the pointer: the status line shows its help prompt.
  bool help_prompt = false;
};

// The pointer over a document point; `modifier` is 2 with Shift, else 1 with Ctrl, else 0.
ViewPointer pointer_at(docDocument& doc, shpPoint doc_point, int modifier);

}  // namespace desk
