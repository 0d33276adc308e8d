// The Paste Special dialog: the forms the clipboard's data can be pasted in where the cursor
// is, the chosen one pasted as one undo step.
#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "clipboard/paste_special.h"

class QLabel;
class QListWidget;
class docDocument;

namespace desk {

class PasteSpecialDialog : public QDialog {
  Q_OBJECT

 public:
  PasteSpecialDialog(std::vector<PasteSpecialEntry> entries, QWidget* parent = nullptr);
  QListWidget* list() const { return list_; }
  QLabel* result() const { return result_; }
  // The entry chosen (none while nothing is chosen).
  std::optional<std::string> chosen() const;

 private:
  std::vector<PasteSpecialEntry> entries_;
  QListWidget* list_ = nullptr;
  QLabel* result_ = nullptr;
};

// Shows the dialog over what the host clipboard holds and pastes the choice; false on Cancel
// and when the clipboard holds nothing the place takes (then a message says so).
bool run_paste_special(QWidget* parent, docDocument& doc);

}  // namespace desk
