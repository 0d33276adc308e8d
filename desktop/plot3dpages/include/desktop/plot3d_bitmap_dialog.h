// The dialog asked before the 3-D plot is exported as a bitmap: resolution and colour depth.
#pragma once

#include <QDialog>
#include <optional>

#include "plot3d/pages/bitmap_export_dialog.h"

class QButtonGroup;

namespace desk {

class Plot3DBitmapDialog : public QDialog {
  Q_OBJECT
 public:
  explicit Plot3DBitmapDialog(QWidget* parent = nullptr);
  // The choices shown; OK stores the checked buttons into it.
  const plot3d::pages::BitmapExportDialog& model() const { return model_; }
  QButtonGroup* resolution_group() const { return resolution_; }
  QButtonGroup* depth_group() const { return depth_; }
  void accept() override;

  // Asks modally; none when cancelled.
  static std::optional<plot3d::BitmapChoice> ask(QWidget* parent);

 private:
  plot3d::pages::BitmapExportDialog model_;
  QButtonGroup* resolution_;
  QButtonGroup* depth_;
};

}  // namespace desk
