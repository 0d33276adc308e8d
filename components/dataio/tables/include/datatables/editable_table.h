// The editing that the two editable tables share: opening and committing the cell editor,
// turning typed text into a cell, growing the matrix, inserting and deleting rows and columns,
// pasting a table of text, and the keys and commands around them; and their step, which sends
// the value on.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gridctrl/cell_input.h"
#include "gridctrl/grid_ctrl.h"
#include "gridctrl/grid_data.h"

// What typed text becomes: a number, a complex number, a fraction or a text.
struct TypedCell {
  GridCell cell;
  bool complex = false;
  // The text read as a fraction (or whole number) entirely; `mixed` when its whole part is not 0.
  bool fraction = false;
  bool mixed = false;
};
TypedCell text_to_cell(const std::string& text);
// Tab-separated rows of typed cells as a new matrix in the empty `out` (complex when a cell is
// complex, unless `real_only` keeps the real parts only); false for a blank or oversized text.
bool table_from_text(const std::string& text, CLWDataFactory& factory, bool real_only, CLWDataValue& out);

// Commands of the editable tables.
enum EditableTableCommand : uint32_t {
  ID_TABLE_COPY_ALL = 32771, ID_TABLE_PASTE_ALL = 32772, ID_TABLE_IMPORT = 32774, ID_TABLE_DELETE = 32777,
  ID_TABLE_INSERT = 32779, ID_EDIT_UNDO = 57643,
};

class CEditableTable : public CGridCtrl {
 public:
  // Runs the insert or delete dialog; false when cancelled. Without one given, the table's
  // services run it.
  using DialogRunner = std::function<bool(CCellRowColumnDlg&)>;
  void set_dialog_runner(DialogRunner runner) { dialog_ = std::move(runner); }

  CCellInput* editor() const { return editor_.get(); }
  bool BeginEdit(int32_t row, int32_t column) override;
  bool EndEdit(CCellInput& editor) override;
  // Stores a typed text into a cell, growing the value as needed; false when nothing changed.
  virtual bool StoreTypedText(int32_t row, int32_t column, const std::string& text);
  // The clipboard's text read as a table replaces the value (Paste Table).
  bool Paste() override;
  // Edit > Paste and Ctrl+V: on a chosen cell or selection, the clipboard's tab-separated rows
  // fill the cells from its top left one on (the table grows as needed), each cell's text
  // read as typed; one line without tabs goes into the cell being edited as typing; without a
  // chosen cell the value is replaced as by Paste. A failed paste says so and changes nothing.
  bool PasteAtSelection();
  // The rows of text into the cells from (row, column) on; false when the text holds no cell,
  // is too large or a cell cannot be set.
  bool PasteBlockAt(int32_t row, int32_t column, const std::string& text);
  // Inserts (`insert`) or deletes the row (`row_choice`) or column at a cell.
  bool InsertOrDeleteAt(int32_t row, int32_t column, bool row_choice, bool insert);
  // The value whole as tab-separated text rows.
  bool CopyWholeValue();
  // Hides the visible editor, committing it first.
  void HideEditor();

  // Keys and characters: a character typed on a chosen cell opens its editor with the
  // character in place of the cell's text; Backspace and Escape edit or drop the typing.
  bool OnWindowlessKey(uint32_t message, uintptr_t key) override;
  void EndUIActivation() override;
  int32_t SetScrollPosition(int32_t bar, int32_t position, CScrollBarWndlss* source) override;
  void OnLButtonDown(uintptr_t flags, int32_t x, int32_t y);
  void OnLButtonUp(uintptr_t flags, int32_t x, int32_t y);

  // The table of the editable tables' own commands; false when a command is not theirs.
  bool RunEditCommand(uint32_t id);
  bool EditCommandEnabled(uint32_t id);

 protected:
  CEditableTable() = default;
  // The display page; a step, when output 0 is connected and ready, sends it a copy of the value.
  std::vector<std::unique_ptr<CLWPropertyPage>> ConstructPropPages() override;
  bool OnExecStepEnabled() override;
  bool OnExecStep() override;
  // The fatal error of a value that cannot be copied.
  virtual std::string CloneFailedText() const = 0;
  // The table, and over it the editor with its text and caret while it is shown.
  void OnDraw(ILWCanvas& canvas, const LWRect& bounds) override;
  bool OnMouse(uint32_t message, int32_t x, int32_t y) override;
  void OnCommand(uint32_t id) override;
  void OnUpdateCommand(LWMenuItem& item) override;
  // A shown editor follows its cell to the new rectangle; one whose cell is out of view is
  // hidden when `HidesEditorOutOfView` says so.
  void OnObjectRectChanged() override;
  virtual bool HidesEditorOutOfView() const { return false; }
  // Whether a release opens the editor on the anchor cell.
  virtual bool OpensEditorOnRelease() const;
  // After a typed cell was stored: the fraction marks of the input table.
  virtual void AfterStore(int32_t /*row*/, int32_t /*column*/, const TypedCell& /*typed*/) {}
  // A value read from a file replaces the shown one: at most 10 rows and columns are shown
  // then, unless both the shown and the read count are 10 or more already. Modified.
  void TakeReadValue(CLWDataValue& read);
  // The cell's rectangle in container pixels (relative to the control).
  LWRect CellRect(int32_t row, int32_t column) const;

 private:
  bool run_dialog(bool insert);
  bool type_character(uint32_t character);
  std::unique_ptr<CCellInput> editor_;
  DialogRunner dialog_;
};
