#include "desktop/picture_wizard_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QString>
#include <QVBoxLayout>
#include <QWizardPage>

#include "desktop/choice_widgets.h"
#include "desktop/image_viewer_windows.h"
#include "desktop/picture_page_rule.h"
#include "desktop/property_page_rules.h"
#include "desktop/modal_dialog.h"
#include "imageviewer/picture_wizard_steps.h"
#include "lwfc/service_table.h"
#include "platform/module.h"
#include "sheetcore/site_services.h"
#include "imageviewer/view_commands.h"
#include "imageviewer/viewer_command_states.h"

namespace desk {
namespace picture_wizard_view {

constexpr const char* kModelNames[4] = {"Greyscale", "RGB", "HSV", "HLS"};

QButtonGroup* make_model_radios(QWidget* owner, QBoxLayout* layout, std::array<QRadioButton*, 4>& radios) {
  auto* group = new QButtonGroup(owner);
  auto* row = new QHBoxLayout;
  for (int i = 0; i < 4; ++i) {
    radios[static_cast<size_t>(i)] = new QRadioButton(QWizard::tr(kModelNames[i]));
    group->addButton(radios[static_cast<size_t>(i)], i);
    row->addWidget(radios[static_cast<size_t>(i)]);
  }
  row->addStretch();
  layout->addLayout(row);
  return group;
}

}  // namespace picture_wizard_view

namespace pwv = picture_wizard_view;

PictureWizardDialog::PictureWizardDialog(imageviewer::PictureWizardSteps& steps, QWidget* parent)
    : QWizard(parent), steps_(steps) {
  setWindowTitle(tr("Image Viewer"));
  setOption(QWizard::NoBackButtonOnStartPage, true);
  setPage(0, make_page());
  show_choices();
  show_enabling();
}

QWizardPage* PictureWizardDialog::make_page() {
  auto* page = new QWizardPage;
  page->setTitle(tr("Input and output"));
  page->setSubTitle(tr("What the image viewer receives and what it hands back."));
  page->setFinalPage(true);
  auto* layout = new QVBoxLayout(page);

  auto* input = new QGroupBox(tr("Input"));
  auto* input_layout = new QVBoxLayout(input);
  no_input_ = new QCheckBox(tr("&No input: the viewer keeps its own picture"));
  input_layout->addWidget(no_input_);
  input_group_ = pwv::make_model_radios(this, input_layout, input_models_);
  three_inputs_ = new QCheckBox(tr("Three &inputs, one for each colour plane"));
  input_layout->addWidget(three_inputs_);
  layout->addWidget(input);

  auto* output = new QGroupBox(tr("Output"));
  auto* output_layout = new QVBoxLayout(output);
  output_selection_ = new QCheckBox(tr("Output the &selection"));
  output_picture_ = new QCheckBox(tr("Output the &picture's values"));
  output_layout->addWidget(output_selection_);
  output_layout->addWidget(output_picture_);
  output_group_ = pwv::make_model_radios(this, output_layout, output_models_);
  three_outputs_ = new QCheckBox(tr("Three &outputs, one for each colour component"));
  output_layout->addWidget(three_outputs_);
  layout->addWidget(output);
  layout->addStretch();

  for (QCheckBox* box : {no_input_, three_inputs_, output_selection_, output_picture_, three_outputs_})
    connect(box, &QCheckBox::clicked, this, [this] { take_boxes(); });
  for (QButtonGroup* group : {input_group_, output_group_})
    connect(group, &QButtonGroup::idClicked, this, [this] { take_boxes(); });
  return page;
}

void PictureWizardDialog::show_choices() {
  const imageviewer::PictureWizardChoices c = steps_.choices();
  no_input_->setChecked(c.no_input);
  three_inputs_->setChecked(c.three_inputs);
  output_selection_->setChecked(c.output_selection);
  output_picture_->setChecked(c.output_picture);
  three_outputs_->setChecked(c.three_outputs);
  check_group_button(input_group_, c.input_model);
  check_group_button(output_group_, c.output_model);
}

void PictureWizardDialog::take_boxes() {
  imageviewer::PictureWizardChoices c;
  c.no_input = no_input_->isChecked();
  c.three_inputs = three_inputs_->isChecked();
  c.output_selection = output_selection_->isChecked();
  c.output_picture = output_picture_->isChecked();
  c.three_outputs = three_outputs_->isChecked();
  c.input_model = input_group_->checkedId();
  c.output_model = output_group_->checkedId();
  steps_.set_choices(c);
  show_enabling();
}

void PictureWizardDialog::show_enabling() {
  const imageviewer::PictureWizardEnabling e = steps_.enabling();
  for (QRadioButton* radio : input_models_) radio->setEnabled(e.input_models);
  for (QRadioButton* radio : output_models_) radio->setEnabled(e.output_models);
  three_inputs_->setVisible(e.three_inputs_shown);
  three_inputs_->setEnabled(e.three_inputs_enabled);
  three_outputs_->setVisible(e.three_outputs_shown);
  three_outputs_->setEnabled(e.three_outputs_enabled);
}

void install_picture_wizard(SiteServices& site, QWidget* parent) {
  imageviewer::PictureWizardWindows windows;
  windows.show_page = modal_over<PictureWizardDialog>(parent);
  site.offer(imageviewer::PictureWizardWindows::iid, lwfc::make_service_table(std::move(windows)).Get());
}

bool install_picture_page_rule(HMODULE module, QWidget* /*parent*/) {
  // The same page in the viewer's property sheet enables its boxes as the wizard does.
  const auto enabling =
      ts::module_symbol<imageviewer::PicturePageEnablingEntry>(module, imageviewer::kPicturePageEnablingEntry);
  if (enabling == nullptr) return false;
  set_property_page_rule("imageviewer", [enabling](QWidget* sheet) { apply_picture_page_rule(sheet, enabling); });
  return true;
}

}  // namespace desk
