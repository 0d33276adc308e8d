#include "desktop/spell_check_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>


namespace desk {

namespace {

QString latin1_text(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<int>(text.size())); }
std::string latin1(const QString& text) { return text.toLatin1().toStdString(); }

}  // namespace

SpellCheckDialog::SpellCheckDialog(SpellDialogModel& model, QWidget* parent) : QDialog(parent), model_(model) {
  setWindowTitle(tr("Check Spelling"));
  setObjectName("SPELLDLG");
  word_ = new QLineEdit(this);
  word_->setReadOnly(true);
  replacement_ = new QLineEdit(this);
  list_ = new QListWidget(this);
  ignore_ = new QPushButton(tr("&Ignore"), this);
  change_ = new QPushButton(tr("&Change"), this);
  add_ = new QPushButton(tr("&Add"), this);
  more_ = new QPushButton(tr("&Suggest"), this);
  resume_ = new QPushButton(tr("&Resume"), this);
  cancel_ = new QPushButton(tr("Close"), this);

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(tr("Not found:"), this), 0, 0);
  grid->addWidget(word_, 0, 1);
  grid->addWidget(new QLabel(tr("Change to:"), this), 1, 0);
  grid->addWidget(replacement_, 1, 1);
  grid->addWidget(list_, 2, 1);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {ignore_, resume_, change_, add_, more_, cancel_}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch();
  grid->addLayout(buttons, 0, 2, 3, 1);

  connect(ignore_, &QPushButton::clicked, this, [this] { pressed(SPELL_IGNORE_BUTTON); });
  connect(change_, &QPushButton::clicked, this, [this] { pressed(SPELL_CHANGE_BUTTON); });
  connect(add_, &QPushButton::clicked, this, [this] { pressed(SPELL_ADD_BUTTON); });
  connect(more_, &QPushButton::clicked, this, [this] { pressed(SPELL_MORE_BUTTON); });
  connect(resume_, &QPushButton::clicked, this, [this] { pressed(SPELL_RESUME_BUTTON); });
  connect(cancel_, &QPushButton::clicked, this, [this] { pressed(SPELL_CANCEL_BUTTON); });
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (refreshing_) return;
    model_.select_suggestion(row);
    refresh();
  });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    model_.double_click_suggestion(list_->row(item));
    refresh();
  });
  connect(replacement_, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.edit_replacement(latin1(text));
    refresh();
  });
  word_->installEventFilter(this);
  refresh();
}

QPushButton* SpellCheckDialog::button(int control) const {
  switch (control) {
    case SPELL_IGNORE_BUTTON: return ignore_;
    case SPELL_CHANGE_BUTTON: return change_;
    case SPELL_ADD_BUTTON: return add_;
    case SPELL_MORE_BUTTON: return more_;
    case SPELL_RESUME_BUTTON: return resume_;
    case SPELL_CANCEL_BUTTON: return cancel_;
    default: return nullptr;
  }
}

void SpellCheckDialog::pressed(int control) {
  model_.press(control);
  refresh();
}

void SpellCheckDialog::refresh() {
  refreshing_ = true;
  word_->setText(latin1_text(model_.word()));
  if (latin1(replacement_->text()) != model_.replacement()) replacement_->setText(latin1_text(model_.replacement()));
  QStringList entries;
  for (const std::string& s : model_.suggestions()) entries << latin1_text(s);
  QStringList shown;
  for (int i = 0; i < list_->count(); ++i) shown << list_->item(i)->text();
  if (shown != entries) {
    list_->clear();
    list_->addItems(entries);
  }
  list_->setCurrentRow(model_.selected());
  word_->setEnabled(model_.enabled(SPELL_WORD_FIELD));
  replacement_->setEnabled(model_.enabled(SPELL_REPLACEMENT));
  list_->setEnabled(model_.enabled(SPELL_REPLACEMENT));
  for (int control : {SPELL_IGNORE_BUTTON, SPELL_CHANGE_BUTTON, SPELL_ADD_BUTTON, SPELL_MORE_BUTTON, SPELL_RESUME_BUTTON,
                      SPELL_CANCEL_BUTTON}) {
    QPushButton* b = button(control);
    b->setEnabled(model_.enabled(control));
    b->setVisible(model_.visible(control));
    b->setDefault(model_.default_button() == control);
  }
  if (model_.focus() == SPELL_REPLACEMENT)
    replacement_->setFocus();
  else if (QPushButton* b = button(model_.focus()))
    b->setFocus();
  refreshing_ = false;
}

void SpellCheckDialog::closeEvent(QCloseEvent* event) {
  model_.close_request();
  event->accept();
}

void SpellCheckDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() && QApplication::activeWindow() != nullptr &&
      QApplication::activeWindow() != this) {
    model_.deactivated_to_own_window();
    refresh();
  }
  QDialog::changeEvent(event);
}

bool SpellCheckDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == word_ && event->type() == QEvent::FocusIn && !refreshing_) {
    model_.word_field_focused();
    refresh();
  }
  return QDialog::eventFilter(watched, event);
}

// ---- the window the check uses

bool QtSpellDialogWindow::create(SpellDialogModel& model, docDocumentView*) {
  if (dialog_ != nullptr) return true;
  dialog_ = new SpellCheckDialog(model, nullptr);
  dialog_->setAttribute(Qt::WA_DeleteOnClose, false);
  dialog_->setModal(false);
  dialog_->show();
  return true;
}

void QtSpellDialogWindow::destroy() {
  delete dialog_.data();
  dialog_ = nullptr;
}

void QtSpellDialogWindow::update() {
  if (dialog_ != nullptr) dialog_->refresh();
}

void QtSpellDialogWindow::activate() {
  if (dialog_ != nullptr) {
    dialog_->raise();
    dialog_->activateWindow();
  }
}

void QtSpellDialogWindow::pump_messages() {
  if (dialog_ != nullptr) dialog_->refresh();
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
  // A closed dialog stops the check.
  if (dialog_ == nullptr || !dialog_->isVisible()) set_spell_action(SPELL_STOP);
}

void QtSpellDialogWindow::enable_main_window(bool on) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != dialog_.data() && w->inherits("QMainWindow")) w->setEnabled(on);
}

}  // namespace desk
