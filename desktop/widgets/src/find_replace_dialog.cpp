#include "desktop/find_replace_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "desktop/labelled_field.h"
#include "desktop/named_widget.h"
#include "desktop/rich_edit3_view.h"

namespace desk {

FindReplaceDialog::FindReplaceDialog(CRichEdit3View& view, bool replace)
    : QDialog(&view, Qt::Dialog), view_(&view) {
  setWindowTitle(replace ? tr("Replace") : tr("Find"));
  setModal(false);
  const RichEdit3State& state = AfxGetRichEdit3State();

  auto* fields = new QGridLayout;
  find_ = named<QLineEdit>("find", state.find);
  add_labelled_field(fields, 0, tr("Fi&nd what:"), find_);
  if (replace) {
    replace_ = named<QLineEdit>("replace", state.replace);
    add_labelled_field(fields, 1, tr("Re&place with:"), replace_);
  }
  match_case_ = new QCheckBox(tr("Match &case"));
  match_case_->setObjectName(QStringLiteral("matchCase"));
  match_case_->setChecked(state.match_case);
  whole_word_ = new QCheckBox(tr("Match &whole word only"));
  whole_word_->setObjectName(QStringLiteral("wholeWord"));
  whole_word_->setChecked(state.whole_word);
  fields->addWidget(whole_word_, 2, 0, 1, 2);
  fields->addWidget(match_case_, 3, 0, 1, 2);
  if (!replace) {
    // Replace searches forward only, as the replace commands do.
    auto* direction = new QGroupBox(tr("Direction"));
    up_ = new QRadioButton(tr("&Up"));
    up_->setObjectName(QStringLiteral("up"));
    auto* down = new QRadioButton(tr("&Down"));
    (state.next ? down : up_)->setChecked(true);
    auto* directions = new QHBoxLayout(direction);
    directions->addWidget(up_);
    directions->addWidget(down);
    fields->addWidget(direction, 4, 0, 1, 2);
  }

  auto* buttons = new QVBoxLayout;
  find_next_ = new QPushButton(tr("&Find Next"));
  find_next_->setObjectName(QStringLiteral("findNext"));
  find_next_->setDefault(true);
  buttons->addWidget(find_next_);
  connect(find_next_, &QPushButton::clicked, this, &FindReplaceDialog::find_next);
  if (replace) {
    replace_one_ = new QPushButton(tr("&Replace"));
    replace_one_->setObjectName(QStringLiteral("replaceOne"));
    replace_all_ = new QPushButton(tr("Replace &All"));
    replace_all_->setObjectName(QStringLiteral("replaceAll"));
    buttons->addWidget(replace_one_);
    buttons->addWidget(replace_all_);
    connect(replace_one_, &QPushButton::clicked, this, &FindReplaceDialog::replace_one);
    connect(replace_all_, &QPushButton::clicked, this, &FindReplaceDialog::replace_all);
  }
  auto* cancel = new QPushButton(tr("Cancel"));
  buttons->addWidget(cancel);
  buttons->addStretch();
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  connect(find_, &QLineEdit::textChanged, this, &FindReplaceDialog::update_buttons);
  update_buttons();
}

void FindReplaceDialog::set_find_text(const QString& text) {
  find_->setText(text);
  find_->selectAll();
  find_->setFocus();
}

void FindReplaceDialog::update_buttons() {
  const bool any = !find_->text().isEmpty();
  find_next_->setEnabled(any);
  if (replace_one_ != nullptr) replace_one_->setEnabled(any);
  if (replace_all_ != nullptr) replace_all_->setEnabled(any);
}

void FindReplaceDialog::find_next() {
  if (view_ == nullptr || find_->text().isEmpty()) return;
  const bool next = up_ == nullptr || !up_->isChecked();
  view_->OnFindNext(find_->text(), next, match_case_->isChecked(), whole_word_->isChecked());
}

void FindReplaceDialog::replace_one() {
  if (view_ == nullptr || find_->text().isEmpty()) return;
  view_->OnReplaceSel(find_->text(), true, match_case_->isChecked(), whole_word_->isChecked(),
                      replace_->text());
}

void FindReplaceDialog::replace_all() {
  if (view_ == nullptr || find_->text().isEmpty()) return;
  view_->OnReplaceAll(find_->text(), replace_->text(), match_case_->isChecked(),
                      whole_word_->isChecked());
}

}  // namespace desk
