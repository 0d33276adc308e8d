// Dragging the marked regions of a worksheet out of its view, as data any drop target takes:
// the regions in the worksheet's own format with the drag marker and a descriptor of the grab
// point. The drag is one undo step of the source; a move to another worksheet or program
// removes the regions from the source afterwards.
#pragma once

#include <QtCore/qnamespace.h>
#include <memory>

#include "sheetcore/geometry.h"

class CTessaryDoc;
class CTessaryView;
class QMimeData;

namespace desk {

// Records the source document and the dragged boxes and answers the drag's data; null when
// nothing is marked (then nothing is recorded).
std::unique_ptr<QMimeData> begin_region_drag(CTessaryDoc& doc, shpPoint from);
// After the drag: a move removes the marked regions (not in an e-book, nor while moving is
// forbidden); the drag source is forgotten and the undo step kept when the drag did something.
void end_region_drag(CTessaryDoc& doc, Qt::DropAction effect);
// The whole drag through Qt, from the view.
void run_region_drag(CTessaryDoc& doc, CTessaryView* source, shpPoint from);

}  // namespace desk
