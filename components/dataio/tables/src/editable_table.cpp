#include "datatables/editable_table.h"

#include <algorithm>
#include <vector>

#include "datatables/table_pages.h"
#include "gridctrl/grid_data.h"
#include "gridctrl/grid_host.h"
#include "platform/message_texts.h"
#include "valuehelpers/text_parsing.h"

namespace editabletable {

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// A value's cells rebuilt without row/column `at` (remove) or with a new one before it.
bool rebuild(CLWDataValue& value, CLWDataFactory& factory, int32_t at, bool rows, bool remove) {
  int32_t r = 0, c = 0;
  if (!value.GetRowCol(r, c)) return false;
  const int32_t nr = rows ? (remove ? r - 1 : r + 1) : r;
  const int32_t nc = rows ? c : (remove ? c - 1 : c + 1);
  CLWDataValue made;
  if (nr < 1 || nc < 1) {
    if (!factory.CreateScalar(&made, 0)) return false;
  } else {
    const bool ok = value.IsComplex() ? factory.CreateComplexMatrix(&made, nr, nc) : factory.CreateRealMatrix(&made, nr, nc);
    if (!ok) return false;
    for (int32_t j = 0; j < c; ++j)
      for (int32_t i = 0; i < r; ++i) {
        const int32_t index = rows ? i : j;
        if (remove && index == at) continue;
        const int32_t shifted = remove ? (index > at ? index - 1 : index) : (index >= at ? index + 1 : index);
        GridCell cell;
        if (!grid_get_cell(value, i, j, cell)) return false;
        if (!grid_set_cell(made, rows ? shifted : i, rows ? j : shifted, cell)) return false;
      }
  }
  value.Destroy();
  value.Attach(made.Get());
  return true;
}

// Cells of a tab table as typed cells, column-major.
class TypedTable final : public TabTable {
 public:
  void resize(int rows, int cols) override {
    rows_ = rows, cols_ = cols;
    cells.assign(static_cast<size_t>(rows) * static_cast<size_t>(cols), TypedCell{});
  }
  bool set_cell(int index, const std::string& text) override {
    if (index < 0 || static_cast<size_t>(index) >= cells.size()) return false;
    cells[static_cast<size_t>(index)] = text_to_cell(trimmed(text));
    return true;
  }
  int rows_ = 0, cols_ = 0;
  std::vector<TypedCell> cells;
};

}  // namespace editabletable

TypedCell text_to_cell(const std::string& text) {
  TypedCell t;
  double v[2] = {0, 0};
  const int form = classify_number_text(text, NUMBER_TEXT_REAL | NUMBER_TEXT_COMPLEX | NUMBER_TEXT_FRACTION, v);
  if (form == NUMBER_TEXT_COMPLEX) {
    t.complex = true;
    t.cell.re = v[0];
    t.cell.im = v[1];
  } else if (form != NUMBER_TEXT_NONE) {
    t.cell.re = v[0];
  } else {
    t.cell.is_string = true;
    unquote_string(text, t.cell.text);
  }
  int whole = 0, numerator = 0, denominator = 0;
  const int used = parse_fraction_prefix(text.c_str(), whole, numerator, denominator);
  if (used > 0 && text.find_first_not_of(" \t", static_cast<size_t>(used)) == std::string::npos) {
    t.fraction = true;
    t.mixed = whole != 0;
  }
  return t;
}

bool table_from_text(const std::string& text, CLWDataFactory& factory, bool real_only, CLWDataValue& out) {
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return false;
  editabletable::TypedTable table;
  int rows = 0, cols = 0;
  parse_tab_table(text.c_str(), &table, rows, cols);
  if (rows <= 0 || cols <= 0 || static_cast<int64_t>(rows) * cols > (int64_t{1} << 24) || out.IsValid()) return false;
  const bool complex =
      !real_only && std::any_of(table.cells.begin(), table.cells.end(), [](const TypedCell& t) { return t.complex; });
  if (!(complex ? factory.CreateComplexMatrix(&out, rows, cols) : factory.CreateRealMatrix(&out, rows, cols)))
    return false;
  for (int c = 0; c < cols; ++c)
    for (int r = 0; r < rows; ++r)
      if (!grid_set_cell(out, r, c, table.cells[static_cast<size_t>(c) * static_cast<size_t>(rows) + static_cast<size_t>(r)].cell)) {
        out.Destroy();
        return false;
      }
  return true;
}

