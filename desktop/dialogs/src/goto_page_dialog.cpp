#include "desktop/goto_page_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "desktop/field_focus.h"
#include "desktop/modal_runner.h"
#include "qt_strings.h"
#include "entry_dialog_parts.h"

namespace desk {

CGotoPageDlg::CGotoPageDlg(int count, int current, QWidget* parent) : QDialog(parent), model_(count, current) {
  setWindowTitle(tr("Go to Page"));
  auto* layout = new QVBoxLayout(this);
  const QString labels[3] = {tr("&First page"), tr("&Last page"), tr("&Page number:")};
  for (int i = 0; i < 3; ++i) {
    radios[i] = new QRadioButton(labels[i], this);
    layout->addWidget(radios[i]);
    connect(radios[i], &QRadioButton::clicked, this, [this, i] {
      model_.choose(i);
      show_values();
      if (i == viewdlg::GotoPageDialog::number) focus_page();
    });
  }
  page = new QLineEdit(this);
  page->setMaxLength(40);
  layout->addWidget(page);
  auto* facts = new QFormLayout;
  page_count = new QLabel(QString::number(model_.page_count()), this);
  current_page = new QLabel(QString::number(model_.current_page()), this);
  facts->addRow(tr("Pages in the worksheet:"), page_count);
  facts->addRow(tr("Current page:"), current_page);
  // Facts, not fields: their labels give no key.
  for (QWidget* fact : {static_cast<QWidget*>(page_count), static_cast<QWidget*>(current_page)})
    if (auto* label = qobject_cast<QLabel*>(facts->labelForField(fact))) label->setBuddy(nullptr);
  layout->addLayout(facts);
  message = add_message_and_buttons(*this, *layout);
  show_values();
  focus_page();
}

void CGotoPageDlg::show_values() { show_choice_and_entry(model_, radios, *page); }

void CGotoPageDlg::focus_page() {
  select_for_typing(page);
}

void CGotoPageDlg::accept() {
  if (!take_entry(model_, *page, *message)) {
    // The remembered page is offered again.
    model_.choose(viewdlg::GotoPageDialog::number);
    show_values();
    focus_page();
    return;
  }
  if (model_.result() == 0) return reject();
  QDialog::accept();
}

int run_goto_page_dialog(QWidget* parent, int page_count, int current_page) {
  CGotoPageDlg dialog(page_count, current_page, parent);
  return run_modal_accepted(dialog) ? dialog.result_page() : 0;
}

}  // namespace desk
