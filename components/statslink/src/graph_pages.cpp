#include "graph_pages.h"

#include "graph_ctrl.h"
#include "statistics_pages.h"

namespace statslink {

void GraphTypePageModel::Init(const CQmintGraph& graph) {
  kind = graph.plot_kind();
  graph.GetGraphType(axis, plot);
  remove_before_call = graph.remove_before_call();
}

void GraphTypePageModel::Ok(CQmintGraph& graph) const {
  if (kind == PlotKindLinePlots || kind == PlotKindDevice || kind == PlotKindGuiPlot)
    graph.SetPlotKind(kind);
  graph.SetGraphType(axis, plot);
  graph.SetRemovePlotBeforeCall(remove_before_call ? 1 : 0);
}

void GraphNamesPageModel::Init(CQmintGraph& graph) {
  CQmintScriptFunction& f = graph.function();
  if (!outputs) static_vars = f.GetStaticVars();
  const int count = outputs ? graph.GetOutputCount() : graph.GetInputCount();
  for (int k = 0; k < 4; ++k) {
    const auto at = static_cast<size_t>(k);
    names[at] = outputs ? f.GetOutputName(k) : f.GetInputName(k);
    conditioning[at] = !outputs && graph.GetConditioningVar(k) != 0;
    enabled[at] = count >= k + 1;
  }
}

void GraphNamesPageModel::Ok(CQmintGraph& graph) const {
  graph.SetModifiedFlag();
  if (!outputs) graph.SetStaticVars(static_vars);
  for (int k = 0; k < 4; ++k) {
    const auto at = static_cast<size_t>(k);
    if (outputs) {
      graph.SetOutputName(k, names[at]);
    } else {
      graph.SetInputName(k, names[at]);
      graph.SetConditioningVar(k, conditioning[at] ? 1 : 0);
    }
  }
}

void GraphNamesPageModel::Reset(CQmintGraph& graph) {
  if (outputs)
    graph.ResetOutputNames();
  else
    graph.ResetInputNames();
  Init(graph);
}

void GraphWizardPageModel::ApplyTo(CQmintGraph& graph) const {
  graph.SetPlotKind(PlotKindGuiPlot);
  graph.SetGraphType(axis, plot);
  graph.SetGraphInputs(SpinPosition(inputs, 1, 4));
  graph.SetLastConditioning(conditioning ? 1 : 0);
}

std::vector<std::unique_ptr<CLWPropertyPage>> make_graph_property_pages() {
  auto field = [](LWPageField::Kind kind, std::string property, std::string label,
                  std::vector<std::string> choices = {}) {
    LWPageField f;
    f.kind = kind;
    f.property = std::move(property);
    f.label = std::move(label);
    f.choices = std::move(choices);
    return f;
  };
  LWPageInfo type{"Graph Type",
                  {field(LWPageField::radio, "PlotKind", "Plot kind",
                         {"Line plots", "Plot text", "One plot of all inputs"}),
                   field(LWPageField::text, "AxisType", "Axis type"),
                   field(LWPageField::text, "PlotType", "Plot type"),
                   field(LWPageField::check, "RemovePlotBeforeCall", "Clear before each call")}};
  LWPageInfo inputs{"Inputs", {field(LWPageField::text, "StaticVariables", "Static variables")}};
  LWPageInfo outputs{"Outputs", {}};
  for (int k = 0; k < 4; ++k) {
    const std::string n = std::to_string(k);
    inputs.fields.push_back(field(LWPageField::text, "InputName" + n, "Input " + n));
    inputs.fields.push_back(field(LWPageField::check, "CondVar" + n, "Conditioning"));
    outputs.fields.push_back(field(LWPageField::text, "OutputName" + n, "Output " + n));
  }
  inputs.fields.push_back(field(LWPageField::button, kResetInputNames, "Reset"));
  outputs.fields.push_back(field(LWPageField::button, kResetOutputNames, "Reset"));
  using Names = StatisticsPage::Names;
  std::vector<std::unique_ptr<CLWPropertyPage>> pages;
  pages.push_back(std::make_unique<StatisticsPage>(std::move(type), Names::none));
  pages.push_back(std::make_unique<StatisticsPage>(std::move(inputs), Names::inputs));
  pages.push_back(std::make_unique<StatisticsPage>(std::move(outputs), Names::outputs));
  return pages;
}

}  // namespace statslink
