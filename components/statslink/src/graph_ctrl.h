// CQmintGraph: a data-flow component that draws its inputs as a graph in the statistics
// program. The graph sheet is a PNG picture in a private folder of the component, drawn by the
// program's png device at every step and kept by the component for its view. Three plot kinds:
// one plot of all inputs with an optional conditioning input (the default), a line plot per
// input, or the user's own plot text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "controlbase/png_picture.h"
#include "lwfc/component_class.h"
#include "statistics_control.h"

namespace statslink {

inline constexpr ComponentClass kQmintGraphClass{"D97E7DC3-8C46-11D1-9B8B-00400516DA0A", "Loomwork.QmintGraph.OCX"};

enum PlotKind : int { PlotKindLinePlots = 203, PlotKindDevice = 204, PlotKindGuiPlot = 205 };

inline constexpr const char* TEXT_GRAPH_TYPE = "Q-MINT Graph";
inline constexpr const char* TEXT_GRAPH_MISMATCH =
    "The graph cannot be drawn: no usable statistics program was found (%s) for its graph "
    "sheet (%s). Install R so that the program \"Rscript\" is on the PATH.";
inline constexpr const char* TEXT_GRAPH_UNREACHABLE = "The graph sheet cannot be made.";
inline constexpr const char* TEXT_GRAPH_TRANSPORT = "The statistics program could not draw the graph.";
inline constexpr const char* TEXT_PLOT_INCOMPLETE = "The plot text does not parse completely.";
inline constexpr const char* TEXT_GRAPH_ERROR_FORMAT = "Error in Q-MINT graph component %s (%s)\n  %s";
inline constexpr const char* TEXT_SHAPE_MISSING = "Can't access Q-MINT shape variable %s";

class CQmintGraph final : public CStatisticsControl {
 public:
  CQmintGraph();

  void SetGraphInputs(int n);
  void SetGraphOutputs(int n);
  void SetPlotKind(int kind);
  int plot_kind() const { return m_iPlotType; }
  void SetInputName(int i, const std::string& name);
  void SetOutputName(int i, const std::string& name);
  void ResetInputNames();
  void ResetOutputNames();
  void SetStaticVars(const std::string& text);
  void SetPlotText(const std::string& text);
  const std::string& plot_text() const { return m_plotText; }
  void SetConditioningVar(int i, int flag);
  int GetConditioningVar(int i) const;
  void SetLastConditioning(int flag);
  int GetLastConditioning() const { return GetConditioningVar(GetInputCount() - 1); }
  void SetRemovePlotBeforeCall(int flag);
  bool remove_before_call() const { return m_removePlotBeforeCall != 0; }
  void GetGraphType(std::string& axis, std::string& plot) const;
  void SetGraphType(const std::string& axis, const std::string& plot);

  const std::string& shape() const { return m_szGuiGraphShape; }
  int update_count() const { return m_updatePlotCount; }
  bool create_pending() const { return m_createPlot != 0; }
  // The graph sheet: its file and the picture of the last step (PNG bytes; empty before).
  const std::string& graph_sheet() const { return m_graphSheetName; }
  const std::vector<uint8_t>& picture() const { return picture_; }
  // The call arguments of the last step.
  const std::string& last_arguments() const { return last_arguments_; }

  bool ReportGraphError(const std::string& message, bool ask) { return ReportError(message, ask); }

  void DoPropExchange(CPropExchange& px) override;
  void OnCommand(uint32_t id) override;

  // The body texts of the three kinds.
  std::string BuildGuiPlotScript();
  std::string BuildLinePlotScript();
  std::string BuildDeviceScript();

 protected:
  ~CQmintGraph() override;
  void OnExecStart() override;
  bool OnExecStep() override;
  std::string NoProductMessage() const override;
  int32_t port_limit() const override { return kGraphPortLimit; }
  void OnDraw(ILWCanvas& canvas, const LWRect& bounds) override;
  std::vector<std::unique_ptr<CLWPropertyPage>> ConstructPropPages() override;
  // "PlotKind" (0 line plots, 1 plot text, 2 one plot), "AxisType", "PlotType",
  // "RemovePlotBeforeCall", "StaticVariables", "InputName0".."InputName7", "CondVar0".."CondVar7",
  // "OutputName0".."OutputName7", "Inputs", "Outputs", "PlotText".
  bool get_property(const std::string& name, std::string& value) override;
  bool put_property(const std::string& name, const std::string& value, bool& refused) override;

 private:
  bool make_graph_sheet();
  void generate_body();

  std::string m_graphSheetName = "nographsheet";
  std::string m_plotText;
  int m_iPlotType = PlotKindGuiPlot;
  int m_deviceCreated = 0;
  int m_createPlot = 1;
  int m_updatePlot = 0;
  int m_updatePlotCount = 0;
  int m_firstStep = 1;
  std::string m_szGuiGraphType = "Linear|Line with Scatter";
  std::string m_szGuiGraphShape;
  std::array<int, 8> m_condVar{};
  int m_removePlotBeforeCall = 1;
  std::string folder_;
  std::vector<uint8_t> picture_;
  LWPicture shown_;  // picture_ decoded for the face
  std::string last_arguments_;
};

HRESULT create_qmint_graph(IUnknown* outer, REFIID riid, void** object);

}  // namespace statslink
