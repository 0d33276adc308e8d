// The read-only popup view: a worksheet window that can be looked at, scrolled, selected in and
// copied from, but not typed into, edited by command or dropped on. Refused input beeps.
#pragma once

#include "desktop/tessary_view.h"

class CTessaryShadowView : public CTessaryView {
  Q_OBJECT

 public:
  explicit CTessaryShadowView(CTessaryDoc* doc, QWidget* parent = nullptr);

  bool read_only() const override { return true; }
  // False for the editing commands of the view (delete and insert lines, Enter, Cut, Paste,
  // Undo and Redo, the plot, matrix, function and text insertions, optimisation, symbolic
  // evaluation).
  bool accepts_command(int id) const override;
  // The refused command numbers.
  static bool is_refused_command(int id);

 protected:
  bool refuses_keys() const override { return true; }
};
