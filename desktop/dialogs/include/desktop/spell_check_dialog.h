// The spell-check dialog's window: a modeless QDialog whose widgets show the dialog model and
// hand it what the user does. The check runs below and waits in pump_messages.
#pragma once

#include <QDialog>
#include <QPointer>

#include "sheettext/spell_dialog.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace desk {

class SpellCheckDialog final : public QDialog {
  Q_OBJECT

 public:
  SpellCheckDialog(SpellDialogModel& model, QWidget* parent);
  // Shows the model's contents and states in the widgets.
  void refresh();

  QLineEdit* word_field() const { return word_; }
  // The replacement box: its edit field and its list of suggestions.
  QLineEdit* replacement() const { return replacement_; }
  QListWidget* suggestions() const { return list_; }
  QPushButton* button(int control) const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void pressed(int control);

  SpellDialogModel& model_;
  QLineEdit* word_;
  QLineEdit* replacement_;
  QListWidget* list_;
  QPushButton* ignore_;
  QPushButton* change_;
  QPushButton* add_;
  QPushButton* more_;
  QPushButton* resume_;
  QPushButton* cancel_;
  bool refreshing_ = false;
};

// The dialog's window as the check asks for it; the program's application host hands it out.
// The dialog has no parent, so that the main window, disabled during the check, does not take
// it along.
class QtSpellDialogWindow final : public SpellDialogWindow {
 public:
  bool create(SpellDialogModel& model, docDocumentView* view) override;
  void destroy() override;
  void update() override;
  void activate() override;
  void pump_messages() override;
  void enable_main_window(bool on) override;

  SpellCheckDialog* dialog() const { return dialog_; }

 private:
  QPointer<SpellCheckDialog> dialog_;
};

}  // namespace desk
