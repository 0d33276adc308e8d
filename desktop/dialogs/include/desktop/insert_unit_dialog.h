// The modeless Insert Unit dialog over its model: the worksheet's unit system, its dimensions
// and the units of the chosen one; Insert keeps it open, OK inserts and closes. It follows the
// active worksheet and its cursor when activated and at idle time while it waits in the
// background (an idle-time object of the library).
#pragma once

#include <QDialog>
#include <memory>

#include "desktop/insert_function_dialog.h"

class InsertUnitModel;
class QLabel;
class QListWidget;
class QPushButton;

namespace desk {

class CInsertUnitDialog : public QDialog, public CIdleTimeEvent {
  Q_OBJECT

 public:
  explicit CInsertUnitDialog(ActiveWorksheet active, QWidget* parent = nullptr);
  ~CInsertUnitDialog() override;

  InsertUnitModel& model() { return *model_; }
  // Follows the active worksheet: caption, lists, selection and buttons.
  void sync();
  // At idle time: sync while the dialog is shown and another window is active.
  void OnIdleTime() override;

  QLabel* system_caption;
  QListWidget* dimensions;
  QListWidget* units;
  // What the selected unit measures and its description, in the worksheet's unit system.
  QLabel* details;
  QPushButton* insert_button;
  QPushButton* ok_button;
  QPushButton* cancel_button;
  // Opens the help page on units.
  QPushButton* help_button;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void show_model();
  void on_insert();

  std::unique_ptr<InsertUnitModel> model_;
  ActiveWorksheet active_;
  IdleProcessingUser idle_user_;
};

// Shows the one Insert Unit dialog of the process (made on first use, then brought forward);
// answers it, or null when the engine's units cannot be had.
CInsertUnitDialog* show_insert_unit(QWidget* parent, ActiveWorksheet active);

}  // namespace desk
