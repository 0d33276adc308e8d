#include "desktop/paragraph_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "desktop/dialog_buttons.h"
#include "desktop/field_focus.h"
#include "desktop/modal_runner.h"
#include "desktop/text_format_dialogs.h"
#include "qt_strings.h"
#include "sheetdialogs/paragraph_command.h"

namespace desk {

CParPropDlg::CParPropDlg(ParagraphModel& model, QWidget* parent) : QDialog(parent), model_(model) {
  setWindowTitle(tr("Paragraph Format"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(tr("Indent") + qs(model_.unit_label()), this));
  auto* form = new QFormLayout;
  const QString labels[ParagraphModel::field_count] = {tr("&Left:"), tr("&Right:"), tr("B&y:")};
  for (int f = 0; f < ParagraphModel::field_count; ++f) fields[f] = new QLineEdit(this);
  kind = new QComboBox(this);
  kind->addItems({tr("(none)"), tr("First Line"), tr("Hanging")});
  form->addRow(labels[0], fields[0]);
  form->addRow(labels[1], fields[1]);
  form->addRow(tr("&Special:"), kind);
  form->addRow(labels[2], fields[2]);
  bullets = new QComboBox(this);
  bullets->addItems({tr("(none)"), tr("Bullets"), tr("Numbers")});
  form->addRow(tr("&Bullets:"), bullets);
  layout->addLayout(form);
  auto* align = new QHBoxLayout;
  const QString names[3] = {tr("L&eft"), tr("Ri&ght"), tr("&Center")};
  for (int i = 0; i < 3; ++i) {
    alignments[i] = new QRadioButton(names[i], this);
    align->addWidget(alignments[i]);
    connect(alignments[i], &QRadioButton::clicked, this, [this, i] { model_.alignment = i; });
  }
  layout->addLayout(align);
  message = new QLabel(this);
  message->setWordWrap(true);
  layout->addWidget(message);
  auto* buttons = ok_cancel_buttons(this);
  QPushButton* tabs = buttons->addButton(tr("&Tabs..."), QDialogButtonBox::ActionRole);
  layout->addWidget(buttons);
  connect(tabs, &QPushButton::clicked, this, [this] {
    TabsDialogModel stops = model_.tabs();
    if (run_format_tabs_dialog(this, stops)) model_.take_tabs(stops);
  });
  connect(kind, &QComboBox::activated, this, [this](int index) {
    for (int f = 0; f < ParagraphModel::field_count; ++f) model_.text[f] = fields[f]->text().toStdString();
    model_.choose_kind(index);
    show_fields();
  });
  connect(fields[ParagraphModel::first_line_field], &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.first_line_typed(text.toStdString());
    kind->setCurrentIndex(model_.kind());
  });
  connect(bullets, &QComboBox::activated, this, [this](int index) { model_.choose_bullets(index); });
  alignments[model_.alignment]->setChecked(true);
  bullets->setCurrentIndex(model_.bullets);
  show_fields();
}

void CParPropDlg::show_fields() {
  for (int f = 0; f < ParagraphModel::field_count; ++f) fields[f]->setText(qs(model_.text[f]));
  kind->setCurrentIndex(model_.kind());
}

void CParPropDlg::accept() {
  message->clear();
  for (int f = 0; f < ParagraphModel::field_count; ++f) model_.text[f] = fields[f]->text().toStdString();
  ParPropDefault check;
  if (const auto refused = model_.ok(check)) {
    message->setText(qs(refused->message));
    select_for_typing(fields[refused->field]);
    return;
  }
  QDialog::accept();
}

bool run_paragraph_dialog(QWidget* parent, ParagraphModel& model) {
  return modal_accepted<CParPropDlg>(parent, model);
}

bool run_paragraph_command_dialog(QWidget* parent, docDocument& doc) {
  return run_paragraph_command(doc, [parent](ParagraphModel& m) { return run_paragraph_dialog(parent, m); }) != 0;
}

}  // namespace desk
