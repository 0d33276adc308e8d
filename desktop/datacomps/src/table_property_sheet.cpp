#include "desktop/table_property_sheet.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QVBoxLayout>

namespace desk {

QFont table_sheet_font(const QString& text) {
  // "height;weight;italic;face": height in pixels (negative: the character height).
  const QStringList parts = text.split(';');
  QFont font;
  if (parts.size() < 4) return font;
  font.setFamily(parts.mid(3).join(';'));
  const int height = parts[0].toInt();
  if (height != 0) font.setPixelSize(height < 0 ? -height : height);
  font.setWeight(static_cast<QFont::Weight>(std::clamp(parts[1].toInt(), 1, 1000)));
  font.setItalic(parts[2] == "1");
  return font;
}

QString table_sheet_font_text(const QFont& font) {
  const int pixels = font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF() * 96.0 / 72.0);
  return QString("%1;%2;%3;%4")
      .arg(-std::max(pixels, 1))
      .arg(static_cast<int>(font.weight()))
      .arg(font.italic() ? 1 : 0)
      .arg(font.family().left(31));
}

TablePropertiesDialog::TablePropertiesDialog(IUnknown* control, const std::string& caption, QWidget* parent)
    : QDialog(parent), model_(control) {
  setWindowTitle(QString::fromStdString(caption));
  auto* layout = new QVBoxLayout(this);
  auto* tabs = new QTabWidget(this);
  layout->addWidget(tabs);
  for (size_t p = 0; p < model_.pages().size(); ++p) {
    const ComponentSheet::Page& info = model_.pages()[p];
    auto* page = new QWidget(tabs);
    auto* form = new QFormLayout(page);
    for (size_t f = 0; f < info.fields.size(); ++f) {
      QWidget* widget = field_widget(p, f, page);
      if (info.fields[f].kind == ComponentSheet::Kind::check) form->addRow(widget);
      else form->addRow(QString::fromStdString(info.fields[f].label), widget);
    }
    tabs->addTab(page, QString::fromStdString(info.title));
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    if (apply()) accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QWidget* TablePropertiesDialog::field_widget(size_t p, size_t f, QWidget* parent) {
  const ComponentSheet::Field& field = model_.pages()[p].fields[f];
  const QString value = QString::fromStdString(model_.value(p, f));
  QWidget* widget = nullptr;
  switch (field.kind) {
    case ComponentSheet::Kind::check: {
      auto* box = new QCheckBox(QString::fromStdString(field.label), parent);
      box->setChecked(value == "1");
      connect(box, &QCheckBox::toggled, this, [this, p, f](bool on) { model_.set_value(p, f, on ? "1" : "0"); });
      widget = box;
      break;
    }
    case ComponentSheet::Kind::radio: {
      auto* combo = new QComboBox(parent);
      for (const std::string& choice : field.choices) combo->addItem(QString::fromStdString(choice));
      combo->setCurrentIndex(value.toInt());
      connect(combo, &QComboBox::currentIndexChanged, this,
              [this, p, f](int index) { model_.set_value(p, f, std::to_string(index)); });
      widget = combo;
      break;
    }
    case ComponentSheet::Kind::font: {
      auto* button = new QPushButton(table_sheet_font(value).family(), parent);
      connect(button, &QPushButton::clicked, this, [this, p, f, button] {
        bool chosen = false;
        const QFont font = QFontDialog::getFont(&chosen, table_sheet_font(QString::fromStdString(model_.value(p, f))), this);
        if (!chosen) return;
        model_.set_value(p, f, table_sheet_font_text(font).toStdString());
        button->setText(font.family());
      });
      widget = button;
      break;
    }
    default: {
      auto* edit = new QLineEdit(value, parent);
      connect(edit, &QLineEdit::textEdited, this,
              [this, p, f](const QString& text) { model_.set_value(p, f, text.toStdString()); });
      widget = edit;
      break;
    }
  }
  widget->setObjectName(QString::fromStdString(field.property));
  return widget;
}

bool TablePropertiesDialog::apply() {
  std::string error;
  if (model_.apply(&error)) return true;
  QMessageBox::warning(this, windowTitle(), tr("The value of \"%1\" is not accepted.").arg(QString::fromStdString(error)));
  return false;
}

}  // namespace desk
