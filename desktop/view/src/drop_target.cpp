#include "desktop/drop_target.h"

#include <QMimeData>
#include <QString>

#include "desktop/drag_drop_mime.h"
#include "desktop/hyperlink_actions.h"
#include "desktop/tessary_view.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/tessary_doc.h"

namespace desk {
namespace {

void open_dropped_worksheet(const std::string& path, bool, void* context) {
  auto* view = static_cast<CTessaryView*>(context);
  Q_EMIT view->hyperlinks().openWorksheetRequested(QString::fromStdString(path));
}

bool ctrl_held(Qt::KeyboardModifiers keys) { return (keys & Qt::ControlModifier) != 0; }

}  // namespace

Qt::DropAction qt_drop_action(DropEffect effect) {
  switch (effect) {
    case DropEffect::copy: return Qt::CopyAction;
    case DropEffect::move: return Qt::MoveAction;
    default: return Qt::IgnoreAction;
  }
}

int ViewDropTarget::choose(QPoint at, bool ctrl, DropPlace& place) {
  docDocument& doc = *view_.document()->core();
  const ClipDataObject data(data_);
  const shpPoint point = view_.core_view().window_to_doc({at.x(), at.y()});
  place = drop_place_at(doc, data, point, drag_offset_, ctrl);
  last_action_ = choose_drop_action(doc, place, paste_formats_of(data, doc), ctrl);
  return last_action_;
}

Qt::DropAction ViewDropTarget::enter(const QMimeData& mime, QPoint at, Qt::KeyboardModifiers keys) {
  data_ = clip_source_from_mime(mime);
  drag_offset_ = {};
  ObjectDescriptor d;
  if (read_object_descriptor(ClipDataObject(data_), d)) drag_offset_ = {d.drag_x, d.drag_y};
  DropPlace place;
  const int action = choose(at, ctrl_held(keys), place);
  return qt_drop_action(drop_effect_of(action, false, ctrl_held(keys), place.source));
}

Qt::DropAction ViewDropTarget::move(const QMimeData& mime, QPoint at, Qt::KeyboardModifiers keys) {
  if (data_ == nullptr) return enter(mime, at, keys);
  DropPlace place;
  const int action = choose(at, ctrl_held(keys), place);
  return qt_drop_action(drop_effect_of(action, false, ctrl_held(keys), place.source));
}

void ViewDropTarget::leave() { data_.reset(); }

Qt::DropAction ViewDropTarget::drop(const QMimeData&, QPoint at, Qt::KeyboardModifiers keys) {
  if (data_ == nullptr) return Qt::IgnoreAction;
  const bool ctrl = ctrl_held(keys);
  DropPlace place;
  const int chosen = choose(at, ctrl, place);
  docDocument& doc = *view_.document()->core();
  const ClipDataObject data(data_);
  last_action_ = carry_out_paste_action(doc, data, place, chosen, &open_dropped_worksheet, &view_);
  if (last_action_ != kPasteNothing && last_action_ != kPasteOpenFiles) {
    doc.document_changed(1);
    refresh_views_after_paste(doc);
  }
  data_.reset();
  return qt_drop_action(drop_effect_of(last_action_, true, ctrl, place.source));
}

}  // namespace desk
