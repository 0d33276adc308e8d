#include "desktop/component_dialogs.h"
#include "desktop/whole_tab_titles.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "desktop/closing_dialog_keys.h"
#include "desktop/component_sheet_pages.h"
#include "desktop/form_page_rules.h"
#include "desktop/help_pages.h"
#include "desktop/property_page_rules.h"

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
  finish_ = buttons->addButton(tr("&Finish"), QDialogButtonBox::AcceptRole);
  click_at_once(*finish_);
  buttons->addButton(QDialogButtonBox::Cancel);
  help_ = buttons->addButton(QDialogButtonBox::Help);
  layout->addWidget(buttons);
  // The components' page of the help tells how to insert one.
  connect(help_, &QPushButton::clicked, this, [this] {
    if (!show_help_page("components.html"))
      QMessageBox::information(this, windowTitle(), tr("The help pages are not installed."));
  });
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
  finish_->setText(model_.selection_has_wizard() ? tr("&Next >") : tr("&Finish"));
}

void InsertComponentDialog::finish() {
  prog_id_ = model_.finish();
  if (!prog_id_.empty()) accept();
}

std::optional<std::string> ask_component(QWidget* parent) {
  InsertComponentDialog dialog(parent);
  if (exec_passing_keys(dialog) != QDialog::Accepted || dialog.prog_id().empty()) return std::nullopt;
  return dialog.prog_id();
}

ComponentPropertiesDialog::ComponentPropertiesDialog(eqRegion* component_equation, QWidget* parent)
    : QDialog(parent), model_(component_equation) {
  setWindowTitle(tr("Properties"));
  auto* layout = new QVBoxLayout(this);
  auto* tabs = new QTabWidget(this);
  desk::show_whole_tab_titles(*tabs);
  layout->addWidget(tabs);
  add_component_sheet_pages(tabs, model_);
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

bool ComponentPropertiesDialog::apply() {
  std::string error, reason;
  if (model_.apply(&error, &reason)) return true;
  const QString text = !reason.empty() ? QString::fromStdString(reason)
                                       : tr("The value of \"%1\" is not accepted.").arg(QString::fromStdString(error));
  QMessageBox::warning(this, windowTitle(), text);
  return false;
}

}  // namespace desk
