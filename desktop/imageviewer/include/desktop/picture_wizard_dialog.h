// The image viewer's insertion wizard: one page of the viewer's input and output, over the
// wizard's steps in the viewer's module. install_picture_wizard() (image_viewer_windows.h) has
// the module's wizard show it.
#pragma once

#include <QWizard>

#include <array>

class QButtonGroup;
class QCheckBox;
class QRadioButton;

namespace imageviewer {
class PictureWizardSteps;
}

namespace desk {

class PictureWizardDialog final : public QWizard {
  Q_OBJECT

 public:
  explicit PictureWizardDialog(imageviewer::PictureWizardSteps& steps, QWidget* parent = nullptr);

  QCheckBox* no_input() const { return no_input_; }
  // Greyscale, RGB, HSV, HLS.
  QRadioButton* input_model(int index) const { return input_models_.at(static_cast<size_t>(index)); }
  QCheckBox* three_inputs() const { return three_inputs_; }
  QCheckBox* output_selection() const { return output_selection_; }
  QCheckBox* output_picture() const { return output_picture_; }
  QRadioButton* output_model(int index) const { return output_models_.at(static_cast<size_t>(index)); }
  QCheckBox* three_outputs() const { return three_outputs_; }

 private:
  QWizardPage* make_page();
  void show_choices();
  // The boxes read back into the steps; the enabling follows.
  void take_boxes();
  void show_enabling();

  imageviewer::PictureWizardSteps& steps_;
  QCheckBox* no_input_ = nullptr;
  std::array<QRadioButton*, 4> input_models_{};
  QButtonGroup* input_group_ = nullptr;
  QCheckBox* three_inputs_ = nullptr;
  QCheckBox* output_selection_ = nullptr;
  QCheckBox* output_picture_ = nullptr;
  std::array<QRadioButton*, 4> output_models_{};
  QButtonGroup* output_group_ = nullptr;
  QCheckBox* three_outputs_ = nullptr;
};

}  // namespace desk
