#include "desktop/reference_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "desktop/dialog_buttons.h"
#include "desktop/help_context.h"
#include "desktop/modal_runner.h"
#include "browse_field.h"
#include "qt_strings.h"

namespace desk {

namespace {

std::string open_worksheet_file(QWidget* parent) {
  return browse_for_file(parent, QObject::tr("Worksheets (*.tsd *.tst);;All files (*)"));
}

}  // namespace

CReferenceDialog::CReferenceDialog(bool relative_allowed, WorksheetChooser choose, QWidget* parent)
    : QDialog(parent), model_(relative_allowed),
      choose_(choose ? std::move(choose) : WorksheetChooser(open_worksheet_file)) {
  setWindowTitle(tr("Insert Reference"));
  set_help_context(*this, kInsertReferenceHelp);
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(tr("&Path to referenced worksheet:"), this);
  layout->addWidget(label);
  layout->addLayout(browse_field_row(this, path, browse));
  label->setBuddy(path);
  relative = new QCheckBox(tr("Use &relative path for reference"), this);
  relative->setEnabled(relative_allowed);
  layout->addWidget(relative);
  add_ok_cancel_buttons(this, layout);
  connect(browse, &QPushButton::clicked, this, [this] {
    const std::string chosen = choose_(this);
    if (!chosen.empty()) path->setText(qs(chosen));
  });
  path->setFocus();
}

const ReferenceModel& CReferenceDialog::model() {
  model_.path = path->text().toStdString();
  model_.relative = relative->isChecked();
  return model_;
}

std::optional<ReferenceModel> run_reference_dialog(QWidget* parent, bool relative_allowed, WorksheetChooser choose) {
  CReferenceDialog dialog(relative_allowed, std::move(choose), parent);
  if (run_modal(dialog) != QDialog::Accepted || !dialog.model().include_requested()) return std::nullopt;
  return dialog.model();
}

}  // namespace desk
