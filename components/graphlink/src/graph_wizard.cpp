#include "graph_wizard.h"

#include <new>

#include "graph_ctrl.h"

namespace graphlink {
namespace {

GraphWizardRunner& wizard_runner() {
  static GraphWizardRunner runner;
  return runner;
}

}  // namespace

void set_graph_wizard_runner(GraphWizardRunner runner) { wizard_runner() = std::move(runner); }
bool has_graph_wizard_runner() { return static_cast<bool>(wizard_runner()); }

unsigned CLWVexoWizard::OnInvokeWizard(uintptr_t /*parent*/, CLSID* clsid) {
  model_ = GraphWizardModel{};
  model_.select_category(0);
  if (!wizard_runner() || !wizard_runner()(model_)) return 2;
  *clsid = model_.component_class();
  wait_text_ = kGraphWizardWaitText;
  return 1;
}

bool CLWVexoWizard::OnPreInitObject(ILWObject* object) {
  ts::ComPtr<IUnknown> face;
  if (FAILED(object->QueryInterface(ILWVexoGraph::iid, reinterpret_cast<void**>(&face))))
    return true;
  auto* graph = static_cast<CLWVexoCtrl*>(static_cast<ILWVexoGraph*>(face.Get()));
  graph->SetPlotType(model_.plot_type(), model_.count_value(GraphWizardModel::A),
                     model_.count_value(GraphWizardModel::B), model_.count_value(GraphWizardModel::C));
  graph->CreateGraph(model_.link_flag ? 1 : 0);
  return true;
}

bool CLWVexoWizard::OnPostInitObject(ILWObject* /*object*/) {
  wait_text_.clear();
  return true;
}

HRESULT create_graph_wizard(IUnknown* outer, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  auto* w = new (std::nothrow) CLWVexoWizard;
  if (w == nullptr) return E_OUTOFMEMORY;
  w->AddRef();
  const HRESULT hr = w->QueryInterface(riid, object);
  w->Release();
  return hr;
}

}  // namespace graphlink
