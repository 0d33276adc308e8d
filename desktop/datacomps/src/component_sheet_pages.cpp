#include "desktop/component_sheet_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "desktop/table_property_sheet.h"

namespace desk {
namespace {

Qt::CheckState sheet_check_state(const QString& value) {
  return value == "1" ? Qt::Checked : value == "2" ? Qt::PartiallyChecked : Qt::Unchecked;
}

// The field's widget on `page`, added to `form`, writing into the model as it is edited.
void add_sheet_field(ComponentSheet& model, size_t p, size_t f, QWidget* page, QFormLayout* form) {
  const ComponentSheet::Field& field = model.pages()[p].fields[f];
  const QString label = QString::fromStdString(field.label);
  const QString value = QString::fromStdString(model.value(p, f));
  QWidget* widget = nullptr;
  switch (field.kind) {
    case ComponentSheet::Kind::check: {
      auto* box = new QCheckBox(label, page);
      box->setTristate(value == "2");
      box->setCheckState(sheet_check_state(value));
      QObject::connect(box, &QCheckBox::stateChanged, page, [&model, p, f](int state) {
        model.set_value(p, f, state == Qt::Checked ? "1" : state == Qt::PartiallyChecked ? "2" : "0");
      });
      form->addRow(box);
      widget = box;
      break;
    }
    case ComponentSheet::Kind::radio: {
      auto* combo = new QComboBox(page);
      for (const std::string& choice : field.choices) combo->addItem(QString::fromStdString(choice));
      combo->setCurrentIndex(value.toInt());
      QObject::connect(combo, &QComboBox::currentIndexChanged, page,
                       [&model, p, f](int index) { model.set_value(p, f, std::to_string(index)); });
      form->addRow(label, combo);
      widget = combo;
      break;
    }
    case ComponentSheet::Kind::font: {
      // Where the controls disagree the field is empty and the button shows no family.
      auto* button = new QPushButton(value.isEmpty() ? QString() : table_sheet_font(value).family(), page);
      QObject::connect(button, &QPushButton::clicked, page, [&model, p, f, button] {
        bool chosen = false;
        const QFont font = QFontDialog::getFont(&chosen, table_sheet_font(QString::fromStdString(model.value(p, f))),
                                                button->window());
        if (!chosen) return;
        model.set_value(p, f, table_sheet_font_text(font).toStdString());
        button->setText(font.family());
      });
      form->addRow(label, button);
      widget = button;
      break;
    }
    case ComponentSheet::Kind::button: {
      auto* button = new QPushButton(label, page);
      QObject::connect(button, &QPushButton::clicked, page, [&model, p, f, page] {
        model.press(p, f);
        show_component_sheet_values(model, p, page);
      });
      form->addRow(button);
      widget = button;
      break;
    }
    default: {
      auto* edit = new QLineEdit(value, page);
      QObject::connect(edit, &QLineEdit::textEdited, page,
                       [&model, p, f](const QString& text) { model.set_value(p, f, text.toStdString()); });
      form->addRow(label, edit);
      widget = edit;
      break;
    }
  }
  widget->setObjectName(QString::fromStdString(field.property));
  if (!field.enabled) widget->setEnabled(false);
}

}  // namespace

void add_component_sheet_pages(QTabWidget* tabs, ComponentSheet& model) {
  for (size_t p = 0; p < model.pages().size(); ++p) {
    const ComponentSheet::Page& info = model.pages()[p];
    auto* page = new QWidget(tabs);
    auto* form = new QFormLayout(page);
    for (size_t f = 0; f < info.fields.size(); ++f) add_sheet_field(model, p, f, page, form);
    tabs->addTab(page, QString::fromStdString(info.title));
  }
}

void show_component_sheet_values(ComponentSheet& model, size_t p, QWidget* page) {
  const ComponentSheet::Page& info = model.pages()[p];
  for (size_t f = 0; f < info.fields.size(); ++f) {
    const QString name = QString::fromStdString(info.fields[f].property);
    const QString value = QString::fromStdString(model.value(p, f));
    if (auto* edit = page->findChild<QLineEdit*>(name)) edit->setText(value);
    if (auto* box = page->findChild<QCheckBox*>(name)) box->setCheckState(sheet_check_state(value));
    if (auto* combo = page->findChild<QComboBox*>(name)) combo->setCurrentIndex(value.toInt());
  }
}

}  // namespace desk
