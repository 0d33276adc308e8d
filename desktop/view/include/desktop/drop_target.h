// The worksheet view as a drop target: for data dragged over it (from this program or another)
// the place under the pointer and the offered formats choose what a drop would do, the drag
// source is shown the effect, and a drop carries it out as one undo step.
#pragma once

#include <QPoint>
#include <QtCore/qnamespace.h>
#include <memory>

#include "clipboard/drop_actions.h"

class CTessaryView;
class QMimeData;

namespace desk {

class ViewDropTarget {
 public:
  explicit ViewDropTarget(CTessaryView& view) : view_(view) {}

  // Each answers the action the drag source is shown; Qt::IgnoreAction refuses. Window points.
  Qt::DropAction enter(const QMimeData& mime, QPoint at, Qt::KeyboardModifiers keys);
  Qt::DropAction move(const QMimeData& mime, QPoint at, Qt::KeyboardModifiers keys);
  void leave();
  Qt::DropAction drop(const QMimeData& mime, QPoint at, Qt::KeyboardModifiers keys);

  // The paste action chosen last (kPasteNothing before any).
  int last_action() const { return last_action_; }
  // Whether a drag is over the view now.
  bool dragging() const { return data_ != nullptr; }

 private:
  int choose(QPoint at, bool ctrl, DropPlace& place);

  CTessaryView& view_;
  std::shared_ptr<const ClipDataSource> data_;
  shpPoint drag_offset_;
  int last_action_ = kPasteNothing;
};

// The effect as Qt's drop action.
Qt::DropAction qt_drop_action(DropEffect effect);

}  // namespace desk
