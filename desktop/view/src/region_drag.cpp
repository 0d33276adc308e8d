#include "desktop/region_drag.h"

#include <QDrag>
#include <QMimeData>
#include <cstring>
#include <vector>

#include "clipboard/clipboard_formats.h"
#include "clipboard/drop_actions.h"
#include "clipboard/equation_drag.h"
#include "clipboard/paste_primitives.h"
#include "desktop/drag_drop_mime.h"
#include "desktop/tessary_view.h"
#include "sheetcore/document.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/region.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"

namespace desk {
namespace {

UndoUnits* region_drag_undo(CTessaryDoc& doc) { return &doc.undo_manager(); }

}  // namespace

std::unique_ptr<QMimeData> begin_region_drag(CTessaryDoc& doc, shpPoint from) {
  docDocument* core = doc.core();
  if (core == nullptr) return nullptr;
  // The region being edited is dragged as the one marked region.
  docRegion* current = core->current_region();
  if (current != nullptr && core->first_marked() == nullptr) {
    current->setSelectState(2);
    core->set_marked_run(current, current);
  }
  std::vector<shpBox> boxes;
  shpBox around;
  if (core->get_marked_regions_boxes(boxes) == 0 || boxes.empty() || core->get_marked_regions_box(around, 0) == 0)
    return nullptr;
  auto source = std::make_shared<ClipDataSource>();
  try {
    source->CacheData(clipboard_formats().regions, marked_regions_to_storage(*core, false));
  } catch (...) {
    return nullptr;
  }
  ObjectDescriptor d;
  std::memcpy(d.class_id, worksheet_class_id(), 16);
  d.width = around.width();
  d.height = around.height();
  d.drag_x = from.x - around.left();
  d.drag_y = from.y - around.top();
  source->CacheGlobalData(clipboard_formats().object_descriptor, make_object_descriptor(d));
  source->CacheGlobalData(drag_marker_format(), {1});
  DragSourceRecord& record = drag_source();
  record.document = core;
  record.boxes.clear();
  record.whole_region = nullptr;
  for (const shpBox& b : boxes) {
    shpBox moved = b;
    moved.translate({-around.left(), -around.top()});
    record.boxes.push_back(moved);
  }
  region_drag_undo(doc)->Open("move regions");
  return std::unique_ptr<QMimeData>(mime_from_clip_source(*source));
}

void end_region_drag(CTessaryDoc& doc, Qt::DropAction effect) {
  docDocument* core = doc.core();
  reset_drag_source();
  if (core == nullptr) return;
  if (effect == Qt::MoveAction && !core->is_handbook() && !doc.moving_forbidden()) {
    std::vector<docRegion*> marked;
    core->get_marked_regions(marked);
    if (!marked.empty()) {
      if (core->current_region() != nullptr) core->set_current_region(nullptr);
      for (docRegion* r : marked) core->remove_region(r);
      core->selection().reset();
      core->document_changed(1);
    }
  }
  region_drag_undo(doc)->Close(effect != Qt::IgnoreAction);
  core->UpdateAllViews(HINT_REDRAW);
}

DragRunner qt_drag_runner(CTessaryView* source) {
  return [source](std::unique_ptr<QMimeData> data, Qt::DropActions allowed) {
    if (source == nullptr) return Qt::IgnoreAction;
    auto* drag = new QDrag(source);
    drag->setMimeData(data.release());
    return drag->exec(allowed, Qt::MoveAction);
  };
}

void run_region_drag(CTessaryDoc& doc, const DragRunner& runner, shpPoint from) {
  if (!runner) return;
  std::unique_ptr<QMimeData> data = begin_region_drag(doc, from);
  if (data == nullptr) return;
  const Qt::DropAction effect = runner(std::move(data), Qt::CopyAction | Qt::MoveAction);
  end_region_drag(doc, effect);
}

bool run_equation_drag(CTessaryDoc& doc, docRegion& region, shpPoint local, const DragRunner& runner) {
  docDocument* core = doc.core();
  eqRegion* eq = region.castToEq();
  if (core == nullptr || eq == nullptr || !runner) return false;
  const EquationDrag drag = begin_equation_drag(*core, *eq, local);
  if (drag.data == nullptr) return false;
  DragSourceRecord& record = drag_source();
  record.document = core;
  record.boxes.clear();
  record.whole_region = drag.whole_region ? eq : nullptr;
  UndoUnits* undo = region_drag_undo(doc);
  undo->Open("move regions");
  hold_equation_for_drag(*eq, drag);
  Qt::DropAction effect = Qt::IgnoreAction;
  try {
    effect = runner(std::unique_ptr<QMimeData>(mime_from_clip_source(*drag.data)), Qt::CopyAction | Qt::MoveAction);
    reset_drag_source();
    if (effect != Qt::IgnoreAction)
      finish_equation_drag(*core, *eq, drag, effect == Qt::MoveAction ? DropEffect::move : DropEffect::copy);
    release_equation_after_drag(*eq, drag);
  } catch (...) {
    reset_drag_source();
    release_equation_after_drag(*eq, drag);
    undo->Close(false);
    throw;
  }
  undo->Close(effect != Qt::IgnoreAction);
  return effect != Qt::IgnoreAction;
}

}  // namespace desk
