#include "graph_wizard.h"

#include <new>

#include "graph_ctrl.h"
#include "graph_link.h"
#include "lwfc/control_interfaces.h"
#include "lwfc/service_table.h"

namespace graphlink {
namespace {

// The statistics graph is another module's control: it is set up by its named properties.
void set_statistics_graph(ILWObject* object, const StatisticsGraphWizardPage& page) {
  ts::ComPtr<ILWProperties> props;
  if (FAILED(object->QueryInterface(ILWProperties::iid, reinterpret_cast<void**>(&props)))) return;
  // The one-plot kind (the third of the graph's kinds).
  props->SetProperty("PlotKind", "2");
  props->SetProperty("AxisType", page.axis.c_str());
  props->SetProperty("PlotType", page.plot.c_str());
  props->SetProperty("Inputs", std::to_string(page.inputs).c_str());
  props->SetProperty(("CondVar" + std::to_string(page.inputs - 1)).c_str(), page.conditioning ? "1" : "0");
}

}  // namespace

CLWVexoWizard::CLWVexoWizard() : graphing_path_(graph_product_kind() == 1) {}

unsigned CLWVexoWizard::OnInvokeWizard(uintptr_t /*parent*/, CLSID* clsid) {
  const auto windows = lwfc::find_service_table<GraphWizardWindows>(wizard_services());
  if (!windows) return 2;
  if (!graphing_path_) {
    statistics_ = StatisticsGraphWizardPage{};
    const auto& run = windows->table().statistics_wizard;
    if (!run || !run(statistics_)) return 2;
    if (statistics_.inputs < 1 || statistics_.inputs > 4) statistics_.inputs = 1;
    *clsid = CLSID_QmintGraph;
    wait_text_ = kStatisticsGraphWaitText;
    return 1;
  }
  model_ = GraphWizardModel{};
  model_.select_category(0);
  const auto& run = windows->table().wizard;
  if (!run || !run(model_)) return 2;
  *clsid = model_.component_class();
  wait_text_ = kGraphWizardWaitText;
  return 1;
}

bool CLWVexoWizard::OnPreInitObject(ILWObject* object) {
  if (!graphing_path_) {
    set_statistics_graph(object, statistics_);
    return true;
  }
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
  return ts::create_instance<CLWVexoWizard>(outer, riid, object);
}

}  // namespace graphlink
