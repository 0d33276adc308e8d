// The modeless Insert Function dialog over its model: categories, functions, the prototype and
// description of the selected one; Insert keeps it open, OK inserts and closes. It follows the
// active worksheet when activated and at idle time (an idle-time object of the library).
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "app/sheet_core.h"
#include "desktop/idle_processing.h"

class FunctionCatalogue;
class InsertFunctionModel;
class docDocument;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace desk {

// The worksheet the modeless dialogs work on now (null: none).
using ActiveWorksheet = std::function<docDocument*()>;

class CInsertFunctionDialog : public QDialog, public CIdleTimeEvent {
  Q_OBJECT

 public:
  CInsertFunctionDialog(const FunctionCatalogue& catalogue, ActiveWorksheet active, QWidget* parent = nullptr);
  ~CInsertFunctionDialog() override;

  InsertFunctionModel& model() { return *model_; }
  // Enables OK and Insert as the active worksheet allows.
  void update_enabling();
  // At idle time: the enabling again while the dialog is shown.
  void OnIdleTime() override;
  // Cancel and Escape remember the list positions.
  void reject() override;

  QListWidget* categories;
  QListWidget* functions;
  QLineEdit* prototype;
  QPlainTextEdit* description;
  QPushButton* insert_button;
  QPushButton* help_button;
  QPushButton* ok_button;
  QPushButton* cancel_button;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void show_functions();
  void show_selection();
  void on_insert();
  void on_ok();

  std::unique_ptr<InsertFunctionModel> model_;
  ActiveWorksheet active_;
  IdleProcessingUser idle_user_;
};

// Shows the one Insert Function dialog of the process (made on first use, then brought
// forward) over the process's catalogue; answers it.
CInsertFunctionDialog* show_insert_function(QWidget* parent, ActiveWorksheet active);

}  // namespace desk
