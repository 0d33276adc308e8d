#include "inspector_ctrl.h"

#include <cstdint>

#include "data_value_cells.h"
#include "dataio/data_classes.h"
#include "dataio/resource_strings.h"
#include "fileio/file_components.h"
#include "fileio/file_filter.h"

namespace dataio {

namespace {

LWMenu inspector_context_menu() {
  LWMenu menu(1);
  menu[0].kind = LWMenuItem::popup;
  menu[0].text = "Inspector";
  menu[0].items.push_back({LWMenuItem::command, kCmdAddOutput, "Add Output", true, false, {}});
  menu[0].items.push_back({LWMenuItem::command, kCmdRemoveOutput, "Remove Output", true, false, {}});
  return menu;
}

}  // namespace

CInspectorCtrl::CInspectorCtrl() {
  LoadContextMenu(inspector_context_menu());
  set_label(module_string(5));
  set_icon(130);
  CLWComponentBase::SetNumInputs(1);
  CLWComponentBase::SetNumOutputs(0);
  cell_size_set_ = true;
}

HRESULT CInspectorCtrl::GetClassID(CLSID* clsid) {
  if (clsid == nullptr) return E_POINTER;
  *clsid = CLSID_Inspector;
  return S_OK;
}

void CInspectorCtrl::OnExecStart() {
  value_ = CellMatrix();
  Redraw();
}

bool CInspectorCtrl::OnExecStep() {
  if (!in_ports_.IsConnected(0)) return false;
  CLWDataValue in;
  if (!in_ports_.Recv(0, in)) return false;
  if (!settings_.accumulate) {
    if (auto cells = cells_of_data_value(in)) show_and_pass_on(std::move(*cells));
  } else if (settings_.rows >= 1 && settings_.columns >= 1) {
    // A block size below 1 accumulates nothing.
    CLWDataValue block;
    if (accumulator_.Add(in, settings_, factory_, block))
      if (auto cells = cells_of_data_value(block)) show_and_pass_on(std::move(*cells));
  }
  StepComplete();
  SetModifiedFlag();
  return true;
}

void CInspectorCtrl::show_and_pass_on(CellMatrix cells) {
  value_ = std::move(cells);
  first_row_ = first_column_ = 0;
  if (out_ports_.GetSize() > 0 && out_ports_.IsConnected(0)) {
    CLWDataValue copy;
    if (make_data_value(value_, factory_, copy)) out_ports_.Send(0, copy);
  }
  Redraw();
}

void CInspectorCtrl::OnUpdateCommand(LWMenuItem& item) {
  const int32_t outputs = out_ports_.GetSize();
  if (item.id == kCmdAddOutput) item.enabled = !IsPaused() && outputs == 0;
  if (item.id == kCmdRemoveOutput) item.enabled = !IsPaused() && outputs == 1;
  if (item.id == kCmdWriteToFile) item.enabled = value_.rows() > 0 && value_.columns() > 0;
}

void CInspectorCtrl::write_to_file() {
  CLWDataValue shown;
  if (!make_data_value(value_, factory_, shown)) return;
  fileio::CFileFilterWrite filter;
  if (!filter.ChooseFile(fileio::file_dialog()) || filter.Write(shown)) return;
  std::string problem;
  filter.GetErrorText(problem);
  if (!filter.error_detail.empty()) problem += " (" + filter.error_detail + ")";
  ShowMessage(problem);
}

void CInspectorCtrl::OnCommand(uint32_t id) {
  if (id == kCmdWriteToFile) {
    write_to_file();
    return;
  }
  if (id != kCmdAddOutput && id != kCmdRemoveOutput) return;
  SetNumOutputs(id == kCmdAddOutput ? 1 : 0);
  SetModifiedFlag();
}

bool CInspectorCtrl::get_property(const std::string& name, std::string& value) {
  if (name == "Accumulate") value = settings_.accumulate ? "1" : "0";
  else if (name == "AccumulateRowFirst") value = settings_.row_first ? "1" : "0";
  else if (name == "AccumulateRows") value = std::to_string(settings_.rows);
  else if (name == "AccumulateCols") value = std::to_string(settings_.columns);
  else if (name == "Alignment") value = std::to_string(alignment_);
  else if (name == "Inputs") value = "1";
  else if (name == "Outputs") value = std::to_string(out_ports_.GetSize());
  else return DataTableControl::get_property(name, value);
  return true;
}

bool CInspectorCtrl::put_property(const std::string& name, const std::string& value, bool& refused) {
  int32_t number = 0;
  if (name == "Accumulate" || name == "AccumulateRowFirst") {
    refused = value != "0" && value != "1";
    if (!refused) (name == "Accumulate" ? settings_.accumulate : settings_.row_first) = value == "1";
  } else if (name == "AccumulateRows" || name == "AccumulateCols") {
    refused = !parse_table_int(value, 0, 1 << 24, number);
    if (!refused) (name == "AccumulateRows" ? settings_.rows : settings_.columns) = number;
  } else if (name == "Alignment") {
    refused = !parse_table_int(value, INT32_MIN, INT32_MAX, alignment_);
  } else if (name == "Inputs") {
    refused = !parse_table_int(value, INT32_MIN, INT32_MAX, number);
  } else if (name == "Outputs") {
    refused = !parse_table_int(value, INT32_MIN, INT32_MAX, number);
    if (!refused) SetNumOutputs(number < 0 ? 0 : (number > 1 ? 1 : number));
  } else {
    return DataTableControl::put_property(name, value, refused);
  }
  if (!refused) {
    Redraw();
    SetModifiedFlag();
  }
  return true;
}

std::vector<std::unique_ptr<CLWPropertyPage>> CInspectorCtrl::ConstructPropPages() {
  std::vector<std::unique_ptr<CLWPropertyPage>> pages;
  pages.push_back(std::make_unique<CInspectorPropPage>());
  return pages;
}

void CInspectorCtrl::DoPropExchange(CPropExchange& px) {
  CLWOleControl::DoPropExchange(px);
  ExchangeLayout(px);
  px.PX_Bool("Accumulate", settings_.accumulate);
  px.PX_Bool("AccumulateRowFirst", settings_.row_first);
  int32_t rows = settings_.rows, columns = settings_.columns;
  px.PX_Long("AccumulateRows", rows);
  px.PX_Long("AccumulateCols", columns);
  // Stored block sizes that no block can have keep the earlier ones.
  if (rows >= 0 && int64_t{rows} * columns <= CellMatrix::kMaxCells && columns >= 0) {
    settings_.rows = rows;
    settings_.columns = columns;
  }
}

}  // namespace dataio
