// The equation debug view: the text of an equation region's expression tree (its address, the
// node at its cursor and the tree, one node a line) in a read-only window.
#pragma once

#include <QDialog>
#include <string>

class QPlainTextEdit;
class eqRegion;

namespace desk {

class CEqDbgDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CEqDbgDialog(const std::string& text, QWidget* parent = nullptr);

  QPlainTextEdit* text = nullptr;
};

// Shows the region's debug text modally.
void show_equation_debug_text(QWidget* parent, const eqRegion& region);

}  // namespace desk
