// The hyperlink dialog over its model: the target with Browse, the relative and pop-up checks,
// the status-line text, and Remove Link while an existing link is edited.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "sheetdialogs/hyperlink_model.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace desk {

// Chooses a file to link to; empty when none was chosen. Unset: the open-file box.
using LinkFileChooser = std::function<std::string(QWidget* parent)>;

// Runs the dialog over the worksheet's current region; true when a link was stored.
bool run_hyperlink_dialog(QWidget* parent, docDocument& doc, LinkFileChooser choose = {});

class CHyperlinkDlg : public QDialog {
  Q_OBJECT

 public:
  CHyperlinkDlg(docDocument* doc, LinkFileChooser choose, QWidget* parent = nullptr);
  void accept() override;

  QLineEdit* target;
  QLineEdit* status;
  QCheckBox* relative;
  QCheckBox* popup;
  QPushButton* browse;
  QPushButton* remove;
  QLabel* message;

 private:
  void read_fields();
  void show_fields();
  HyperlinkModel model_;
  LinkFileChooser choose_;
};

}  // namespace desk
