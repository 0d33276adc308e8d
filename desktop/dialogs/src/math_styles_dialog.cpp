#include "desktop/math_styles_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>

#include "desktop/dialog_buttons.h"
#include "desktop/field_focus.h"
#include "desktop/modal_runner.h"
#include "platform/message_texts.h"
#include "qt_strings.h"
#include "sheetdialogs/colour_font_choice.h"
#include "sheetdialogs/math_styles_model.h"

namespace desk {

namespace math_styles_view {

QColor colour_of(uint32_t rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

QIcon swatch(uint32_t rgb) {
  QPixmap pixmap(24, 12);
  pixmap.fill(colour_of(rgb));
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  painter.drawRect(0, 0, 23, 11);
  return QIcon(pixmap);
}

}  // namespace math_styles_view

QComboBox* make_colour_combo(QWidget* parent) {
  auto* combo = new QComboBox(parent);
  for (const StandardColour& c : standard_colours())
    combo->addItem(math_styles_view::swatch(c.rgb), QString::fromUtf8(Msg(c.key)));
  combo->setCurrentIndex(-1);
  return combo;
}

void select_colour(QComboBox* combo, long colour) {
  combo->setCurrentIndex(colour < 0 ? -1 : standard_colour_index(static_cast<uint32_t>(colour)));
}

long selected_colour(const QComboBox* combo) { return standard_colour_at(combo->currentIndex()); }

MathStyleFontDialog::MathStyleFontDialog(const QString& title, const MathStyleFont& start, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(title);
  setObjectName("MathStyleFont");
  family = new QFontComboBox(this);
  family->setCurrentFont(QFont(qs(start.family)));
  points = new QSpinBox(this);
  points->setRange(1, 1638);
  points->setValue(start.points > 0 ? start.points : 10);
  bold = new QCheckBox(tr("&Bold"), this);
  bold->setChecked(start.weight >= 700);
  italic = new QCheckBox(tr("&Italic"), this);
  italic->setChecked(start.italic);
  underline = new QCheckBox(tr("&Underline"), this);
  underline->setChecked(start.underline);
  colour = make_colour_combo(this);
  select_colour(colour, static_cast<long>(start.colour & 0xFFFFFF));
  buttons = ok_cancel_buttons(this);
  auto* form = new QFormLayout(this);
  form->addRow(tr("&Font"), family);
  form->addRow(tr("&Size"), points);
  form->addRow(bold);
  form->addRow(italic);
  form->addRow(underline);
  form->addRow(tr("&Color"), colour);
  form->addRow(buttons);
  connect(colour, &QComboBox::currentIndexChanged, this, [this] { colour_changed_ = true; });
}

MathStyleFont MathStyleFontDialog::chosen() const {
  MathStyleFont f;
  f.family = family->currentFont().family().toStdString();
  f.points = points->value();
  f.weight = bold->isChecked() ? 700 : 400;
  f.italic = italic->isChecked();
  f.underline = underline->isChecked();
  const long c = selected_colour(colour);
  f.colour_changed = colour_changed_ && c >= 0;
  f.colour = c >= 0 ? static_cast<uint32_t>(c) : 0;
  return f;
}

MathStylesDialog::MathStylesDialog(MathStylesModel& model, QWidget* parent) : QDialog(parent), model_(model) {
  setWindowTitle(tr("Math Styles"));
  setObjectName("MathStyles");
  styles = new QComboBox(this);
  for (int p = 0; p < MathStylesModel::kStyles; ++p) styles->addItem(qs(model_.style(p).name));
  name = new QLineEdit(this);
  name->setMaxLength(MathStylesModel::kNameLength);
  font = new QPushButton(tr("&Font..."), this);
  colour = make_colour_combo(this);
  select_colour(colour, static_cast<long>(model_.start_colour()));
  buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* form = new QFormLayout(this);
  form->addRow(tr("&Style"), styles);
  form->addRow(tr("&Name"), name);
  form->addRow(font);
  form->addRow(tr("Default equation &color"), colour);
  form->addRow(buttons);
  styles->setCurrentIndex(model_.position());
  show_selection();
  connect(styles, &QComboBox::currentIndexChanged, this, [this](int p) {
    model_.select(p);
    show_selection();
  });
  connect(name, &QLineEdit::textEdited, this, [this](const QString& text) {
    const QString shown = qs(model_.edit_name(text.toStdString()));
    if (shown != text) name->setText(shown);
    styles->setItemText(model_.position(), qs(model_.style(model_.position()).name));
  });
  connect(font, &QPushButton::clicked, this, &MathStylesDialog::choose_font);
  connect(buttons, &QDialogButtonBox::accepted, this, &MathStylesDialog::on_ok);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void MathStylesDialog::show_selection() {
  const MathStyleEntry& s = model_.style(model_.position());
  name->setEnabled(model_.name_editable());
  name->setText(s.name == " " ? QString() : qs(s.name));
}

void MathStylesDialog::choose_font() {
  MathStyleFontDialog dialog(qs(model_.style(model_.position()).name), model_.font(), this);
  if (run_modal_accepted(dialog)) model_.set_font(dialog.chosen());
}

void MathStylesDialog::on_ok() {
  model_.choose_equation_colour(selected_colour(colour));
  const std::string refused = model_.ok();
  if (refused.empty()) {
    accept();
    return;
  }
  show_message_box(this, QString::fromUtf8(Msg(refused.c_str())), true);
  styles->setCurrentIndex(model_.position());
  show_selection();
  select_for_typing(name);
}

bool run_math_styles(QWidget* parent, docDocument& doc) {
  MathStylesModel model(doc);
  return modal_accepted<MathStylesDialog>(parent, model);
}

}  // namespace desk
