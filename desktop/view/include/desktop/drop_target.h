// The worksheet view as a drop target: for data dragged over it (from this program or another)
// the place under the pointer and the offered formats choose what a drop would do, the drag
// source is shown the effect and the view an outline of where it would land, and a drop
// carries it out as one undo step.
#pragma once

#include <QPoint>
#include <QRect>
#include <QtCore/qnamespace.h>
#include <memory>
#include <vector>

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
  // The outline drawn for the drag where a drop would land (window units; empty when none):
  // the dragged object's rectangle, or for the program's own regions each region's box.
  const std::vector<QRect>& feedback() const { return feedback_; }

 private:
  int choose(QPoint at, bool ctrl, DropPlace& place);
  // A refused drop leaves the outline where it was.
  void update_feedback(QPoint at, int action, bool own_data);
  void end_feedback();

  CTessaryView& view_;
  std::shared_ptr<const ClipDataSource> data_;
  shpPoint drag_offset_;
  shpPoint object_size_;  // document units
  std::vector<QRect> feedback_;
  int last_action_ = kPasteNothing;
};

// The effect as Qt's drop action.
Qt::DropAction qt_drop_action(DropEffect effect);

}  // namespace desk
