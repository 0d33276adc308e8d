// The evaluation style, tab stops and character dialogs over their models.
#pragma once

#include <QDialog>
#include <cstdint>

#include "sheetdialogs/eval_style_model.h"
#include "sheetdialogs/tab_stops_model.h"
#include "sheetdialogs/text_font_model.h"

class docDocument;
class QCheckBox;
class QFontComboBox;
class QSpinBox;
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
// The character properties of the current text region's selection; true on OK.
bool run_text_font_dialog(QWidget* parent, docDocument& doc);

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

// The character dialog: face, size, the three-state style checks, sub- and superscript and the
// colour; a check left partly checked keeps the selection's mixed values.
class CTextPropertyDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CTextPropertyDlg(TextFontModel& model, QWidget* parent = nullptr);
  void accept() override;

  QFontComboBox* face;
  QSpinBox* size;
  QCheckBox* bold;
  QCheckBox* italic;
  QCheckBox* underline;
  QCheckBox* strike;
  QCheckBox* subscript;
  QCheckBox* superscript;
  QPushButton* colour;

 private:
  void show_colour();
  TextFontModel& model_;
  std::optional<GUIService::Rgb> colour_;
  bool size_edited_ = false;
  bool face_edited_ = false;
};

}  // namespace desk
