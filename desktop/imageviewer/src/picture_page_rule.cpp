#include "desktop/picture_page_rule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QWidget>

namespace desk {
namespace picture_page_rule_detail {

bool box_checked(QWidget* page, const char* name) {
  auto* box = page->findChild<QCheckBox*>(name);
  return box != nullptr && box->checkState() == Qt::Checked;
}

int radio_index(QWidget* page, const char* name) {
  auto* combo = page->findChild<QComboBox*>(name);
  return combo != nullptr ? combo->currentIndex() : -1;
}

void set_state(QWidget* page, const char* name, bool shown, bool enabled) {
  if (QWidget* field = page->findChild<QWidget*>(name)) {
    field->setVisible(shown);
    field->setEnabled(enabled);
  }
}

void show_enabling(QWidget* page, imageviewer::PicturePageEnablingEntry enabling) {
  imageviewer::PictureWizardChoices c;
  c.output_picture = box_checked(page, "PixelOutput");
  c.output_selection = box_checked(page, "CoordinatesOutput");
  c.input_model = radio_index(page, "InputModel");
  c.output_model = radio_index(page, "OutputModel");
  c.no_input = box_checked(page, "NoInputs");
  c.three_outputs = box_checked(page, "ThreePixelOutputs");
  c.three_inputs = box_checked(page, "ThreeInputs");
  imageviewer::PictureWizardEnabling e;
  enabling(&c, &e);
  set_state(page, "InputModel", true, e.input_models);
  set_state(page, "OutputModel", true, e.output_models);
  set_state(page, "ThreeInputs", e.three_inputs_shown, e.three_inputs_enabled);
  set_state(page, "ThreePixelOutputs", e.three_outputs_shown, e.three_outputs_enabled);
}

}  // namespace picture_page_rule_detail

void apply_picture_page_rule(QWidget* sheet, imageviewer::PicturePageEnablingEntry enabling) {
  namespace detail = picture_page_rule_detail;
  if (sheet == nullptr || enabling == nullptr) return;
  for (QCheckBox* no_input : sheet->findChildren<QCheckBox*>("NoInputs")) {
    QWidget* page = no_input->parentWidget();
    if (page == nullptr || page->findChild<QComboBox*>("InputModel") == nullptr) continue;
    const auto refresh = [page, enabling] { detail::show_enabling(page, enabling); };
    for (QCheckBox* box : page->findChildren<QCheckBox*>()) QObject::connect(box, &QCheckBox::stateChanged, page, refresh);
    for (QComboBox* combo : page->findChildren<QComboBox*>())
      QObject::connect(combo, &QComboBox::currentIndexChanged, page, refresh);
    refresh();
  }
}

}  // namespace desk
