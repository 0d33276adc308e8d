// The equation debug view: the text of an equation region's expression tree (its address, the
// node at its cursor and the tree, one node a line) in a read-only window, shown modally or as
// the region's modeless view that follows its edits.
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>

#include "app/sheet_core.h"
#include "desktop/idle_processing.h"

class QPlainTextEdit;
class docDocument;
class eqRegion;

namespace desk {

class CEqDbgDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CEqDbgDialog(const std::string& text, QWidget* parent = nullptr);
  // Shows the text (lines end with carriage return and line feed).
  void set_text(const std::string& text);

  QPlainTextEdit* text = nullptr;
};

// Shows the region's debug text modally.
void show_equation_debug_text(QWidget* parent, const eqRegion& region);

using ActiveWorksheet = std::function<docDocument*()>;

// The modeless view of one equation region: shown without taking the focus, and its text built
// again at idle time after every event, so after each key the region handles, while the active
// worksheet holds the region. It deletes itself when closed.
class EquationDebugView : public CEqDbgDialog, public CIdleTimeEvent {
  Q_OBJECT
 public:
  EquationDebugView(ActiveWorksheet worksheet, const eqRegion& region, QWidget* parent = nullptr);
  uint64_t region_identity() const { return region_; }
  // Builds the text again; false (the text kept) when the active worksheet lacks the region.
  bool refresh();
  void OnIdleTime() override {
    if (isVisible()) refresh();
  }

 private:
  ActiveWorksheet worksheet_;
  uint64_t region_;
  std::string shown_;
  IdleProcessingUser idle_user_;
};

// Opens the region's modeless view (one a region, a child of `parent`) or refreshes the open one.
EquationDebugView* open_equation_debug_view(QWidget* parent, ActiveWorksheet worksheet, const eqRegion& region);

}  // namespace desk
