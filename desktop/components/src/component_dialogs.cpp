#include "desktop/component_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "desktop/form_page_rules.h"
#include "desktop/help_pages.h"
#include "desktop/property_page_rules.h"
#include "desktop/table_property_sheet.h"

namespace desk {

namespace {

// The component list's type-ahead: the keys typed without a pause name a component, found by
// the insertion model. The pause is measured between the presses as the user typed them, not
// as the program handled them, so a busy moment does not split a name; a name that means no
// component leaves nothing chosen, so Finish cannot insert another one.
class ComponentTypeAheadList final : public QListWidget {
 public:
  ComponentTypeAheadList(const ComponentInsertion& model, QWidget* parent) : QListWidget(parent), model_(model) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const QString text = event->text();
    const bool typed = !text.isEmpty() && text.at(0).isPrint() &&
                       (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
    if (!typed) {
      QListWidget::keyPressEvent(event);
      return;
    }
    const quint64 at = event->timestamp();
    const auto pause = static_cast<quint64>(QApplication::keyboardInputInterval());
    if (at < last_key_ || at - last_key_ > pause) typed_.clear();
    last_key_ = at;
    typed_ += text;
    const int row = model_.find(typed_.toStdString());
    setCurrentRow(row);
    if (row < 0) clearSelection();
    event->accept();
  }

