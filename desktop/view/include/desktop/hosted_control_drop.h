// Drags over a control hosted in a worksheet that takes dropped data itself (a 3-D plot makes
// pictures and worksheet regions its annotations): over the control's face the drag and the drop
// go to the control, elsewhere they stay with the worksheet.
#pragma once

#include <QPoint>
#include <QRect>
#include <QtCore/qnamespace.h>

#include "sheetcore/geometry.h"

#include "desktop/drop_feedback_frame.h"
#include "platform/unknown.h"
#include "plot3d/plot_window_services.h"

class ClipDataSource;
class CTessaryView;
class QMimeData;

namespace desk {

// Data of a drag or of the clipboard as a hosted control takes it, by format name: the
// worksheet's own formats by their registered names, the standard pictures as "CF_DIB" and
// "CF_METAFILEPICT", a DIB also offered as "CF_BITMAP".
plot3d::AnnotationData control_drop_data(const ClipDataSource& source);
plot3d::AnnotationData control_drop_data(const QMimeData& mime);

class HostedControlDrop {
 public:
  explicit HostedControlDrop(CTessaryView& view) : view_(view) {}
  ~HostedControlDrop();
  HostedControlDrop(const HostedControlDrop&) = delete;
  HostedControlDrop& operator=(const HostedControlDrop&) = delete;

  // A drag entered the window (its data is read again) or moved to `at` (window point): true
  // when a control that takes drops lies there, with the action it shows (Qt::IgnoreAction when
  // it refuses the data); false leaves the point to the worksheet, and a control the drag was
  // over is told that it left.
  bool enter(const QMimeData& mime, QPoint at, Qt::KeyboardModifiers keys, Qt::DropAction& action);
  bool move(const QMimeData& mime, QPoint at, Qt::KeyboardModifiers keys, Qt::DropAction& action);
  void leave();
  // The drop at `at`: true when a control that takes drops lies there, with the effect the drag
  // source is told (Qt::IgnoreAction when the control refused the data).
  bool drop(const QMimeData& mime, QPoint at, Qt::KeyboardModifiers keys, Qt::DropAction& action);

  // The dotted frame shown over the control where a drop would place the dragged object: its
  // size and grab point come from the data's object descriptor (none: an empty frame); window
  // units, empty while no frame is shown.
  QRect feedback() const;

 private:
  struct Target {
    ts::ComPtr<plot3d::IPlot3DAnnotations> control;
    int32_t x = 0, y = 0;  // the control's pixels
    shpPoint at;           // the point, document units
  };
  Target target_at(QPoint at) const;
  const plot3d::AnnotationData& data_of(const QMimeData& mime);
  // Hiding the frame repaints its place.
  void hide_frame();

  CTessaryView& view_;
  // The control the drag is over (none while over the worksheet).
  ts::ComPtr<plot3d::IPlot3DAnnotations> over_;
  bool data_read_ = false;
  plot3d::AnnotationData data_;
  // In document units (the control's pixels are the worksheet's units).
  DropFeedbackFrame frame_;
};

}  // namespace desk
