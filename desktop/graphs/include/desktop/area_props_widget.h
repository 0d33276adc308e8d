// The area properties page as a widget: the name and four three-state check boxes bound to
// the page model; OK writes the areas through the model.
#pragma once

#include <QWidget>

#include "graphformat/area_props_page.h"

class QCheckBox;
class QLineEdit;

namespace desk {

class AreaPropsWidget : public QWidget {
  Q_OBJECT

 public:
  explicit AreaPropsWidget(AreaPropsPage& page, QWidget* parent = nullptr);
  // Reads the widgets into the model and writes every area.
  void ok(const AreaPropsPage::UndoSink& undo);

  QLineEdit* name = nullptr;
  QCheckBox* show_name = nullptr;       // 1049
  QCheckBox* show_icon = nullptr;       // 1050
  QCheckBox* show_border = nullptr;     // 1051
  QCheckBox* show_time_stamp = nullptr; // 1053

 private:
  AreaPropsPage& page_;
};

}  // namespace desk
