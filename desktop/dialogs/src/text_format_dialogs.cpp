#include "desktop/text_format_dialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontComboBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "desktop/dialog_buttons.h"
#include "desktop/field_focus.h"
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
  add_ok_cancel_buttons(this, layout);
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
  // The field's key: the p of "position" (the model's text carries none).
  if (const qsizetype at = label->text().indexOf(QLatin1String("position")); at >= 0 && !label->text().contains(QLatin1Char('&')))
    label->setText(label->text().insert(at, QLatin1Char('&')));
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
  auto* buttons = ok_cancel_buttons(this);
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
  select_for_typing(position);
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

namespace {

Qt::CheckState check_of(int value) {
  return value < 0 ? Qt::PartiallyChecked : value != 0 ? Qt::Checked : Qt::Unchecked;
}

int value_of(const QCheckBox* box) {
  const Qt::CheckState state = box->checkState();
  return state == Qt::PartiallyChecked ? -1 : state == Qt::Checked ? 1 : 0;
}

QCheckBox* three_state_box(const QString& text, int value, QWidget* parent) {
  auto* box = new QCheckBox(text, parent);
  box->setTristate(true);
  box->setCheckState(check_of(value));
  return box;
}

}  // namespace

CTextPropertyDlg::CTextPropertyDlg(TextFontModel& model, QWidget* parent)
    : QDialog(parent), model_(model), colour_(model.choice.colour) {
  setWindowTitle(tr("Character Properties"));
  const TextFontChoice& c = model_.choice;
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  face = new QFontComboBox(this);
  if (!c.face.empty()) face->setCurrentFont(QFont(qs(c.face)));
  else face->setCurrentIndex(-1);
  form->addRow(tr("&Font:"), face);
  size = new QSpinBox(this);
  size->setRange(0, 1638);
  size->setSpecialValueText(tr("(mixed)"));
  size->setValue(c.points);
  form->addRow(tr("&Size:"), size);
  layout->addLayout(form);
  bold = three_state_box(tr("&Bold"), c.weight == 0 ? -1 : c.weight == 700 ? 1 : 0, this);
  italic = three_state_box(tr("&Italic"), c.italic, this);
  underline = three_state_box(tr("&Underline"), c.underline, this);
  strike = three_state_box(tr("Stri&keout"), c.strike, this);
  subscript = three_state_box(tr("Subsc&ript"), c.script < 0 ? -1 : c.script == 1 ? 1 : 0, this);
  superscript = three_state_box(tr("Su&perscript"), c.script < 0 ? -1 : c.script == 2 ? 1 : 0, this);
  for (QCheckBox* box : {bold, italic, underline, strike, subscript, superscript}) layout->addWidget(box);
  // Sub- and superscript exclude each other.
  connect(subscript, &QCheckBox::clicked, this, [this] {
    if (subscript->checkState() == Qt::Checked) superscript->setCheckState(Qt::Unchecked);
  });
  connect(superscript, &QCheckBox::clicked, this, [this] {
    if (superscript->checkState() == Qt::Checked) subscript->setCheckState(Qt::Unchecked);
  });
  connect(size, &QSpinBox::valueChanged, this, [this] { size_edited_ = true; });
  connect(face, &QFontComboBox::currentFontChanged, this, [this] { face_edited_ = true; });
  colour = new QPushButton(this);
  colour->setAutoDefault(false);
  layout->addWidget(colour);
  connect(colour, &QPushButton::clicked, this, [this] {
    const QColor start = colour_ ? QColor(colour_->red, colour_->green, colour_->blue) : QColor(Qt::black);
    const QColor chosen = QColorDialog::getColor(start, this, tr("Color"));
    if (!chosen.isValid()) return;
    colour_ = GUIService::Rgb{static_cast<uint8_t>(chosen.red()), static_cast<uint8_t>(chosen.green()),
                              static_cast<uint8_t>(chosen.blue())};
    show_colour();
  });
  show_colour();
  add_ok_cancel_buttons(this, layout);
}

void CTextPropertyDlg::show_colour() {
  colour->setText(colour_ ? tr("&Color: #%1%2%3")
                                .arg(colour_->red, 2, 16, QLatin1Char('0'))
                                .arg(colour_->green, 2, 16, QLatin1Char('0'))
                                .arg(colour_->blue, 2, 16, QLatin1Char('0'))
                          : tr("&Color: (mixed)"));
}

void CTextPropertyDlg::accept() {
  TextFontChoice& c = model_.choice;
  if (face_edited_ && face->currentIndex() >= 0) c.face = face->currentFont().family().toStdString();
  c.points = size->value();
  c.size_edited = size_edited_ && c.points > 0;
  const int b = value_of(bold);
  c.weight = b < 0 ? 0 : b == 1 ? 700 : 400;
  c.italic = value_of(italic);
  c.underline = value_of(underline);
  c.strike = value_of(strike);
  const int sub = value_of(subscript), super = value_of(superscript);
  c.script = super == 1 ? 2 : sub == 1 ? 1 : sub == 0 && super == 0 ? 0 : -1;
  c.colour = colour_;
  QDialog::accept();
}

bool run_text_font_dialog(QWidget* parent, docDocument& doc) {
  return run_text_font_command(doc, [parent](TextFontModel& model) {
           return modal_accepted<CTextPropertyDlg>(parent, model);
         }) != 0;
}

}  // namespace desk
