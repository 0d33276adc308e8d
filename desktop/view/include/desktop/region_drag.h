// Dragging the marked regions of a worksheet, or the selected part of an equation, out of its
// view, as data any drop target takes: the regions in the worksheet's own format with the drag
// marker and a descriptor of the grab point. The drag is one undo step of the source; a move to another worksheet or program
// removes the regions from the source afterwards.
#pragma once

#include <QtCore/qnamespace.h>
#include <functional>
#include <memory>

#include "sheetcore/geometry.h"

class CTessaryDoc;
class CTessaryView;
class docRegion;
class QMimeData;

namespace desk {

// Runs one drag of `data` (taken over) and answers the effect of its drop: the system's drag
// from the view by default; tests hand the data to a drop target themselves.
using DragRunner = std::function<Qt::DropAction(std::unique_ptr<QMimeData> data, Qt::DropActions allowed)>;
DragRunner qt_drag_runner(CTessaryView* source);

// Records the source document and the dragged boxes and answers the drag's data; null when
// nothing is marked (then nothing is recorded).
std::unique_ptr<QMimeData> begin_region_drag(CTessaryDoc& doc, shpPoint from);
// After the drag: a move removes the marked regions (not in an e-book, nor while moving is
// forbidden); the drag source is forgotten and the undo step kept when the drag did something.
void end_region_drag(CTessaryDoc& doc, Qt::DropAction effect);
// The whole drag through the runner.
void run_region_drag(CTessaryDoc& doc, const DragRunner& runner, shpPoint from);

// Drags the selected part of the equation `region` pressed at `local` (its coordinates): one
// undo step of the source; a move replaces the part by a placeholder after the drop (an
// equation left empty goes), a copy (Ctrl at the drop) keeps it. True when a drag took place.
bool run_equation_drag(CTessaryDoc& doc, docRegion& region, shpPoint local, const DragRunner& runner);

}  // namespace desk
