#include "constant_ctrl.h"

#include <cstdint>

#include "data_value_cells.h"
#include "dataio/data_classes.h"
#include "dataio/resource_strings.h"
#include "dataio/text_clipboard.h"
#include "fileio/file_components.h"
#include "fileio/file_filter.h"

namespace dataio {

namespace {

constexpr uint32_t kConstantCommands[] = {kCmdCopyValue, kCmdPasteValue, kCmdDeleteCells, kCmdInsertCells,
                                          kCmdEditCopy,  kCmdEditCut,    kCmdEditPaste,   kCmdEditClear,
                                          kCmdEditUndo,   kCmdImport};

LWMenu constant_context_menu() {
  LWMenu menu(1);
  menu[0].kind = LWMenuItem::popup;
  menu[0].text = "Input";
  const std::pair<uint32_t, const char*> items[] = {
      {kCmdCopyValue, "Copy Value"},   {kCmdPasteValue, "Paste Value"},
      {kCmdInsertCells, "Insert..."},  {kCmdDeleteCells, "Delete..."},
  };
  for (const auto& [id, text] : items) menu[0].items.push_back({LWMenuItem::command, id, text, true, false, {}});
  return menu;
}

}  // namespace

CConstantCtrl::CConstantCtrl() {
  set_label(module_string(6));
  set_icon(133);
  CLWComponentBase::SetNumInputs(0);
  CLWComponentBase::SetNumOutputs(1);
  CLWComponentBase::SetLWObjectStyle(8);
  LoadContextMenu(constant_context_menu());
}

HRESULT CConstantCtrl::GetClassID(CLSID* clsid) {
  if (clsid == nullptr) return E_POINTER;
  *clsid = CLSID_Constant;
  return S_OK;
}

bool CConstantCtrl::BeginEdit(int32_t row, int32_t column) {
  if (row < 0 || column < 0) return false;
  int32_t first_row = first_row_, first_column = first_column_;
  if (column >= first_column_ + shown_columns_) first_column = column - shown_columns_ + 1;
  else if (column < first_column_) first_column = column;
  if (row >= first_row_ + shown_rows_) first_row = row - shown_rows_ + 1;
  else if (row < first_row_) first_row = row;
  ScrollTo(first_row, first_column);
  if (!editor_) editor_.emplace();
  editor_->row = row;
  editor_->column = column;
  editor_->text = row < value_.rows() && column < value_.columns()
                      ? cell_display_text(value_.at(row, column), value_.is_complex())
                      : std::string();
  editor_->loaded = editor_->text;
  editor_->visible = true;
  return true;
}

bool CConstantCtrl::EndEdit() {
  if (!editor_ || !editor_->visible) return false;
  editor_->visible = false;
  if (editor_->text == editor_->loaded) return false;
  editor_->loaded = editor_->text;
  const bool was_complex = value_.is_complex();
  if (!value_.store_text(editor_->row, editor_->column, editor_->text)) return false;
  if (!was_complex && value_.is_complex()) WidenCellsToFit();
  SetModifiedFlag();
  host_data_changed();
  return true;
}

void CConstantCtrl::EndUIActivation() {
  EndEdit();
  editor_.reset();
}

void CConstantCtrl::Import() {
  fileio::CFileFilterRead filter;
  if (filter.ChooseFile(fileio::file_dialog())) {
    CLWDataValue read;
    std::string problem;
    if (!filter.Read(read)) {
      filter.GetErrorText(problem);
      if (!filter.error_detail.empty()) problem += " (" + filter.error_detail + ")";
      ShowMessage(problem);
    } else if (auto cells = cells_of_data_value(read)) {
      ReplaceValue(std::move(*cells));
    }
  }
  host_data_changed();
}

bool CConstantCtrl::Paste() {
  auto cells = CellMatrix::from_tab_text(table_clipboard().Text());
  if (!cells) {
    ShowMessage(resource_string(kStrPasteFailed));
    return false;
  }
  ReplaceValue(std::move(*cells));
  host_data_changed();
  return true;
}

void CConstantCtrl::insert_or_delete(bool insert) {
  if (!editor_ || !choose_row_or_column) return;
  const auto row_meant = choose_row_or_column(insert);
  if (!row_meant) return;
  const int32_t place = *row_meant ? editor_->row : editor_->column;
  if (place >= (*row_meant ? value_.rows() : value_.columns())) return;
  EndEdit();
  CellMatrix changed = value_;
  const bool done = *row_meant ? (insert ? changed.insert_row(place) : changed.delete_row(place))
                               : (insert ? changed.insert_column(place) : changed.delete_column(place));
  if (done) value_ = std::move(changed);
  host_data_changed();
  SetModifiedFlag();
}

bool CConstantCtrl::HandlesCommand(uint32_t id) const {
  for (uint32_t known : kConstantCommands)
    if (known == id) return true;
  return false;
}

void CConstantCtrl::OnUpdateCommand(LWMenuItem& item) {
  TextClipboard& clipboard = table_clipboard();
  switch (item.id) {
    case kCmdCopyValue: item.enabled = true; break;
    case kCmdPasteValue: item.enabled = clipboard.HasText(); break;
    case kCmdImport: item.enabled = true; break;
    case kCmdEditCopy: item.enabled = EditorVisible() || HasSelection(); break;
    case kCmdEditCut: item.enabled = EditorVisible(); break;
    case kCmdEditPaste: item.enabled = clipboard.HasText(); break;
    case kCmdDeleteCells:
    case kCmdInsertCells: item.enabled = EditorExists(); break;
    default: break;
  }
}

void CConstantCtrl::OnCommand(uint32_t id) {
  TextClipboard& clipboard = table_clipboard();
  switch (id) {
    case kCmdCopyValue: clipboard.SetText(value_.to_tab_text()); break;
    case kCmdPasteValue: Paste(); break;
    case kCmdEditCopy:
      if (EditorVisible()) clipboard.SetText(editor_->text);
      else if (HasSelection() && sel_row_ < value_.rows() && sel_column_ < value_.columns())
        clipboard.SetText(cell_display_text(value_.at(sel_row_, sel_column_), value_.is_complex()));
      break;
    case kCmdEditCut:
      if (EditorVisible()) {
        clipboard.SetText(editor_->text);
        editor_->text.clear();
      }
      break;
    case kCmdEditPaste:
      if (EditorVisible()) editor_->text = clipboard.Text();
      else Paste();
      break;
    case kCmdEditClear:
      Select(-1, -1);
      if (editor_) editor_->text.clear();
      break;
    case kCmdEditUndo:
      if (editor_) editor_->text = editor_->loaded;
      break;
    case kCmdInsertCells: insert_or_delete(true); break;
    case kCmdDeleteCells: insert_or_delete(false); break;
    case kCmdImport: Import(); break;
    default: break;
  }
}

bool CConstantCtrl::OnKey(uint32_t message, uintptr_t key) {
  constexpr uintptr_t kLeftArrow = 0x25, kDownArrow = 0x28;
  if (message == LWM_KEYDOWN && key >= kLeftArrow && key <= kDownArrow) return EditorVisible();
  if (message != LWM_CHAR) return false;
  switch (key) {
    case 0x03: RunCommand(kCmdEditCopy); return true;
    case 0x16: RunCommand(kCmdEditPaste); return true;
    case 0x18: RunCommand(kCmdEditCut); return true;
    default: return false;
  }
}

bool CConstantCtrl::OnMouse(uint32_t message, int32_t x, int32_t y) {
  int32_t row = -1, column = -1;
  if (message == LWM_LBUTTONDOWN) {
    if (HitCell(x, y, row, column)) Select(row, column);
    EndEdit();
    return true;
  }
  if (message == LWM_LBUTTONUP) {
    if (IsActive() == S_OK && HasSelection() && HitCell(x, y, row, column) && row == sel_row_ && column == sel_column_)
      BeginEdit(row, column);
    return true;
  }
  return false;
}

void CConstantCtrl::OnActiveChange(bool active) {
  if (!active) EndUIActivation();
}

bool CConstantCtrl::OnExecStepEnabled() { return out_ports_.IsConnected(0) && out_ports_.IsReady(0); }

bool CConstantCtrl::OnExecStep() {
  CLWDataValue copy;
  if (!make_data_value(value_, factory_, copy)) {
    FatalErrorMsg(resource_string(kStrCloneFailed));
    return true;
  }
  if (out_ports_.IsConnected(0)) out_ports_.Send(0, copy);
  StepComplete();
  return true;
}

bool CConstantCtrl::get_property(const std::string& name, std::string& value) {
  if (name == "Inputs") value = std::to_string(inputs_);
  else if (name == "Outputs") value = "1";
  else if (name == "Continuous") value = continuous_ ? "1" : "0";
  else return DataTableControl::get_property(name, value);
  return true;
}

bool CConstantCtrl::put_property(const std::string& name, const std::string& value, bool& refused) {
  if (name == "Inputs") {
    refused = !parse_table_int(value, INT32_MIN, INT32_MAX, inputs_);
  } else if (name == "Outputs") {
    int32_t ignored = 0;
    refused = !parse_table_int(value, INT32_MIN, INT32_MAX, ignored);
    if (!refused) SetNumOutputs(1);
  } else if (name == "Continuous") {
    refused = value != "0" && value != "1";
    if (!refused) continuous_ = value == "1";
  } else {
    return DataTableControl::put_property(name, value, refused);
  }
  if (!refused) {
    Redraw();
    SetModifiedFlag();
  }
  return true;
}

void CConstantCtrl::DoPropExchange(CPropExchange& px) {
  // Version-1 layout: the component's own key before the base keys.
  px.PX_Bool("Continuous", continuous_);
  CLWOleControl::DoPropExchange(px);
  ExchangeLayout(px);
  // The value is stored too, so that a saved constant keeps what the user typed.
  std::string stored = value_.encode();
  if (px.PX_String("lwData", stored) && px.IsLoading()) {
    if (auto cells = CellMatrix::decode(stored)) value_ = std::move(*cells);
  }
  CLWComponentBase::SetLWObjectStyle(8);
}

}  // namespace dataio
