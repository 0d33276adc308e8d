#include "desktop/text_format_dialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "desktop/modal_runner.h"
#include "qt_strings.h"

namespace desk {

CEvalStyleDlg::CEvalStyleDlg(const uint8_t (&options)[4], QWidget* parent) : QDialog(parent), model_(options) {
  setWindowTitle(tr("Evaluation Style"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(tr("Show evaluation steps"), this);
  auto* radios = new QVBoxLayout(group);
  const QString texts[3] = {tr("&Vertically, inserting lines"), tr("Vertically, &without inserting lines"),
                            tr("&Horizontally")};
  for (int i = 0; i < 3; ++i) {
    positions[i] = new QRadioButton(texts[i], group);
    radios->addWidget(positions[i]);
  }
  layout->addWidget(group);
  comments = new QCheckBox(tr("Show &comments"), this);
  in_place = new QCheckBox(tr("&Evaluate in place"), this);
  layout->addWidget(comments);
  layout->addWidget(in_place);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  positions[model_.position]->setChecked(true);
  comments->setChecked(model_.show_comments);
  in_place->setChecked(model_.in_place);
  connect(in_place, &QCheckBox::toggled, this, [this] { follow_in_place(); });
  follow_in_place();
}

void CEvalStyleDlg::follow_in_place() {
  const bool others = !in_place->isChecked();
  comments->setEnabled(others);
  for (QRadioButton* r : positions) r->setEnabled(others);
}

const EvalStyleModel& CEvalStyleDlg::model() {
  model_.in_place = in_place->isChecked();
  model_.show_comments = comments->isChecked();
  for (int i = 0; i < 3; ++i)
    if (positions[i]->isChecked()) model_.position = i;
  return model_;
}

bool run_eval_style_dialog(QWidget* parent, uint8_t (&options)[4]) {
  CEvalStyleDlg dialog(options, parent);
  if (run_modal(dialog) != QDialog::Accepted) return false;
  dialog.model().apply(options);
  return true;
}

bool run_eval_style_dialog(QWidget* parent, docDocument& doc) {
  uint8_t options[4] = {};
  EvalStyleModel(doc).apply(options);
  CEvalStyleDlg dialog(options, parent);
  if (run_modal(dialog) != QDialog::Accepted) return false;
  apply_eval_style(dialog.model(), doc);
  return true;
}

CFormatTabDlg::CFormatTabDlg(const TabsDialogModel& model, QWidget* parent)
    : QDialog(parent), model_(model), result_(model) {
  setWindowTitle(tr("Tabs"));
  auto* grid = new QGridLayout(this);
  label = new QLabel(qs(model_.edit_label()), this);
  if (label->text().isEmpty()) label->setText(tr("Tab stop position:"));
  position = new QLineEdit(this);
  label->setBuddy(position);
  list = new QListWidget(this);
  set_button = new QPushButton(tr("&Set"), this);
  clear_button = new QPushButton(tr("&Clear"), this);
  clear_all_button = new QPushButton(tr("Clear &All"), this);
  kind = new QCheckBox(tr("&Guide"), this);
  kind->setTristate(true);
  message = new QLabel(this);
  message->setWordWrap(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_button = buttons->button(QDialogButtonBox::Ok);
  grid->addWidget(label, 0, 0);
  grid->addWidget(position, 1, 0);
  grid->addWidget(list, 2, 0, 4, 1);
  grid->addWidget(set_button, 2, 1);
  grid->addWidget(clear_button, 3, 1);
  grid->addWidget(clear_all_button, 4, 1);
  grid->addWidget(kind, 6, 0);
  grid->addWidget(message, 7, 0, 1, 2);
  grid->addWidget(buttons, 8, 0, 1, 2);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  for (QPushButton* b : {set_button, clear_button, clear_all_button}) b->setAutoDefault(false);

  if (model_.kinds_offered()) {
    kind->setCheckState(model_.kind_check == TabStopsModel::mixed         ? Qt::PartiallyChecked
                        : model_.kind_check == TabStopsModel::guides_only ? Qt::Checked
                                                                          : Qt::Unchecked);
  } else {
    kind->setEnabled(false);
    kind->hide();
  }
  connect(position, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.entry = text.toStdString();
    model_.selected = -1;
    update_buttons();
  });
  connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0) return;
    model_.select(row);
    position->setText(qs(model_.entry));
    update_buttons();
  });
  connect(set_button, &QPushButton::clicked, this, [this] {
    message->clear();
    shown(model_.set());
    refill();
    focus_entry();
  });
  connect(clear_button, &QPushButton::clicked, this, [this] {
    message->clear();
    shown(model_.clear());
    refill();
    focus_entry();
  });
  connect(clear_all_button, &QPushButton::clicked, this, [this] {
    message->clear();
    model_.clear_all();
    refill();
    focus_entry();
  });
  refill();
  position->setFocus();
}

void CFormatTabDlg::refill() {
  const QSignalBlocker quiet(list);
  list->clear();
  for (const std::string& text : model_.stop_texts()) list->addItem(qs(text));
  model_.selected = -1;
  position->setText(qs(model_.entry));
  update_buttons();
}

void CFormatTabDlg::update_buttons() {
  set_button->setEnabled(model_.set_enabled());
  clear_button->setEnabled(model_.clear_enabled());
  clear_all_button->setEnabled(model_.clear_all_enabled());
  set_button->setDefault(model_.set_is_default());
  ok_button->setDefault(!model_.set_is_default());
}

void CFormatTabDlg::focus_entry() {
  position->setFocus();
  position->selectAll();
}

bool CFormatTabDlg::shown(const std::optional<TabStopsModel::Refusal>& refusal) {
  if (!refusal) return true;
  message->setText(qs(refusal->message));
  return false;
}

void CFormatTabDlg::accept() {
  message->clear();
  if (model_.kinds_offered()) {
    const Qt::CheckState state = kind->checkState();
    model_.kind_check = state == Qt::PartiallyChecked ? TabStopsModel::mixed
                        : state == Qt::Checked        ? TabStopsModel::guides_only
                                                      : TabStopsModel::tabs_only;
  }
  if (!shown(model_.ok(result_))) {
    refill();
    focus_entry();
    return;
  }
  QDialog::accept();
}

bool run_format_tabs_dialog(QWidget* parent, TabsDialogModel& model) {
  CFormatTabDlg dialog(model, parent);
  if (run_modal(dialog) != QDialog::Accepted) return false;
  dialog.write_result(model);
  return true;
}

}  // namespace desk