LWRect CEditableTable::CellRect(int32_t row, int32_t column) const {
  int32_t left = cell_width() * (column - first_column()), top = cell_height() * (row - first_row());
  if (show_labels()) {
    left += row_label_width();
    top += column_label_height();
  }
  return {to_container_x(left), to_container_y(top), to_container_x(left + cell_width()),
          to_container_y(top + cell_height())};
}

bool CEditableTable::BeginEdit(int32_t row, int32_t column) {
  // Scroll as little as shows the cell.
  int32_t first_c = first_column(), first_r = first_row();
  if (column >= first_c + visible_columns()) first_c = column - visible_columns() + 1;
  else if (column < first_c) first_c = column;
  if (row >= first_r + visible_rows()) first_r = row - visible_rows() + 1;
  else if (row < first_r) first_r = row;
  if (first_c != first_column() && first_c >= 0) CGridCtrl::SetScrollPosition(0, first_c, nullptr);
  if (first_r != first_row() && first_r >= 0) CGridCtrl::SetScrollPosition(1, first_r, nullptr);
  const LWRect rect = CellRect(row, column);
  if (!editor_) {
    editor_ = std::make_unique<CCellInput>(*this);
    if (!editor_->Create(rect)) {
      editor_.reset();
      return false;
    }
  }
  std::string text;
  if (row < data_rows() && column < data_columns()) GetCellEditText(row, column, text);
  editor_->Load(row, column, text);
  editor_->ShowAt(rect);
  NotifyChanged(LWCHANGE_REDRAW);
  return true;
}

bool CEditableTable::EndEdit(CCellInput& editor) {
  if (!editor.exists() || !editor.changed()) return false;
  int32_t row = 0, column = 0;
  std::string text;
  editor.Read(row, column, text);
  text = editabletable::trimmed(text);
  if (text.empty()) return false;
  if (!StoreTypedText(row, column, text)) return false;
  NotifyHost(2);
  RefreshDataSize();
  NotifyChanged(LWCHANGE_REDRAW);
  return true;
}

bool CEditableTable::StoreTypedText(int32_t row, int32_t column, const std::string& text) {
  if (row < 0 || column < 0) return false;
  const TypedCell typed = text_to_cell(text);
  CLWDataValue& v = value();
  int32_t rows = 0, columns = 0;
  if (!v.GetRowCol(rows, columns)) rows = columns = 0;
  const bool must_complex = typed.complex && !v.IsComplex();
  if (row >= rows || column >= columns || must_complex) {
    if (!grid_grow(v, factory(), std::max(rows, row + 1), std::max(columns, column + 1), typed.complex || v.IsComplex()))
      return false;
  }
  if (!grid_set_cell(v, row, column, typed.cell)) return false;
  SetModifiedFlag();
  if (v.IsComplex()) set_shows_complex(true);
  AfterStore(row, column, typed);
  return true;
}

bool CEditableTable::Paste() {
  std::string text;
  CLWDataValue made;
  if (!table_host().ClipboardText(text) || !table_from_text(text, factory(), false, made)) {
    table_host().ShowMessage(Msg("TablePasteFailed"));
    return false;
  }
  ReplaceValue(made);
  NotifyChanged(LWCHANGE_REDRAW);
  SetModifiedFlag();
  NotifyHost(2);
  return true;
}

bool CEditableTable::PasteAtSelection() {
  std::string text;
  if (!table_host().ClipboardText(text)) return false;
  // One line without tabs is text for one cell: the cell being edited takes it as typing.
  const std::string trimmed_text = editabletable::trimmed(text);
  const bool block = trimmed_text.find_first_of("\t\n") != std::string::npos;
  const bool editing = editor_ && editor_->visible();
  if (editing && !block) {
    editor_->Paste();
    NotifyChanged(LWCHANGE_REDRAW);
    return true;
  }
  int32_t row = 0, column = 0;
  if (editing) {
    row = editor_->row();
    column = editor_->column();
    HideEditor();
  } else if (selection().present) {
    row = selection().block.top;
    column = selection().block.left;
  } else {
    return Paste();
  }
  if (!PasteBlockAt(row, column, text)) {
    table_host().ShowMessage(Msg("TablePasteFailed"));
    return false;
  }
  return true;
}

