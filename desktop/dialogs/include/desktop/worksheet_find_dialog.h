// The modeless Find and Replace dialogs of a worksheet over their model: the texts, match case,
// whole words, direction (Find), text and math regions; Find Next, Replace and Replace All act
// on the worksheet active when the dialog opened, and the dialog closes once another one is
// active.
#pragma once

#include <QDialog>
#include <memory>
#include <optional>
#include <string>

#include "desktop/insert_function_dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace findrep {
class FindReplaceDialogModel;
}

namespace desk {

class CFindReplaceDlg : public QDialog {
  Q_OBJECT

 public:
  CFindReplaceDlg(bool find_only, ActiveWorksheet active, QWidget* parent = nullptr);
  ~CFindReplaceDlg() override;

  findrep::FindReplaceDialogModel& model() { return *model_; }
  bool find_only() const;
  // The idle check: closes the dialog when no worksheet, or another one, is active.
  void check_worksheet();

  QLineEdit* find_text;
  QLineEdit* replace_text = nullptr;  // Replace only
  QCheckBox* match_case;
  QCheckBox* whole_word;
  QCheckBox* search_text;
  QCheckBox* search_math;
  QRadioButton* up = nullptr;  // Find only
  QRadioButton* down = nullptr;
  QPushButton* find_next;
  QPushButton* replace = nullptr;  // Replace only
  QPushButton* replace_all = nullptr;
  QPushButton* cancel;

 private:
  void update_buttons();
  void take_checks();
  // Runs a button's work on the worksheet and repaints it.
  template <class Work>
  void on_worksheet(Work work);

  std::unique_ptr<findrep::FindReplaceDialogModel> model_;
  ActiveWorksheet active_;
  docDocument* worksheet_;
  QTimer* idle_;
};

// Opens the Find (find_only) or Replace dialog over the active worksheet: an open one of the
// same kind is brought forward, one of the other kind is closed first. Null without a worksheet.
CFindReplaceDlg* show_find_replace(QWidget* parent, ActiveWorksheet active, bool find_only);
// The open Find or Replace dialog (null: none).
CFindReplaceDlg* open_find_replace();

}  // namespace desk
