#include "desktop/web_page_choices_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QUuid>
#include <QVBoxLayout>

#include "desktop/dialog_buttons.h"
#include "desktop/field_focus.h"
#include "desktop/file_dialog.h"
#include "desktop/modal_runner.h"
#include "htmlwriter/html_export_options.h"
#include "qt_strings.h"
#include "web_page_controls.h"

namespace desk {

namespace {

webdlg::ProfileRead web_page_choices_reader(ProfileStore& store) {
  return [&store](const std::string& name, const std::string& fallback) { return store.read("Preferences", name, fallback); };
}

}  // namespace

CWebWizard::CWebWizard(const QString& target_path, const htmlExportOptions& settings, ProfileStore& store,
                       QWidget* parent)
    : QDialog(parent), choices_(settings, web_page_choices_reader(store)) {
  setWindowTitle(tr("Save as Web Page"));
  auto* layout = new QVBoxLayout(this);
  target = new QLabel(target_path, this);
  target->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(target);

  auto* math = new QWidget(this);
  auto* math_layout = new QFormLayout(math);
  pictures_only = new QRadioButton(tr("Math as &pictures"), math);
  mathml = new QRadioButton(tr("Math as Math&ML"), math);
  renderer = new QComboBox(math);
  renderer->addItems({tr("Browser plug-in"), tr("Browser's own MathML")});
  math_layout->addRow(pictures_only);
  math_layout->addRow(mathml, renderer);
  layout->addWidget(math);

  auto* pictures = new QWidget(this);
  auto* picture_layout = new QFormLayout(pictures);
  lossless = new QRadioButton(tr("P&NG pictures"), pictures);
  compressed = new QRadioButton(tr("&JPEG pictures, quality:"), pictures);
  quality = new QSpinBox(pictures);
  // One more than the range on either side: validation, not the control, refuses a value.
  quality->setRange(0, 1000);
  picture_layout->addRow(lossless);
  picture_layout->addRow(compressed, quality);
  layout->addWidget(pictures);

  auto* page = new QWidget(this);
  auto* page_layout = new QFormLayout(page);
  no_template = new QRadioButton(tr("&Standard page"), page);
  with_template = new QRadioButton(tr("Page from a &template:"), page);
  template_path = new QLineEdit(qs(choices_.template_path), page);
  browse = new QPushButton(tr("&Browse..."), page);
  auto* template_row = new QHBoxLayout;
  template_row->addWidget(template_path, 1);
  template_row->addWidget(browse);
  page_layout->addRow(no_template);
  page_layout->addRow(with_template, template_row);
  title = new QLineEdit(qs(choices_.title), page);
  page_layout->addRow(tr("T&itle:"), title);
  open_after_saving = new QCheckBox(tr("&Open the page after saving"), page);
  page_layout->addRow(open_after_saving);
  layout->addWidget(page);

  message = new QLabel(this);
  message->setWordWrap(true);
  layout->addWidget(message);
  add_ok_cancel_buttons(this, layout);

  (choices_.mathml ? mathml : pictures_only)->setChecked(true);
  renderer->setCurrentIndex(choices_.renderer);
  (choices_.lossless_images ? lossless : compressed)->setChecked(true);
  quality->setValue(choices_.quality);
  (choices_.no_template ? no_template : with_template)->setChecked(true);
  open_after_saving->setChecked(choices_.open_after_saving);
  update_controls();

  for (QRadioButton* r : {pictures_only, mathml, lossless, compressed, no_template, with_template})
    connect(r, &QRadioButton::toggled, this, [this] {
      take_controls();
      update_controls();
    });
  connect(browse, &QPushButton::clicked, this, [this] { browse_template(); });
}

void CWebWizard::take_controls() {
  choices_.mathml = mathml->isChecked();
  choices_.renderer = renderer->currentIndex();
  choices_.lossless_images = lossless->isChecked();
  choices_.quality = quality->value();
  choices_.no_template = no_template->isChecked();
  choices_.template_path = template_path->text().toStdString();
  choices_.title = title->text().toStdString();
  choices_.open_after_saving = open_after_saving->isChecked();
}

void CWebWizard::update_controls() { enable_web_page_controls(choices_, renderer, quality, template_path, browse); }

void CWebWizard::browse_template() {
  take_controls();
  CTSFileDialogEx dialog(kWebTemplateDialog, true, QStringLiteral("htm"), qs(choices_.template_path),
                         tr("Web page templates (*.htm *.html);;All files (*)"), this);
  dialog.request().title = tr("Choose a Web Page Template");
  if (!dialog.DoModal() || dialog.GetPathName().isEmpty()) return;
  template_path->setText(dialog.GetPathName());
  take_controls();
  update_controls();
}

void CWebWizard::accept() {
  take_controls();
  const std::string refused = choices_.validate();
  message->setText(qs(refused));
  if (!refused.empty()) {
    select_for_typing(quality);
    return;
  }
  QDialog::accept();
}

bool run_web_page_choices(QWidget* parent, const QString& target, htmlExportOptions& settings, ProfileStore* store) {
  AppProfileStore app;
  CWebWizard dialog(target, settings, store != nullptr ? *store : app, parent);
  if (run_modal(dialog) != QDialog::Accepted) return false;
  return dialog.choices().store(settings);
}

}  // namespace desk
