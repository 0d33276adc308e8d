// The e-book batch in the program: its option dialog and file dialog, the e-book's window and
// the worksheets it converts, or the same without a person for scripts.
#pragma once

#include <QDialog>
#include <string>
#include <utility>
#include <vector>

#include "desktop/ebook_batch.h"

class QCheckBox;

namespace tsauto {

// Runs the batch with the dialogs (`restricted`: the short option dialog).
void run_ebook_batch_with_dialogs(bool restricted);

// Runs the batch on `book` with `steps`, no dialog shown: the messages the run gave, in order.
std::vector<std::string> run_ebook_batch_scripted(const std::string& book, const QuibModeSteps& steps);

// The option dialog: a check box per step; the restricted form keeps its width, is 100 pixels
// high and shows only the dump and index boxes.
class QuibModeDialog final : public QDialog {
 public:
  QuibModeDialog(QWidget* parent, const QuibModeSteps& steps, bool restricted);
  QuibModeSteps steps() const;
  QCheckBox* box(int id) const;

 private:
  QuibModeSteps base_;
  std::vector<std::pair<int, QCheckBox*>> boxes_;
};

}  // namespace tsauto
