// The evaluation style and tab stops dialogs over their models.
#pragma once

#include <QDialog>
#include <cstdint>

#include "sheetdialogs/eval_style_model.h"
#include "sheetdialogs/tab_stops_model.h"

class docDocument;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace desk {

// Edits the worksheet's four evaluation style bytes; true (and the bytes written) on OK.
bool run_eval_style_dialog(QWidget* parent, uint8_t (&options)[4]);
// The same over the worksheet's own options.
bool run_eval_style_dialog(QWidget* parent, docDocument& doc);
// Edits the stops of `model`; true (and the model written) on OK.
bool run_format_tabs_dialog(QWidget* parent, TabsDialogModel& model);

class CEvalStyleDlg : public QDialog {
  Q_OBJECT

 public:
  CEvalStyleDlg(const uint8_t (&options)[4], QWidget* parent = nullptr);
  // The choices as the controls show them.
  const EvalStyleModel& model();

  QCheckBox* in_place;
  QCheckBox* comments;
  QRadioButton* positions[3];  // below with space opened, below, beside

 private:
  void follow_in_place();
  EvalStyleModel model_;
};

class CFormatTabDlg : public QDialog {
  Q_OBJECT

 public:
  CFormatTabDlg(const TabsDialogModel& model, QWidget* parent = nullptr);
  void accept() override;
  // Writes the stops into `model` after an accepted run.
  void write_result(TabsDialogModel& model) const { model = result_; }

  QLineEdit* position;
  QListWidget* list;
  QPushButton* set_button;
  QPushButton* clear_button;
  QPushButton* clear_all_button;
  QCheckBox* kind;
  QLabel* label;
  QLabel* message;
  QPushButton* ok_button;

 private:
  void refill();
  void update_buttons();
  // Shows a refusal and puts the focus back on the edit; false when there was one.
  bool shown(const std::optional<TabStopsModel::Refusal>& refusal);
  void focus_entry();
  TabStopsModel model_;
  TabsDialogModel result_;
};

}  // namespace desk