bool CEditableTable::PasteBlockAt(int32_t row, int32_t column, const std::string& text) {
  if (row < 0 || column < 0 || text.find_first_not_of(" \t\r\n") == std::string::npos) return false;
  editabletable::TypedTable table;
  int rows = 0, cols = 0;
  parse_tab_table(text.c_str(), &table, rows, cols);
  constexpr int64_t kMostCells = int64_t{1} << 24;
  if (rows <= 0 || cols <= 0) return false;
  CLWDataValue& v = value();
  int32_t now_rows = 0, now_columns = 0;
  if (!v.GetRowCol(now_rows, now_columns)) now_rows = now_columns = 0;
  const int64_t new_rows = std::max<int64_t>(now_rows, int64_t{row} + rows);
  const int64_t new_columns = std::max<int64_t>(now_columns, int64_t{column} + cols);
  if (new_rows * new_columns > kMostCells) return false;
  const bool complex =
      v.IsComplex() || std::any_of(table.cells.begin(), table.cells.end(), [](const TypedCell& t) { return t.complex; });
  if ((new_rows != now_rows || new_columns != now_columns || complex != v.IsComplex()) &&
      !grid_grow(v, factory(), static_cast<int32_t>(new_rows), static_cast<int32_t>(new_columns), complex))
    return false;
  for (int c = 0; c < cols; ++c)
    for (int r = 0; r < rows; ++r) {
      const TypedCell& typed = table.cells[static_cast<size_t>(c) * static_cast<size_t>(rows) + static_cast<size_t>(r)];
      if (!grid_set_cell(v, row + r, column + c, typed.cell)) return false;
      AfterStore(row + r, column + c, typed);
    }
  if (v.IsComplex()) set_shows_complex(true);
  SetModifiedFlag();
  RefreshDataSize();
  NotifyChanged(LWCHANGE_REDRAW);
  NotifyHost(2);
  return true;
}

bool CEditableTable::run_dialog(bool insert) {
  if (!editor_) return false;
  CCellRowColumnDlg dialog = insert ? CCellInsertDlg() : CCellDeleteDlg();
  dialog.OnOpen();
  if (!(dialog_ ? dialog_(dialog) : table_host().ChooseRowOrColumn(dialog))) return false;
  const int32_t row = editor_->row(), column = editor_->column();
  return InsertOrDeleteAt(row, column, dialog.choice() == 1, insert);
}

bool CEditableTable::InsertOrDeleteAt(int32_t row, int32_t column, bool row_choice, bool insert) {
  if (row_choice ? row >= data_rows() : column >= data_columns()) return false;
  if (!value().IsValid()) return false;
  HideEditor();
  if (!editabletable::rebuild(value(), factory(), row_choice ? row : column, row_choice, !insert)) return false;
  RefreshDataSize();
  NotifyHost(2);
  NotifyChanged(LWCHANGE_REDRAW);
  SetModifiedFlag();
  return true;
}

bool CEditableTable::CopyWholeValue() {
  if (!value().IsValid()) return false;
  GridDataSource source;
  source.format = GetClipboardFormat();
  std::string cell;
  for (int32_t r = 0; r < data_rows(); ++r)
    for (int32_t c = 0; c < data_columns(); ++c) {
      GetCellEditText(r, c, cell);
      source.text += cell;
      source.text += c + 1 == data_columns() ? '\n' : '\t';
    }
  if (!source.text.empty()) source.text.pop_back();
  source.data = grid_save_value(value());
  table_host().SetClipboard(source);
  return true;
}

void CEditableTable::TakeReadValue(CLWDataValue& read) {
  if (!read.IsValid()) return;
  const int32_t shown_rows = visible_rows(), shown_columns = visible_columns();
  ReplaceValue(read);
  auto follow = [](int32_t shown, int32_t data) { return shown >= 10 && data >= 10 ? shown : std::min(data, 10); };
  const int32_t rows = follow(shown_rows, data_rows()), columns = follow(shown_columns, data_columns());
  if (rows != shown_rows || columns != shown_columns) {
    mark_ctrl_size_changed(true);
    SetVisibleRows(rows);
    SetVisibleColumns(columns);
  }
  SetModifiedFlag();
}