 private:
  const ComponentInsertion& model_;
  QString typed_;
  quint64 last_key_ = 0;
};

}  // namespace

InsertComponentDialog::InsertComponentDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Insert Component"));
  auto* layout = new QVBoxLayout(this);
  list_ = new ComponentTypeAheadList(model_, this);
  for (const ComponentInsertion::Choice& choice : model_.choices()) list_->addItem(QString::fromStdString(choice.display));
  layout->addWidget(list_);
  auto* buttons = new QDialogButtonBox(this);
  finish_ = buttons->addButton(tr("Finish"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QDialogButtonBox::Cancel);
  layout->addWidget(buttons);
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { selection_changed(row); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { finish(); });
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { finish(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  if (model_.selected() >= 0) list_->setCurrentRow(model_.selected());
  selection_changed(model_.selected());
}

void InsertComponentDialog::selection_changed(int row) {
  model_.select(row);
  finish_->setEnabled(model_.selected() >= 0);
  finish_->setText(model_.selection_has_wizard() ? tr("Next >") : tr("Finish"));
}

void InsertComponentDialog::finish() {
  prog_id_ = model_.finish();
  if (!prog_id_.empty()) accept();
}

std::optional<std::string> ask_component(QWidget* parent) {
  InsertComponentDialog dialog(parent);
  if (dialog.exec() != QDialog::Accepted || dialog.prog_id().empty()) return std::nullopt;
  return dialog.prog_id();
}

ComponentPropertiesDialog::ComponentPropertiesDialog(eqRegion* component_equation, QWidget* parent)
    : QDialog(parent), model_(component_equation) {
  setWindowTitle(tr("Properties"));
  auto* layout = new QVBoxLayout(this);
  auto* tabs = new QTabWidget(this);
  layout->addWidget(tabs);
  for (size_t p = 0; p < model_.pages().size(); ++p) {
    const ComponentSheet::Page& info = model_.pages()[p];
    auto* page = new QWidget(tabs);
    auto* form = new QFormLayout(page);
    for (size_t f = 0; f < info.fields.size(); ++f) {
      const ComponentSheet::Field& field = info.fields[f];
      const QString label = QString::fromStdString(field.label);
      const QString value = QString::fromStdString(model_.value(p, f));
      switch (field.kind) {
        case ComponentSheet::Kind::check: {
          auto* box = new QCheckBox(label, page);
          box->setTristate(value == "2");
          box->setCheckState(value == "1" ? Qt::Checked : value == "2" ? Qt::PartiallyChecked : Qt::Unchecked);
          box->setObjectName(QString::fromStdString(field.property));
          connect(box, &QCheckBox::stateChanged, this, [this, p, f](int state) {
            model_.set_value(p, f, state == Qt::Checked ? "1" : state == Qt::PartiallyChecked ? "2" : "0");
          });
          form->addRow(box);
          break;
        }
        case ComponentSheet::Kind::radio: {
          auto* combo = new QComboBox(page);
          for (const std::string& choice : field.choices) combo->addItem(QString::fromStdString(choice));
          combo->setCurrentIndex(value.toInt());
          combo->setObjectName(QString::fromStdString(field.property));
          connect(combo, &QComboBox::currentIndexChanged, this,
                  [this, p, f](int index) { model_.set_value(p, f, std::to_string(index)); });
          form->addRow(label, combo);
          break;
        }
        case ComponentSheet::Kind::font: {
          // Where the controls disagree the field is empty and the button shows no family.
          auto* button = new QPushButton(value.isEmpty() ? QString() : table_sheet_font(value).family(), page);
          button->setObjectName(QString::fromStdString(field.property));
          connect(button, &QPushButton::clicked, this, [this, p, f, button] {
            bool chosen = false;
            const QFont font =
                QFontDialog::getFont(&chosen, table_sheet_font(QString::fromStdString(model_.value(p, f))), this);
            if (!chosen) return;
            model_.set_value(p, f, table_sheet_font_text(font).toStdString());
            button->setText(font.family());
          });
          form->addRow(label, button);
          break;
        }
        case ComponentSheet::Kind::button: {
          auto* button = new QPushButton(label, page);
          button->setObjectName(QString::fromStdString(field.property));
          connect(button, &QPushButton::clicked, this, [this, p, f, page] {
            model_.press(p, f);
            show_values(p, page);
          });
          form->addRow(button);
          break;
        }
        default: {
          auto* edit = new QLineEdit(value, page);
          edit->setObjectName(QString::fromStdString(field.property));
          connect(edit, &QLineEdit::textEdited, this,
                  [this, p, f](const QString& text) { model_.set_value(p, f, text.toStdString()); });
          form->addRow(label, edit);
          break;
        }
      }
      if (!field.enabled)
        if (auto* made = page->findChild<QWidget*>(QString::fromStdString(field.property))) made->setEnabled(false);
    }
    tabs->addTab(page, QString::fromStdString(info.title));
  }
  apply_form_page_rules(this);
  apply_property_page_rules(this);
  auto* buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply | QDialogButtonBox::Help, this);
  layout->addWidget(buttons);
  help_ = buttons->button(QDialogButtonBox::Help);
  connect(help_, &QPushButton::clicked, this, [this, tabs] { show_page_help(tabs->currentIndex()); });
  connect(tabs, &QTabWidget::currentChanged, this, [this](int p) { follow_page(p); });
  follow_page(tabs->currentIndex());
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    if (apply()) accept();
  });
  connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, [this] { apply(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void ComponentPropertiesDialog::follow_page(int p) {
  const ComponentSheet::Page* page =
      p >= 0 && static_cast<size_t>(p) < model_.pages().size() ? &model_.pages()[static_cast<size_t>(p)] : nullptr;
  help_->setEnabled(page != nullptr && !page->help_topic.empty());
  setWindowTitle(page != nullptr && !page->caption.empty() ? QString::fromStdString(page->caption) : tr("Properties"));
}

void ComponentPropertiesDialog::show_page_help(int p) {
  if (p < 0 || static_cast<size_t>(p) >= model_.pages().size()) return;
  const std::string& topic = model_.pages()[static_cast<size_t>(p)].help_topic;
  if (topic.empty()) return;
  // The help has no page per dialog topic: the components' page describes every sheet.
  if (show_help_page(topic) || show_help_page("components.html")) return;
  QMessageBox::information(this, windowTitle(), tr("The help pages are not installed."));
}

void ComponentPropertiesDialog::show_values(size_t p, QWidget* page) {
  const ComponentSheet::Page& info = model_.pages()[p];
  for (size_t f = 0; f < info.fields.size(); ++f) {
    const QString name = QString::fromStdString(info.fields[f].property);
    const QString value = QString::fromStdString(model_.value(p, f));
    if (auto* edit = page->findChild<QLineEdit*>(name)) edit->setText(value);
    if (auto* box = page->findChild<QCheckBox*>(name))
      box->setCheckState(value == "1" ? Qt::Checked : value == "2" ? Qt::PartiallyChecked : Qt::Unchecked);
    if (auto* combo = page->findChild<QComboBox*>(name)) combo->setCurrentIndex(value.toInt());
  }
}

bool ComponentPropertiesDialog::apply() {
  std::string error, reason;
  if (model_.apply(&error, &reason)) return true;
  const QString text = !reason.empty() ? QString::fromStdString(reason)
                                       : tr("The value of \"%1\" is not accepted.").arg(QString::fromStdString(error));
  QMessageBox::warning(this, windowTitle(), text);
  return false;
}

}  // namespace desk
