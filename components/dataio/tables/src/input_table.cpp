#include "datatables/input_table.h"

#include <new>

#include "gridctrl/grid_data.h"
#include "gridctrl/grid_host.h"
#include "platform/message_texts.h"
#include "lwfc/service_table.h"

namespace inputtable {

// The value as text rows of tab-separated edit texts.
std::string value_text(CGridCtrl& grid) {
  std::string out, cell;
  for (int32_t r = 0; r < grid.data_rows(); ++r)
    for (int32_t c = 0; c < grid.data_columns(); ++c) {
      grid.GetCellEditText(r, c, cell);
      out += cell;
      out += c + 1 == grid.data_columns() ? '\n' : '\t';
    }
  if (!out.empty()) out.pop_back();
  return out;
}

}  // namespace inputtable

CInputCtrl::CInputCtrl() {
  set_label("Input Table");
  CLWComponentBase::SetNumInputs(0);
  CLWComponentBase::SetNumOutputs(1);
  CLWComponentBase::SetLWObjectStyle(8);
  factory().CreateScalar(&value(), 0.0);
  filter_ = make_table_filter(false);
  SetGridSize(2, 2);
  SetShowIndexLabels(true);
  SetModifiedFlag(false);
  const LWMenuCommand items[] = {
      {ID_EDIT_COPY, "Copy"},           {ID_EDIT_PASTE, "Paste"},          {ID_TABLE_COPY_ALL, "Copy Table"},
      {ID_TABLE_PASTE_ALL, "Paste Table"}, {ID_TABLE_INSERT, "Insert..."},  {ID_TABLE_DELETE, "Delete..."},
      {ID_TABLE_IMPORT, "Import..."}};
  LoadTableMenu(popup_menu("Input Table", items));
}

HRESULT CInputCtrl::GetClassID(CLSID* clsid) { return answer_class_id(clsid, kInputTableClass.clsid); }

void CInputCtrl::SetCellFraction(int32_t row, int32_t column, bool on) {
  if (formats_) formats_->SetFraction(row, column, on);
}
bool CInputCtrl::IsCellFraction(int32_t row, int32_t column) const {
  return formats_ && formats_->IsFraction(row, column);
}
void CInputCtrl::SetCellMixedNumber(int32_t row, int32_t column, bool on) {
  if (formats_) formats_->SetMixedNumber(row, column, on);
}
bool CInputCtrl::IsCellMixedNumber(int32_t row, int32_t column) const {
  return formats_ && formats_->IsMixedNumber(row, column);
}

void CInputCtrl::AfterStore(int32_t row, int32_t column, const TypedCell& typed) {
  SetCellFraction(row, column, typed.fraction);
  SetCellMixedNumber(row, column, typed.fraction && typed.mixed);
}

bool CInputCtrl::OpensEditorOnRelease() const {
  const GridSelection& s = selection();
  return s.block.left == s.block.right && s.block.top == s.block.bottom && CEditableTable::OpensEditorOnRelease() &&
         s.anchor_row == s.block.top && s.anchor_column == s.block.left;
}

void CInputCtrl::EmptyValue() {
  CLWDataValue none;
  ReplaceValue(none);
  NotifyChanged(LWCHANGE_REDRAW);
  SetModifiedFlag();
}

void CInputCtrl::DropImaginary() {
  if (value().IsComplex()) {
    CLWDataValue real;
    int32_t r = 0, c = 0;
    if (value().GetRowCol(r, c) && factory().CreateRealMatrix(&real, r, c)) {
      for (int32_t j = 0; j < c; ++j)
        for (int32_t i = 0; i < r; ++i) {
          GridCell cell;
          grid_get_cell(value(), i, j, cell);
          cell.im = 0;
          grid_set_cell(real, i, j, cell);
        }
    }
    set_shows_complex(false);
    ReplaceValue(real);
  } else {
    ScrollHome();
  }
  NotifyChanged(LWCHANGE_REDRAW);
  SetModifiedFlag();
}

void CInputCtrl::ApplyFilter(const TableFileFilter& filter) {
  if (filter_) filter_->CopyFrom(filter);
  SetModifiedFlag();
}

bool CInputCtrl::ReadFilterFile() {
  if (!filter_) return false;
  CLWDataValue read;
  if (!filter_->Read(read)) {
    table_host().ShowMessage(filter_->GetErrorText());
    return false;
  }
  if (!read.IsValid()) return true;
  TakeReadValue(read);
  NotifyHost(2);
  return true;
}

void CInputCtrl::OnPropertiesApply(const TableFileFilter* page_filter) {
  if (page_filter == nullptr) return;
  ApplyFilter(*page_filter);
  if (!page_filter->GetFileName().empty()) ReadFilterFile();
}

void CInputCtrl::Import() {
  if (filter_) {
    std::unique_ptr<TableFileFilter> page = make_table_filter(false);
    if (page) {
      page->CopyFrom(*filter_);
      if (run_table_file_wizard(*page, false, lwfc::container_site_of(*this).Get()) && !page->GetFileName().empty()) OnPropertiesApply(page.get());
    }
  }
  NotifyHost(2);
}

void CInputCtrl::OnCommand(uint32_t id) {
  if (id == ID_TABLE_IMPORT) Import();
  else CEditableTable::OnCommand(id);
}

void CInputCtrl::OnSetDocumentPath(const char* path) {
  if (filter_ && path != nullptr) filter_->SetDocumentPath(path);
}

void CInputCtrl::ExchangeExtraProperties(CPropExchange& px) { px.PX_Bool("Continuous", continuous_); }

void CInputCtrl::DoPropExchange(CPropExchange& px) {
  CGridCtrl::DoPropExchange(px);
  if (px.GetVersion() > 0x000AFFFF && filter_) filter_->DoPropExchange(px);
  CLWComponentBase::SetLWObjectStyle(8);
}

std::string CInputCtrl::CloneFailedText() const { return Msg("TableCloneFailed"); }

bool CInputCtrl::get_property(const std::string& name, std::string& text) {
  if (name == "Value") text = value().IsValid() ? inputtable::value_text(*this) : "";
  else if (name == "Inputs") text = std::to_string(inputs_);
  else if (name == "Outputs") text = std::to_string(outputs_);
  else if (name == "Continuous") text = continuous_ ? "1" : "0";
  else return CGridCtrl::get_property(name, text);
  return true;
}

bool CInputCtrl::put_property(const std::string& name, const std::string& text, bool& refused) {
  if (name == "Value" || name == "IValue") {
    // Only an empty value acts.
    if (text.empty()) name == "Value" ? EmptyValue() : DropImaginary();
    return true;
  }
  if (name == "Inputs") {
    inputs_ = std::atoi(text.c_str());
    NotifyChanged(LWCHANGE_REDRAW);
    return true;
  }
  if (name == "Outputs") {
    outputs_ = 1;
    SetNumOutputs(1);
    return true;
  }
  if (name == "Continuous") {
    refused = text != "0" && text != "1";
    if (!refused) continuous_ = text == "1";
    return true;
  }
  return CGridCtrl::put_property(name, text, refused);
}

HRESULT create_input_table(IUnknown* outer, REFIID riid, void** object) {
  return ts::create_instance<CInputCtrl>(outer, riid, object);
}
