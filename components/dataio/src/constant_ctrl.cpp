#include "constant_ctrl.h"

#include <cstdint>
#include <cstdlib>

#include "data_value_cells.h"
#include "dataio/data_classes.h"
#include "dataio/resource_strings.h"
#include "datatables/input_table.h"
#include "fileio/file_components.h"
#include "fileio/file_filter.h"
#include "gridctrl/grid_host.h"
#include "table_layout_keys.h"
#include "table_upgrade.h"

namespace dataio {

namespace {

constexpr uint32_t kConstantCommands[] = {ID_TABLE_COPY_ALL, ID_TABLE_PASTE_ALL, ID_TABLE_DELETE, ID_TABLE_INSERT,
                                          ID_EDIT_COPY,      ID_EDIT_CUT,        ID_EDIT_PASTE,   ID_EDIT_CLEAR,
                                          ID_EDIT_UNDO,      ID_TABLE_IMPORT,    ID_GRID_PROPERTIES};

LWMenu constant_context_menu() {
  const LWMenuCommand items[] = {
      {ID_TABLE_COPY_ALL, "Copy Value"}, {ID_TABLE_PASTE_ALL, "Paste Value"},
      {ID_TABLE_INSERT, "Insert..."},    {ID_TABLE_DELETE, "Delete..."},
  };
  return popup_menu("Input", items);
}

}  // namespace

CConstantCtrl::CConstantCtrl() {
  set_label(module_string(6));
  set_icon(133);
  CLWComponentBase::SetNumInputs(0);
  CLWComponentBase::SetNumOutputs(1);
  CLWComponentBase::SetLWObjectStyle(8);
  factory().CreateScalar(&value(), 0.0);
  RefreshDataSize();
  SetGridSize(1, 1);
  LoadTableMenu(constant_context_menu());
  SetModifiedFlag(false);
}

HRESULT CConstantCtrl::GetClassID(CLSID* clsid) { return answer_class_id(clsid, kConstantClass.clsid); }

HRESULT CConstantCtrl::UpgradeTo(REFCLSID current, IUnknown** made) {
  return upgrade_to_table(*this, current, kInputTableClass.clsid, &create_input_table, {"Continuous"}, made);
}

HRESULT CConstantCtrl::TakeStateFrom(IUnknown* newer) {
  return take_table_state(*this, newer, kInputTableClass.clsid, {"Continuous"});
}

void* CConstantCtrl::query_more(REFIID riid) {
  if (riid == ILWOleCommandTarget::iid) return static_cast<ILWOleCommandTarget*>(this);
  if (riid == ILWClassUpgrade::iid) return static_cast<ILWClassUpgrade*>(this);
  return CEditableTable::query_more(riid);
}

bool CConstantCtrl::HandlesCommand(uint32_t id) const {
  for (uint32_t known : kConstantCommands)
    if (known == id) return true;
  return false;
}

bool CConstantCtrl::StoreTypedText(int32_t row, int32_t column, const std::string& text) {
  const bool was_complex = shows_complex();
  const int32_t width = cell_width();
  if (!CEditableTable::StoreTypedText(row, column, text)) return false;
  if (was_complex || !shows_complex() || cell_size_changed()) return true;
  // Turned complex: measured again; only a wider cell changes the width.
  const LWSize measured = MeasureCellSize(true);
  if (measured.cx <= width) set_cell_size(width, measured.cy);
  ApplySizeChange(false);
  return true;
}

void CConstantCtrl::Import() {
  fileio::CFileFilterRead filter;
  if (filter.ChooseFile(fileio::file_dialog_of(*this))) {
    CLWDataValue read;
    if (!filter.Read(read)) {
      std::string problem;
      filter.GetErrorText(problem);
      if (!filter.error_detail.empty()) problem += " (" + filter.error_detail + ")";
      table_host().ShowMessage(problem);
    } else {
      TakeReadValue(read);
    }
  }
  NotifyHost(2);
}

void CConstantCtrl::OnCommand(uint32_t id) {
  if (id == ID_TABLE_IMPORT) Import();
  else CEditableTable::OnCommand(id);
}

std::string CConstantCtrl::CloneFailedText() const { return resource_string(kStrCloneFailed); }

bool CConstantCtrl::get_property(const std::string& name, std::string& text) {
  if (name == "Value" || name == "IValue") {
    text = value_plane_text(value(), name == "IValue");
  } else if (name == "Inputs") {
    text = std::to_string(inputs_);
  } else if (name == "Outputs") {
    text = "1";
  } else if (name == "Continuous") {
    text = continuous_ ? "1" : "0";
  } else {
    return CEditableTable::get_property(name, text);
  }
  return true;
}

bool CConstantCtrl::put_property(const std::string& name, const std::string& text, bool& refused) {
  if (name == "Value" || name == "IValue") {
    CLWDataValue made;
    refused = !value_with_plane_text(value(), text, name == "IValue", factory(), made);
    if (refused) return true;
    ReplaceValue(made);
    ApplySizeChange(false);
    NotifyChanged(LWCHANGE_REDRAW);
    SetModifiedFlag();
    return true;
  }
  if (name == "Inputs" || name == "Outputs") {
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    refused = text.empty() || *end != 0 || number < INT32_MIN || number > INT32_MAX;
    if (refused) return true;
    if (name == "Inputs") inputs_ = static_cast<int32_t>(number);
    else SetNumOutputs(1);
  } else if (name == "Continuous") {
    refused = text != "0" && text != "1";
    if (refused) return true;
    continuous_ = text == "1";
  } else {
    return CEditableTable::put_property(name, text, refused);
  }
  NotifyChanged(LWCHANGE_REDRAW);
  SetModifiedFlag();
  return true;
}

void CConstantCtrl::DoPropExchange(CPropExchange& px) {
  // The component's own key before the base keys, then the layout and the value.
  px.PX_Bool("Continuous", continuous_);
  CLWOleControl::DoPropExchange(px);
  exchange_table_layout(*this, px);
  std::string stored;
  if (!px.IsLoading()) {
    const auto cells = cells_of_data_value(value());
    stored = cells ? cells->encode() : CellMatrix().encode();
  }
  if (px.PX_String("lwData", stored) && px.IsLoading()) {
    CLWDataValue made;
    if (auto cells = CellMatrix::decode(stored); cells && make_data_value(*cells, factory(), made)) ReplaceValue(made);
  }
  CLWComponentBase::SetLWObjectStyle(8);
}

}  // namespace dataio
