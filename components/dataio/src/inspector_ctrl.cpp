#include "inspector_ctrl.h"

#include "data_value_cells.h"
#include "dataio/data_classes.h"
#include "dataio/resource_strings.h"

namespace dataio {

CInspectorCtrl::CInspectorCtrl() {
  set_label(module_string(5));
  set_icon(130);
  CLWComponentBase::SetNumInputs(1);
  CLWComponentBase::SetNumOutputs(0);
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
  if (auto cells = cells_of_data_value(in)) value_ = std::move(*cells);
  Redraw();
  StepComplete();
  SetModifiedFlag();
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
}

}  // namespace dataio
