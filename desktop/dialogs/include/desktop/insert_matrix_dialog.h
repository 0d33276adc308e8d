// The modeless Insert Matrix dialog over its model: rows and columns; Insert and Delete keep it
// open, OK inserts and closes after a successful insertion. Its buttons follow the active
// worksheet when activated and at idle time (an idle-time object of the library).
#pragma once

#include <QDialog>

#include "app/sheet_core.h"
#include "desktop/idle_processing.h"

#include "desktop/insert_function_dialog.h"
#include "sheetdialogs/insert_matrix_model.h"

class QPushButton;
class QSpinBox;

namespace desk {

class CInsertMatrixDialog : public QDialog, public CIdleTimeEvent {
  Q_OBJECT

 public:
  explicit CInsertMatrixDialog(ActiveWorksheet active, QWidget* parent = nullptr);

  InsertMatrixModel& model() { return model_; }
  void update_buttons();
  // At idle time: the buttons again while the dialog is shown.
  void OnIdleTime() override;
  // The message key the last action left for the status line ("" for none).
  const std::string& status_key() const { return model_.status_key(); }

  QSpinBox* rows;
  QSpinBox* columns;
  QPushButton* insert_button;
  QPushButton* delete_button;
  QPushButton* ok_button;
  QPushButton* cancel_button;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void store();
  void after_action(bool succeeded);

  InsertMatrixModel model_;
  ActiveWorksheet active_;
  IdleProcessingUser idle_user_;
};

// Shows the one Insert Matrix dialog of the process (made on first use, then brought forward).
CInsertMatrixDialog* show_insert_matrix(QWidget* parent, ActiveWorksheet active);

}  // namespace desk
