// CConstantCtrl: the constant component. No input, one output; every step sends a copy of the
// matrix the user typed, pasted or imported. Typing goes through a cell editor that opens on a
// cell and commits its text into the matrix.
#pragma once

#include <functional>
#include <optional>

#include "data_table_control.h"

namespace dataio {

// Context-menu and edit commands of the constant.
inline constexpr uint32_t kCmdCopyValue = 32771;
inline constexpr uint32_t kCmdPasteValue = 32772;
inline constexpr uint32_t kCmdImport = 32774;
inline constexpr uint32_t kCmdDeleteCells = 32777;
inline constexpr uint32_t kCmdInsertCells = 32779;
inline constexpr uint32_t kCmdEditUndo = 57643;

// The open cell editor: its cell, its text and the text it was loaded with.
struct ConstantCellEditor {
  int32_t row = 0, column = 0;
  std::string text, loaded;
  bool visible = false;
};

class CConstantCtrl final : public DataTableControl {
 public:
  CConstantCtrl();
  HRESULT GetClassID(CLSID* clsid) override;

  // The cell editor: opened on a cell (scrolled into view, loaded with the cell's text), edited,
  // hidden (which commits) and finally deleted at the end of activation.
  bool BeginEdit(int32_t row, int32_t column);
  // Without an editor these do nothing and read empty.
  void SetEditorText(const std::string& text) {
    if (editor_) editor_->text = text;
  }
  bool EditorExists() const { return editor_.has_value(); }
  bool EditorVisible() const { return editor_ && editor_->visible; }
  std::string EditorText() const { return editor_ ? editor_->text : std::string(); }
  // Hides the editor and commits a changed text; true when a cell changed.
  bool EndEdit();
  void EndUIActivation();

  // Pastes the clipboard's text as the value; false (with the message) when it is not a table.
  bool Paste();
  // Reads a data file the file dialog chooses into the value; a file that cannot be read
  // leaves the value and shows why.
  void Import();
  // Asks whether a row (true) or a column (false) is meant for insert or delete; none cancels.
  std::function<std::optional<bool>(bool insert)> choose_row_or_column;

  bool continuous() const { return continuous_; }
  void DoPropExchange(CPropExchange& px) override;

 protected:
  bool OnExecStepEnabled() override;
  bool OnExecStep() override;
  bool HandlesCommand(uint32_t id) const override;
  void OnCommand(uint32_t id) override;
  void OnUpdateCommand(LWMenuItem& item) override;
  // Arrows go to a visible editor; Ctrl+C, Ctrl+V and Ctrl+X (their control characters) run the
  // edit commands.
  bool OnKey(uint32_t message, uintptr_t key) override;
  void OnActiveChange(bool active) override;
  // A press selects the cell under the mouse and commits the editor; the release opens the
  // editor on it.
  bool OnMouse(uint32_t message, int32_t x, int32_t y) override;
  bool get_property(const std::string& name, std::string& value) override;
  bool put_property(const std::string& name, const std::string& value, bool& refused) override;

 private:
  void insert_or_delete(bool insert);
  void host_data_changed() { NotifyChanged(LWCHANGE_REDRAW); }

  std::optional<ConstantCellEditor> editor_;
  int32_t inputs_ = 0;
  bool continuous_ = false;
};

}  // namespace dataio