void CEditableTable::OnObjectRectChanged() {
  if (!editor_ || !editor_->visible()) return;
  const int32_t row = editor_->row(), column = editor_->column();
  const bool shown = row >= first_row() && row < first_row() + visible_rows() && column >= first_column() &&
                     column < first_column() + visible_columns();
  if (!shown && HidesEditorOutOfView()) editor_->Hide();
  else editor_->ShowAt(CellRect(row, column));
}

void CEditableTable::HideEditor() {
  if (!editor_ || !editor_->visible()) return;
  editor_->Hide();
  EndEdit(*editor_);
}

bool CEditableTable::type_character(uint32_t c) {
  const bool editing = editor_ && editor_->visible();
  if (c == 0x1B) {
    // Escape drops what was typed.
    if (!editing) return false;
    editor_->Hide();
    NotifyChanged(LWCHANGE_REDRAW);
    return true;
  }
  if (c == 0x08) {
    if (!editing) return false;
    editor_->Backspace();
    NotifyChanged(LWCHANGE_REDRAW);
    return true;
  }
  // Enter and Tab move on as keys; other control characters are no text.
  if (c < 0x20 || c == 0x7F || c > 0x10FFFF) return false;
  if (!editing) {
    const GridSelection& s = selection();
    if (!s.present || s.anchor_row < 0 || s.anchor_column < 0 || !BeginEdit(s.anchor_row, s.anchor_column)) return false;
  }
  std::string text;
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (c >> 18));
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  editor_->Type(text);
  NotifyChanged(LWCHANGE_REDRAW);
  return true;
}

void CEditableTable::OnDraw(ILWCanvas& canvas, const LWRect& bounds) {
  CGridCtrl::OnDraw(canvas, bounds);
  if (!editor_ || !editor_->visible()) return;
  const LWRect& cell = editor_->rect();
  const LWRect r{bounds.left + cell.left, bounds.top + cell.top, std::min(bounds.left + cell.right, bounds.right),
                 std::min(bounds.top + cell.bottom, bounds.bottom)};
  if (r.width() <= 2 || r.height() <= 2) return;
  canvas.FillRect(r, lw_rgb(255, 255, 255));
  canvas.FrameRect(r, lw_rgb(0x33, 0x66, 0xCC));
  const std::string& text = editor_->text();
  const int32_t height = text_extent(main_font(), "0").cy;
  const int32_t x = r.left + 3, y = r.top + std::max(1, (r.height() - height) / 2);
  if (!text.empty()) canvas.Text(x, y, text.c_str(), lw_rgb(0, 0, 0));
  const int32_t caret = x + text_extent(main_font(), text.substr(0, editor_->caret())).cx;
  if (caret < r.right - 1) canvas.Line(caret, y, caret, y + height, lw_rgb(0, 0, 0));
}

bool CEditableTable::OnWindowlessKey(uint32_t message, uintptr_t key) {
  if (message == LWM_CHAR) return type_character(static_cast<uint32_t>(key));
  if (message != LWM_KEYDOWN) return false;
  const uint32_t code = static_cast<uint32_t>(key & 0xFFFF);
  if (code >= VK_LEFT && code <= VK_DOWN && editor_ && editor_->visible()) {
    editor_->OnKeyDown(key);
    return true;
  }
  if ((code == VK_TAB || code == VK_RETURN) && editor_ && editor_->visible()) {
    editor_->OnKeyDown(key);
    return true;
  }
  if ((key & kGridCtrl) != 0 && (code == VK_C || code == VK_V || code == VK_X)) {
    RunEditCommand(code == VK_C ? ID_EDIT_COPY : code == VK_V ? ID_EDIT_PASTE : ID_EDIT_CUT);
    return true;
  }
  return CGridCtrl::OnWindowlessKey(message, key);
}

void CEditableTable::EndUIActivation() {
  CGridCtrl::EndUIActivation();
  if (editor_) {
    EndEdit(*editor_);
    editor_->Destroy();
    editor_.reset();
  }
}

