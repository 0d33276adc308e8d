#include "inspector_ctrl.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <cstdlib>

#include "data_value_cells.h"
#include "dataio/data_classes.h"
#include "dataio/resource_strings.h"
#include "fileio/file_components.h"
#include "fileio/file_filter.h"
#include "gridctrl/grid_data.h"
#include "gridctrl/grid_host.h"
#include "datatables/table_pages.h"
#include "table_layout_keys.h"
#include "table_upgrade.h"

namespace dataio {

namespace {

LWMenu inspector_context_menu() {
  const LWMenuCommand items[] = {{ID_OUTPUT_ADD, "Add Output"}, {ID_OUTPUT_REMOVE, "Remove Output"}};
  return popup_menu("Inspector", items);
}

// A whole number for a named property of the inspector; false for anything else or outside
// [low, high].
bool inspector_number(const std::string& text, int64_t low, int64_t high, int32_t& out) {
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (text.empty() || *end != 0 || v < low || v > high) return false;
  out = static_cast<int32_t>(v);
  return true;
}

}  // namespace

CInspectorCtrl::CInspectorCtrl() {
  LoadTableMenu(inspector_context_menu());
  set_label(module_string(5));
  set_icon(130);
  CLWComponentBase::SetNumInputs(1);
  CLWComponentBase::SetNumOutputs(0);
  factory().CreateScalar(&value(), 0.0);
  RefreshDataSize();
  // Sizes are the user's from the start: fitting to data never changes them.
  mark_cell_size_changed(true);
  mark_ctrl_size_changed(true);
  mark_label_size_changed(true);
  SetModifiedFlag(false);
}

HRESULT CInspectorCtrl::GetClassID(CLSID* clsid) { return answer_class_id(clsid, kInspectorClass.clsid); }

// The accumulation goes with the table both ways.
HRESULT CInspectorCtrl::UpgradeTo(REFCLSID current, IUnknown** made) {
  CGridCtrl* table = nullptr;
  const HRESULT hr =
      upgrade_to_table(*this, current, kOutputTableClass.clsid, &create_output_table, {"Alignment"}, made, &table);
  if (auto* accumulating = dynamic_cast<AccumulatingTable*>(table)) accumulating->accumulate_settings() = settings_;
  return hr;
}

HRESULT CInspectorCtrl::TakeStateFrom(IUnknown* newer) {
  CGridCtrl* table = nullptr;
  const HRESULT hr = take_table_state(*this, newer, kOutputTableClass.clsid, {"Alignment"}, &table);
  if (auto* accumulating = dynamic_cast<AccumulatingTable*>(table)) settings_ = accumulating->accumulate_settings();
  return hr;
}

void* CInspectorCtrl::query_more(REFIID riid) {
  if (riid == ILWOleCommandTarget::iid) return static_cast<ILWOleCommandTarget*>(this);
  if (riid == ILWClassUpgrade::iid) return static_cast<ILWClassUpgrade*>(this);
  return CGridCtrl::query_more(riid);
}

void CInspectorCtrl::OnExecStart() {
  CLWDataValue zero;
  factory().CreateScalar(&zero, 0.0);
  ReplaceValue(zero);
  NotifyChanged(LWCHANGE_REDRAW);
}

bool CInspectorCtrl::OnExecStep() {
  if (!in_ports_.IsConnected(0)) return false;
  CLWDataValue in;
  if (!in_ports_.Recv(0, in)) return false;
  if (!settings_.accumulate) {
    if (in.IsValid()) show_and_pass_on(in);
  } else if (settings_.rows >= 1 && settings_.columns >= 1) {
    // A block size below 1 accumulates nothing.
    CLWDataValue block;
    if (accumulator_.Add(in, settings_, factory(), block)) show_and_pass_on(block);
  }
  StepComplete();
  SetModifiedFlag();
  return true;
}

void CInspectorCtrl::show_and_pass_on(CLWDataValue& m) {
  CLWDataValue copy;
  int32_t rows = 0, columns = 0;
  if (!m.GetRowCol(rows, columns) || !grid_copy_block(m, factory(), 0, 0, rows - 1, columns - 1, copy)) return;
  ReplaceValue(copy);
  if (out_ports_.GetSize() > 0 && out_ports_.IsConnected(0)) out_ports_.Send(0, m);
  NotifyChanged(LWCHANGE_REDRAW);
}

bool CInspectorCtrl::CommandOn(uint32_t id) {
  const int32_t outputs = out_ports_.GetSize();
  switch (id) {
    case ID_OUTPUT_ADD: return !IsPaused() && outputs == 0;
    case ID_OUTPUT_REMOVE: return !IsPaused() && outputs == 1;
    case ID_OUTPUT_WRITE: return value().IsValid();
    default: return CommandEnabled(id);
  }
}

void CInspectorCtrl::OnUpdateCommand(LWMenuItem& item) { item.enabled = CommandOn(item.id); }

void CInspectorCtrl::write_to_file() {
  fileio::CFileFilterWrite filter;
  if (!filter.ChooseFile(fileio::file_dialog_of(*this)) || filter.Write(value())) return;
  std::string problem;
  filter.GetErrorText(problem);
  if (!filter.error_detail.empty()) problem += " (" + filter.error_detail + ")";
  table_host().ShowMessage(problem);
}

void CInspectorCtrl::OnCommand(uint32_t id) {
  switch (id) {
    case ID_OUTPUT_WRITE: write_to_file(); break;
    case ID_GRID_PROPERTIES: show_own_property_sheet(this); break;
    case ID_OUTPUT_ADD:
    case ID_OUTPUT_REMOVE:
      SetNumOutputs(id == ID_OUTPUT_ADD ? 1 : 0);
      SetModifiedFlag();
      break;
    default: CGridCtrl::OnCommand(id); break;
  }
}

bool CInspectorCtrl::get_property(const std::string& name, std::string& value_text) {
  if (name == "Value" || name == "IValue") value_text = value_plane_text(value(), name == "IValue");
  else if (name == "Accumulate") value_text = settings_.accumulate ? "1" : "0";
  else if (name == "AccumulateRowFirst") value_text = settings_.row_first ? "1" : "0";
  else if (name == "AccumulateRows") value_text = std::to_string(settings_.rows);
  else if (name == "AccumulateCols") value_text = std::to_string(settings_.columns);
  else if (name == "Alignment") value_text = std::to_string(alignment_);
  else if (name == kRadixIndexProperty) value_text = std::to_string(radix_index_of(NumFormat.radix));
  else if (name == "Inputs") value_text = "1";
  else if (name == "Outputs") value_text = std::to_string(out_ports_.GetSize());
  else return CGridCtrl::get_property(name, value_text);
  return true;
}

bool CInspectorCtrl::put_property(const std::string& name, const std::string& text, bool& refused) {
  int32_t number = 0;
  if (name == "Value" || name == "IValue") {
    CLWDataValue made;
    refused = !value_with_plane_text(value(), text, name == "IValue", factory(), made);
    if (!refused) ReplaceValue(made);
  } else if (name == "Accumulate" || name == "AccumulateRowFirst") {
    refused = text != "0" && text != "1";
    if (!refused) (name == "Accumulate" ? settings_.accumulate : settings_.row_first) = text == "1";
  } else if (name == "AccumulateRows" || name == "AccumulateCols") {
    refused = !inspector_number(text, 0, 1 << 24, number);
    if (!refused) (name == "AccumulateRows" ? settings_.rows : settings_.columns) = number;
  } else if (name == "Alignment") {
    refused = !inspector_number(text, INT32_MIN, INT32_MAX, alignment_);
  } else if (name == kRadixIndexProperty) {
    refused = !inspector_number(text, 0, 3, number);
    if (!refused) NumFormat.radix = radix_letter_of(number);
  } else if (name == "Inputs") {
    refused = !inspector_number(text, INT32_MIN, INT32_MAX, number);
  } else if (name == "Outputs") {
    refused = !inspector_number(text, INT32_MIN, INT32_MAX, number);
    if (!refused) SetNumOutputs(number < 0 ? 0 : (number > 1 ? 1 : number));
  } else {
    return CGridCtrl::put_property(name, text, refused);
  }
  if (!refused) {
    NotifyChanged(LWCHANGE_REDRAW);
    SetModifiedFlag();
  }
  return true;
}

std::vector<std::unique_ptr<CLWPropertyPage>> CInspectorCtrl::ConstructPropPages() {
  std::vector<std::unique_ptr<CLWPropertyPage>> pages;
  pages.push_back(std::make_unique<CDisplayPage>(true));
  pages.push_back(std::make_unique<CAccumulatePage>(!InTsryContainer(), settings_.accumulate));
  return pages;
}

void CInspectorCtrl::DoPropExchange(CPropExchange& px) {
  CLWOleControl::DoPropExchange(px);
  exchange_table_layout(*this, px);
  px.PX_Bool("Accumulate", settings_.accumulate);
  px.PX_Bool("AccumulateRowFirst", settings_.row_first);
  int32_t rows = settings_.rows, columns = settings_.columns;
  px.PX_Long("AccumulateRows", rows);
  px.PX_Long("AccumulateCols", columns);
  // Stored block sizes that no block can have keep the earlier ones.
  if (rows >= 0 && columns >= 0 && int64_t{rows} * columns <= CellMatrix::kMaxCells) {
    settings_.rows = rows;
    settings_.columns = columns;
  }
  exchange_inspector_number_format(px);
}

void CInspectorCtrl::exchange_inspector_number_format(CPropExchange& px) {
  struct Key {
    const char* name;
    uint32_t GridNumFormat::*field;
    int32_t highest;
  };
  // The keys of the oldest table layout, in its order, with the display page's ranges.
  static constexpr Key kKeys[] = {{"DisplayPrecision", &GridNumFormat::dspprecision, 15},
                                  {"ExponentThreshold", &GridNumFormat::threshold, 15},
                                  {"ZeroTolerance", &GridNumFormat::zerotol, 307}};
  const GridNumFormat fresh;
  // A format as a new inspector has it is not written, so earlier saves keep their bytes.
  if (!px.IsLoading() &&
      std::all_of(std::begin(kKeys), std::end(kKeys), [&](const Key& k) { return NumFormat.*k.field == fresh.*k.field; }))
    return;
  for (const Key& k : kKeys) {
    int32_t number = static_cast<int32_t>(NumFormat.*k.field);
    // A stored number outside the page's range keeps the earlier one.
    if (px.PX_Long(k.name, number) && px.IsLoading() && number >= 0 && number <= k.highest)
      NumFormat.*k.field = static_cast<uint32_t>(number);
  }
}

}  // namespace dataio
