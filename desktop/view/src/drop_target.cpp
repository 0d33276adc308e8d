#include "desktop/drop_target.h"

#include <QMimeData>
#include <QString>
#include <algorithm>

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

void ViewDropTarget::update_feedback(QPoint at, int action, bool own_data) {
  if (action == kPasteNothing) return;
  const docDocumentView& record = view_.core_view();
  shpPoint corner = record.window_to_doc({at.x(), at.y()}) - drag_offset_;
  corner.x = std::max(corner.x, 0);
  corner.y = std::max(corner.y, 0);
  const auto window_rect = [&record](shpPoint from, shpPoint to) {
    const shpPoint a = record.doc_to_window(from), b = record.doc_to_window(to);
    return QRect(a.x, a.y, b.x - a.x, b.y - a.y);
  };
  std::vector<QRect> outline;
  const std::vector<shpBox>& boxes = drag_source().boxes;
  if (own_data && !boxes.empty()) {
    for (const shpBox& b : boxes)
      outline.push_back(window_rect(corner + shpPoint(b.left(), b.top()), corner + shpPoint(b.right(), b.bottom())));
  } else if (object_size_.x > 0 && object_size_.y > 0) {
    outline.push_back(window_rect(corner, corner + object_size_));
  }
  if (outline == feedback_) return;
  feedback_ = std::move(outline);
  view_.viewport()->update();
}

void ViewDropTarget::end_feedback() {
  if (feedback_.empty()) return;
  feedback_.clear();
  view_.viewport()->update();
}

Qt::DropAction ViewDropTarget::enter(const QMimeData& mime, QPoint at, Qt::KeyboardModifiers keys) {
  end_feedback();
  data_ = clip_source_from_mime(mime);
  drag_offset_ = {};
  object_size_ = {};
  ObjectDescriptor d;
  if (read_object_descriptor(ClipDataObject(data_), d)) {
    drag_offset_ = {d.drag_x, d.drag_y};
    object_size_ = {d.width, d.height};
  }
  DropPlace place;
  const int action = choose(at, ctrl_held(keys), place);
  update_feedback(at, action, place.own_data);
  return qt_drop_action(drop_effect_of(action, false, ctrl_held(keys), place.source));
}

Qt::DropAction ViewDropTarget::move(const QMimeData& mime, QPoint at, Qt::KeyboardModifiers keys) {
  if (data_ == nullptr) return enter(mime, at, keys);
  DropPlace place;
  const int action = choose(at, ctrl_held(keys), place);
  update_feedback(at, action, place.own_data);
  return qt_drop_action(drop_effect_of(action, false, ctrl_held(keys), place.source));
}

void ViewDropTarget::leave() {
  end_feedback();
  data_.reset();
}

Qt::DropAction ViewDropTarget::drop(const QMimeData&, QPoint at, Qt::KeyboardModifiers keys) {
  end_feedback();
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
