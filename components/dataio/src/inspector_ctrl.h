// CInspectorCtrl: the viewer of a matrix. One input; every step shows the matrix that arrived.
// Its cell and control sizes are fixed by the user, never fitted to the data.
#pragma once

#include "data_table_control.h"
#include "dataio/inspector_page.h"

namespace dataio {

class CInspectorCtrl final : public DataTableControl {
 public:
  CInspectorCtrl();
  HRESULT GetClassID(CLSID* clsid) override;
  void DoPropExchange(CPropExchange& px) override;

 protected:
  void OnExecStart() override;
  bool OnExecStep() override;
  std::vector<std::unique_ptr<CLWPropertyPage>> ConstructPropPages() override;
};

}  // namespace dataio
