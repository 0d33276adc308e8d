// The 3-D plot's insertion wizard: plot type, drawing style and colouring pages beside a live
// preview drawn off screen.
#pragma once

#include <QDialog>
#include <QImage>
#include <memory>
#include <optional>

#include "platform/unknown.h"
#include "plot3d/pages/plot_wizard.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QRadioButton;

namespace plot3d {
struct IPlot3DWizardPreview;
}

namespace desk {

class Plot3DWizard : public QDialog {
  Q_OBJECT
 public:
  explicit Plot3DWizard(QWidget* parent = nullptr);
  ~Plot3DWizard() override;

  const plot3d::pages::PlotWizard& model() const { return wizard_; }
  QButtonGroup* type_group() const { return type_; }
  QButtonGroup* style_group() const { return style_; }
  QButtonGroup* colouring_group() const { return colouring_; }
  QPushButton* next_button() const { return next_; }
  QPushButton* back_button() const { return back_; }
  QPushButton* finish_button() const { return finish_; }
  QCheckBox* numbered_box() const { return numbered_; }
  QComboBox* symbol_box() const { return symbol_; }
  // The preview's last picture (empty when it could not be drawn).
  const QImage& preview_image() const { return image_; }

  // Runs the wizard; the choices on Finish, none when cancelled.
  static std::optional<plot3d::pages::WizardChoices> run(QWidget* parent);

 private:
  void read_controls();
  void show_page();
  void refresh_preview();

  plot3d::pages::PlotWizard wizard_;
  // The plot's module draws the preview: the window program loads the off-screen OpenGL only
  // once a plot is being made.
  ts::ComPtr<plot3d::IPlot3DWizardPreview> preview_;
  QImage image_;
  QStackedWidget* pages_ = nullptr;
  QButtonGroup* type_ = nullptr;
  QButtonGroup* style_ = nullptr;
  QButtonGroup* colouring_ = nullptr;
  QCheckBox* numbered_ = nullptr;
  QComboBox* symbol_ = nullptr;
  QSpinBox* size_ = nullptr;
  QLabel* previewLabel_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* finish_ = nullptr;
  bool updating_ = false;
};

}  // namespace desk