int32_t CEditableTable::SetScrollPosition(int32_t bar, int32_t position, CScrollBarWndlss* source) {
  HideEditor();
  return CGridCtrl::SetScrollPosition(bar, position, source);
}

void CEditableTable::OnLButtonDown(uintptr_t flags, int32_t x, int32_t y) {
  CGridCtrl::OnLButtonDown(flags, x, y);
  HideEditor();
}

bool CEditableTable::OpensEditorOnRelease() const {
  const GridSelection& s = selection();
  return s.anchor_row >= first_row() && s.anchor_row < first_row() + visible_rows() &&
         s.anchor_column >= first_column() && s.anchor_column < first_column() + visible_columns();
}

void CEditableTable::OnLButtonUp(uintptr_t flags, int32_t x, int32_t y) {
  const bool resizing = resizing_rows() || resizing_columns();
  CGridCtrl::OnLButtonUp(flags, x, y);
  if (!resizing && ui_active() && OpensEditorOnRelease())
    BeginEdit(selection().anchor_row, selection().anchor_column);
}

bool CEditableTable::OnMouse(uint32_t message, int32_t x, int32_t y) {
  if (message == LWM_LBUTTONDOWN) {
    OnLButtonDown(mouse_flags(), x, y);
    return true;
  }
  if (message == LWM_LBUTTONUP) {
    OnLButtonUp(mouse_flags(), x, y);
    return true;
  }
  return CGridCtrl::OnMouse(message, x, y);
}

bool CEditableTable::EditCommandEnabled(uint32_t id) {
  const bool editing = editor_ && editor_->visible();
  switch (id) {
    case ID_TABLE_COPY_ALL: return value().IsValid();
    case ID_TABLE_PASTE_ALL:
    case ID_EDIT_PASTE: {
      std::string text;
      return table_host().ClipboardText(text);
    }
    case ID_TABLE_IMPORT: return ui_active() && !IsPaused();
    case ID_EDIT_COPY: return editing || (value().IsValid() && selection().present);
    case ID_EDIT_CUT: return editing;
    case ID_EDIT_CLEAR:
    case ID_EDIT_UNDO:
    case ID_GRID_PROPERTIES: return true;
    case ID_TABLE_DELETE:
    case ID_TABLE_INSERT: return editor_ != nullptr;
    default: return CommandEnabled(id);
  }
}

bool CEditableTable::RunEditCommand(uint32_t id) {
  const bool editing = editor_ && editor_->visible();
  switch (id) {
    case ID_TABLE_COPY_ALL: CopyWholeValue(); return true;
    case ID_TABLE_PASTE_ALL: Paste(); return true;
    case ID_EDIT_COPY:
      if (editing) editor_->Copy();
      else CopySelection();
      return true;
    case ID_EDIT_CUT:
      if (editing) editor_->Cut();
      return true;
    case ID_EDIT_PASTE: PasteAtSelection(); return true;
    case ID_EDIT_CLEAR:
      ClearSelection();
      if (editor_) editor_->Clear();
      return true;
    case ID_EDIT_UNDO:
      if (editor_) editor_->Undo();
      return true;
    case ID_TABLE_DELETE: run_dialog(false); return true;
    case ID_TABLE_INSERT: run_dialog(true); return true;
    case ID_GRID_PROPERTIES: show_own_property_sheet(this); return true;
    default: return RunCommand(id);
  }
}

void CEditableTable::OnCommand(uint32_t id) { RunEditCommand(id); }

void CEditableTable::OnUpdateCommand(LWMenuItem& item) { item.enabled = EditCommandEnabled(item.id); }

std::vector<std::unique_ptr<CLWPropertyPage>> CEditableTable::ConstructPropPages() {
  std::vector<std::unique_ptr<CLWPropertyPage>> pages;
  pages.push_back(std::make_unique<CDisplayPage>());
  return pages;
}

bool CEditableTable::OnExecStepEnabled() { return out_ports_.IsConnected(0) && out_ports_.IsReady(0); }

bool CEditableTable::OnExecStep() {
  CLWDataValue copy;
  if (!copy.Clone(value())) {
    FatalErrorMsg(CloneFailedText());
    return true;
  }
  if (out_ports_.IsConnected(0)) out_ports_.Send(0, copy);
  StepComplete();
  return true;
}
