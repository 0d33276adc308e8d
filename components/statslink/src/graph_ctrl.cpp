#include "graph_ctrl.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "connection.h"
#include "lwfc/service_table.h"
#include "platform/com_object.h"
#include "statslink/statistics_dialogs.h"
#include "graph_pages.h"
#include "statslink/value_protocol.h"
#include "platform/private_folder.h"
#include "statistics_pages.h"

namespace statslink {
namespace {

constexpr const char* kDefaultGraphType = "Linear|Line with Scatter";

// The picture's size and the colours of its traces, in order.
constexpr const char* kGraphDevice = "png(filename=graphsheet.name, width=640, height=480)\n";
constexpr const char* kGraphColours =
    "tsx.colours <- c(\"#FF0000\",\"#0000FF\",\"#00A000\",\"#FF00FF\",\"#00A0A0\",\"#A0A000\","
    "\"#000000\",\"#808080\")\n";

std::string graph_sheet_line(const std::string& name) {
  return "graphsheet.name <- " + string_literal(name) + "\n";
}

}  // namespace

CQmintGraph::CQmintGraph()
    : CStatisticsControl(kQmintGraphClass.clsid, TEXT_GRAPH_TYPE, TEXT_GRAPH_ERROR_FORMAT,
                         {{kEditScript, "Edit Plot Text..."}}) {
  // Half the size of the picture R draws: a graph to read, not an icon.
  extent_ = {320, 240};
  SetGraphInputs(1);
  SetGraphOutputs(0);
}

CQmintGraph::~CQmintGraph() {
  if (!folder_.empty()) {
    std::remove(m_graphSheetName.c_str());
    ::rmdir(folder_.c_str());
  }
}

void CQmintGraph::SetGraphInputs(int n) {
  if (n < 0 || n > 8) return;
  const int last = GetLastConditioning();
  if (n != GetInputCount()) m_updatePlot = 1;
  function_.SetNumInputs(n);
  SetNumInputs(n);
  if (!IsQmintProduct()) SetLastConditioning(last);
}

void CQmintGraph::SetGraphOutputs(int n) {
  if (n < 0 || n > 8) return;
  if (n != GetOutputCount()) m_updatePlot = 1;
  function_.SetNumOutputs(n);
  SetNumOutputs(n);
}

void CQmintGraph::SetPlotKind(int kind) {
  if (kind == m_iPlotType) return;
  m_iPlotType = kind;
  m_createPlot = 1;
}

void CQmintGraph::SetInputName(int i, const std::string& name) {
  function_.SetInputName(i, name);
  m_createPlot = 1;
}

void CQmintGraph::SetOutputName(int i, const std::string& name) {
  function_.SetOutputName(i, name);
  m_createPlot = 1;
}

void CQmintGraph::ResetInputNames() {
  m_condVar.fill(0);
  function_.ResetInputNames();
  m_createPlot = 1;
}

void CQmintGraph::ResetOutputNames() {
  function_.ResetOutputNames();
  m_createPlot = 1;
}

void CQmintGraph::SetStaticVars(const std::string& text) {
  function_.SetStaticVars(text);
  m_createPlot = 1;
}

void CQmintGraph::SetPlotText(const std::string& text) {
  m_plotText = text;
  m_createPlot = 1;
  SetGraphInputs(GetInputCount());
}

void CQmintGraph::SetConditioningVar(int i, int flag) {
  if (i < 0 || i > 7) return;
  int& slot = m_condVar[static_cast<size_t>(i)];
  if (slot != flag) m_createPlot = 1;
  slot = flag;
}

int CQmintGraph::GetConditioningVar(int i) const {
  return i >= 0 && i < 8 ? m_condVar[static_cast<size_t>(i)] : 0;
}

void CQmintGraph::SetLastConditioning(int flag) {
  for (int i = 0; i < 8; ++i) SetConditioningVar(i, flag != 0 && GetInputCount() == i + 1 ? 1 : 0);
}

void CQmintGraph::SetRemovePlotBeforeCall(int flag) {
  m_removePlotBeforeCall = flag != 0 ? 1 : 0;
  m_createPlot = 1;
}

void CQmintGraph::GetGraphType(std::string& axis, std::string& plot) const {
  const std::string text =
      m_szGuiGraphType.find('|') == std::string::npos ? kDefaultGraphType : m_szGuiGraphType;
  const size_t bar = text.find('|');
  axis = text.substr(0, bar);
  plot = text.substr(bar + 1);
}

void CQmintGraph::SetGraphType(const std::string& axis, const std::string& plot) {
  const std::string text = axis + "|" + plot;
  if (text == m_szGuiGraphType) return;
  m_szGuiGraphType = text;
  m_createPlot = 1;
}

void CQmintGraph::OnDraw(ILWCanvas& canvas, const LWRect& bounds) {
  // The graph sheet's last picture, scaled to the control; before the first step a box.
  if (draw_picture(canvas, bounds, shown_)) return;
  canvas.FillRect(bounds, lw_rgb(255, 255, 255));
  canvas.FrameRect(bounds, lw_rgb(0, 0, 0));
  canvas.Text(bounds.left + 4, bounds.top + 4, label().c_str(), lw_rgb(0, 0, 0));
}

void CQmintGraph::OnCommand(uint32_t id) {
  if (id == kEditScript) {
    std::string text = m_plotText;
    const auto editor = statistics_dialogs(lwfc::container_site_of(*this).Get()).edit_script;
    if (editor && editor(TEXT_GRAPH_TYPE, text)) {
      SetPlotText(text);
      SetModifiedFlag();
    }
    return;
  }
  const std::optional<PortChange> change = kStatisticsPorts.change_of(id);
  if (!change) return;
  const int32_t count = change->after(GetInputCount(), GetOutputCount());
  change->input ? SetGraphInputs(count) : SetGraphOutputs(count);
  SetLWObjectStyle(0);
  SetModifiedFlag();
  m_updatePlot = 1;
}

bool CQmintGraph::make_graph_sheet() {
  if (!folder_.empty()) return true;
  folder_ = ts::make_private_folder("tessary-graph-");
  if (folder_.empty()) return false;
  m_graphSheetName = folder_ + "/graph.png";
  m_deviceCreated = 0;
  return true;
}

void CQmintGraph::generate_body() {
  switch (m_iPlotType) {
    case PlotKindLinePlots:
      function_.SetScriptText(BuildLinePlotScript());
      function_.SetExtraArgs(",tsx.remove.contents=F,tsx.create.plots=F");
      break;
    case PlotKindDevice:
      function_.SetScriptText(BuildDeviceScript());
      function_.SetExtraArgs(",tsx.remove.contents=F,tsx.create.plots=F,tsx.create.device=F");
      break;
    case PlotKindGuiPlot:
      function_.SetScriptText(BuildGuiPlotScript());
      function_.SetExtraArgs(
          ",tsx.remove.contents=F,tsx.create.plots=F,tsx.input.shape=NULL,tsx.update.plots=F,"
          "tsx.data.index=0");
      break;
    default: return;
  }
  function_.SetStaticVars("");
}

std::string CQmintGraph::BuildGuiPlotScript() {
  std::string axis, plot;
  GetGraphType(axis, plot);
  std::string t = "conditioning.vars <- c(";
  for (int i = 0; i < GetInputCount(); ++i) t += std::string(i != 0 ? "," : "") + (GetConditioningVar(i) ? "T" : "F");
  t += ")\n";
  t += "axis.type <- " + string_literal(axis) + "\nplot.type <- " + string_literal(plot) + "\n";
  t += graph_sheet_line(m_graphSheetName);
  t += "max.rows <- 0\ninput.cols <- c()\nfor (var in input.var.names) {\n"
       "\tval <- as.matrix(get(var))\n\tstorage.mode(val) <- \"double\"\n"
       "\tmax.rows <- max(max.rows, nrow(val))\n\tinput.cols <- c(input.cols, ncol(val))\n"
       "\tassign(var,val)\n}\n";
  t += "if (is.null(tsx.input.shape)) {tsx.input.shape <- as.integer(input.cols)}\n";
  t += "if (tsx.create.plots || tsx.update.plots) {assign(\"" + function_.GetFullName(".input.shape") +
       "\", tsx.input.shape, envir=globalenv())}\n";
  t += "vals <- matrix(as.double(NA), nrow=max.rows, ncol=sum(tsx.input.shape))\noffset <- 1\n"
       "num.conditioning.cols <- sum(tsx.input.shape[conditioning.vars])\n";
  t += "input.var.names <- c(input.var.names[!conditioning.vars],    input.var.names[conditioning.vars])\n";
  t += "tsx.input.shape <- c(tsx.input.shape[!conditioning.vars],    tsx.input.shape[conditioning.vars])\n";
  t += "if (length(input.var.names)!=0) {\n  for (i in 1:length(input.var.names)) {\n"
       "\t val <- get(input.var.names[i])\n\t max.width <- tsx.input.shape[i]\n"
       "\t width <- min(ncol(val),max.width)\n"
       "\t if (width > 0 && nrow(val) > 0) {vals[1:nrow(val), offset:(offset+width-1)] <- val[,1:width]}\n"
       "\t offset <- offset + max.width\n  }\n}\n";
  // The whole picture is drawn afresh at every step: created, updated or refreshed alike.
  t += kGraphColours;
  t += "plot.cols <- ncol(vals) - num.conditioning.cols\n";
  t += kGraphDevice;
  t += "tsx.dev <- dev.cur()\ntryCatch({\n"
       "if (plot.cols < 1 || nrow(vals) < 1) {plot.new()} else {\n"
       "  tsx.type <- switch(plot.type, \"Line\"=\"l\", \"Scatter\"=\"p\", \"b\")\n"
       "  tsx.log <- switch(axis.type, \"Log X\"=\"x\", \"Log Y\"=\"y\", \"Log Log\"=\"xy\", \"\")\n"
       "  if (plot.cols >= 2) {xv <- vals[,1]; yv <- vals[,2:plot.cols,drop=FALSE]} else "
       "{xv <- seq_len(nrow(vals)); yv <- vals[,1,drop=FALSE]}\n"
       "  tsx.group <- if (num.conditioning.cols > 0) as.integer(factor(vals[,plot.cols+1])) else rep(1L, nrow(vals))\n"
       "  tsx.group[is.na(tsx.group)] <- 1L\n"
       "  matplot(xv, yv, type=\"n\", log=tsx.log, xlab=\"\", ylab=\"\")\n"
       "  for (g in unique(tsx.group)) {\n"
       "    tsx.rows <- tsx.group == g\n"
       "    tsx.col <- if (num.conditioning.cols > 0) tsx.colours[(g-1) %% 8 + 1] else tsx.colours[(seq_len(ncol(yv))-1) %% 8 + 1]\n"
       "    matplot(xv[tsx.rows], yv[tsx.rows,,drop=FALSE], type=tsx.type, add=TRUE, col=tsx.col, lty=1, pch=19, lwd=3)\n"
       "  }\n}\n}, finally=dev.off(tsx.dev))\n";
  return t;
}

std::string CQmintGraph::BuildLinePlotScript() {
  std::string t = graph_sheet_line(m_graphSheetName);
  t += kGraphColours;
  t += "tsx.x <- list()\ntsx.y <- list()\n"
       "for (i in seq_along(input.var.names)) {\n"
       "    vals <- as.matrix(get(input.var.names[i]))\n"
       "    if(ncol(vals)==1) {\n      xvals <- 1:nrow(vals) ; yvals <- vals[,1]\n"
       "    } else {\n      xvals <- vals[,1] ; yvals <- vals[,2]\n    }\n"
       "    tsx.x[[i]] <- xvals ; tsx.y[[i]] <- yvals\n}\n";
  t += kGraphDevice;
  t += "tsx.dev <- dev.cur()\ntryCatch({\n"
       "if (length(tsx.x) == 0) {plot.new()} else {\n"
       "  plot(range(unlist(tsx.x), finite=TRUE), range(unlist(tsx.y), finite=TRUE), type=\"n\", xlab=\"\", ylab=\"\")\n"
       "  for (i in seq_along(tsx.x)) {lines(tsx.x[[i]], tsx.y[[i]], col=tsx.colours[(i-1) %% 8 + 1], lwd=3)}\n"
       "}\n}, finally=dev.off(tsx.dev))\n";
  return t;
}

std::string CQmintGraph::BuildDeviceScript() {
  std::string t = graph_sheet_line(m_graphSheetName);
  t += kGraphDevice;
  t += "tsx.dev <- dev.cur()\ntryCatch({\n";
  if (!m_plotText.empty())
    t += m_plotText + "\n";
  else if (GetInputCount() > 0)
    t += "plot(" + function_.GetInputName(0) + ")\n";
  t += "}, finally=if (tsx.dev %in% dev.list()) dev.off(tsx.dev))\n";
  return t;
}

std::string CQmintGraph::NoProductMessage() const {
  return FormatText(TEXT_GRAPH_MISMATCH, {GetProductName(), "PNG picture"});
}

void CQmintGraph::OnExecStart() {
  if (!BeginRun()) return;
  if (!make_graph_sheet()) {
    ReportGraphError(TEXT_GRAPH_UNREACHABLE, false);
    return;
  }
  generate_body();
}

bool CQmintGraph::OnExecStep() {
  if (idle() || folder_.empty()) {
    StepComplete();
    return true;
  }
  // Settings changed since the start make a new body.
  generate_body();
  if (function_.IsDirty() && m_iPlotType == PlotKindDevice &&
      !ParseChecked(m_plotText, TEXT_GRAPH_TRANSPORT, TEXT_PLOT_INCOMPLETE))
    return false;
  const bool gui = m_iPlotType == PlotKindGuiPlot;
  std::string args;
  if (m_createPlot) args += ",tsx.create.plots=T";
  // Only the one-plot kind declares and keeps the input shape and data index.
  if (gui && (m_firstStep || (!m_createPlot && !m_updatePlot))) {
    args += ",tsx.input.shape=" + m_szGuiGraphShape + ",tsx.data.index=" +
            std::to_string(m_updatePlotCount + 1);
  } else if (gui) {
    m_szGuiGraphShape.clear();
    args += ",tsx.input.shape=NULL";
    if (m_updatePlot) {
      args += ",tsx.update.plots=T";
      ++m_updatePlotCount;
    }
  }
  if (m_createPlot || (m_iPlotType == PlotKindDevice && m_removePlotBeforeCall))
    args += ",tsx.remove.contents=T";
  if (m_iPlotType == PlotKindDevice && !m_deviceCreated) args += ",tsx.create.device=T";
  last_arguments_ = args;
  if (!CallChecked(false, args, TEXT_GRAPH_TRANSPORT) || !ResultAccepted("Q-MINT Graph Script %s")) return false;
  if (gui && (m_szGuiGraphShape.empty() || (m_createPlot && !m_updatePlot))) {
    if (GetInputCount() > 0) {
      const std::string name = function_.GetFullName(".input.shape");
      CLWDataValue shape;
      if (!function_.GetVector(name, shape)) {
        ReportGraphError(FormatText(TEXT_SHAPE_MISSING, {name}), false);
        return false;
      }
      std::string text = "c(";
      const double* p = shape.Lock();
      for (int32_t k = 0; p != nullptr && k < shape.Rows(); ++k)
        text += (k != 0 ? "," : "") + std::to_string(static_cast<int>(p[k]));
      shape.Unlock();
      m_szGuiGraphShape = text + ")";
    } else {
      m_szGuiGraphShape = "as.integer()";
    }
  }
  m_createPlot = m_updatePlot = m_firstStep = 0;
  if (m_iPlotType == PlotKindDevice) m_deviceCreated = 1;
  // The graph sheet's picture for the view.
  std::ifstream in(m_graphSheetName, std::ios::binary);
  picture_.assign(std::istreambuf_iterator<char>(in), {});
  shown_ = decode_png_picture(picture_.data(), picture_.size());
  NotifyChanged(LWCHANGE_REDRAW);
  StepComplete();
  return true;
}

void CQmintGraph::DoPropExchange(CPropExchange& px) {
  CLWOleControl::DoPropExchange(px);
  int32_t version = 4;
  px.PX_Long("QmintGraphFormat", version);
  px.PX_String("QmintPlotText", m_plotText);
  std::string p;
  if (!px.IsLoading()) {
    p = "\nm_iPlotType: " + std::to_string(m_iPlotType) + "\nm_createPlot: " +
        std::to_string(m_createPlot) + "\nm_updatePlot: " + std::to_string(m_updatePlot) +
        "\nm_updatePlotCount: " + std::to_string(m_updatePlotCount) +
        "\nm_szGuiGraphType: " + m_szGuiGraphType + "\nm_szGuiGraphShape: " + m_szGuiGraphShape + "\n";
    for (int i = 0; i < 8; ++i) p += "CondVar" + std::to_string(i) + ": " + std::to_string(m_condVar[static_cast<size_t>(i)]) + "\n";
    p += "m_removePlotBeforeCall: " + std::to_string(m_removePlotBeforeCall) + "\n";
  }
  px.PX_String("QmintGraphProperties", p);
  function_.Serialize(px);
  if (!px.IsLoading()) return;
  SetGraphInputs(in_ports_.GetSize());
  SetGraphOutputs(out_ports_.GetSize());
  auto number = [&](const char* key, const char* fallback) {
    return std::atoi(FindPropertyValue(p, key, fallback).c_str());
  };
  m_iPlotType = number("m_iPlotType", "-1");
  if (m_iPlotType < 0) m_iPlotType = PlotKindGuiPlot;
  m_szGuiGraphType = FindPropertyValue(p, "m_szGuiGraphType", kDefaultGraphType);
  m_szGuiGraphShape = FindPropertyValue(p, "m_szGuiGraphShape", "");
  m_createPlot = number("m_createPlot", "0");
  m_updatePlot = version == 3 ? 1 : number("m_updatePlot", "0");
  m_updatePlotCount = version == 3 ? 0 : number("m_updatePlotCount", "0");
  for (int i = 0; i < 8; ++i)
    m_condVar[static_cast<size_t>(i)] = number(("CondVar" + std::to_string(i)).c_str(), "0");
  m_removePlotBeforeCall = number("m_removePlotBeforeCall", "1");
  m_firstStep = 1;
}

std::vector<std::unique_ptr<CLWPropertyPage>> CQmintGraph::ConstructPropPages() {
  return make_graph_property_pages();
}

bool CQmintGraph::get_property(const std::string& name, std::string& value) {
  std::string axis, plot;
  GetGraphType(axis, plot);
  if (name.starts_with(kPageHelpProperty)) value = kStatisticsPagesHelp;
  // The type and outputs pages name the graph in the sheet's caption.
  else if (name == std::string(kPageCaptionProperty) + "Graph Type" || name == std::string(kPageCaptionProperty) + "Outputs")
    value = GetQmintGraphTypeName() + " Properties";
  else if (name == "PlotKind") value = std::to_string(m_iPlotType - PlotKindLinePlots);
  else if (name == "AxisType") value = axis;
  else if (name == "PlotType") value = plot;
  else if (name == "RemovePlotBeforeCall") value = m_removePlotBeforeCall != 0 ? "1" : "0";
  else if (name == "StaticVariables") value = function_.GetStaticVars();
  else if (name == "PlotText") value = m_plotText;
  else if (name == "Inputs") value = std::to_string(GetInputCount());
  else if (name == "Outputs") value = std::to_string(GetOutputCount());
  else if (const int i = PropertyNameIndex(name, "InputName"); i >= 0) value = function_.GetInputName(i);
  else if (const int c = PropertyNameIndex(name, "CondVar"); c >= 0) value = GetConditioningVar(c) ? "1" : "0";
  else if (const int o = PropertyNameIndex(name, "OutputName"); o >= 0) value = function_.GetOutputName(o);
  else return false;
  return true;
}

bool CQmintGraph::put_property(const std::string& name, const std::string& value, bool& refused) {
  std::string axis, plot;
  GetGraphType(axis, plot);
  int n = 0;
  auto number = [&](int low, int high) {
    refused = !SmallNumberValue(value, low, high, n);
    return !refused;
  };
  if (name == "PlotKind") {
    if (number(0, 2)) SetPlotKind(PlotKindLinePlots + n);
  } else if (name == "AxisType") {
    SetGraphType(value, plot);
  } else if (name == "PlotType") {
    SetGraphType(axis, value);
  } else if (name == "RemovePlotBeforeCall") {
    if (number(0, 1)) SetRemovePlotBeforeCall(n);
  } else if (name == "StaticVariables") {
    SetStaticVars(value);
  } else if (name == "PlotText") {
    SetPlotText(value);
  } else if (name == kResetInputNames) {
    ResetInputNames();
  } else if (name == kResetOutputNames) {
    ResetOutputNames();
  } else if (name == "Inputs") {
    if (number(0, 8)) SetGraphInputs(n);
  } else if (name == "Outputs") {
    if (number(0, 8)) SetGraphOutputs(n);
  } else if (const int i = PropertyNameIndex(name, "InputName"); i >= 0) {
    SetInputName(i, value);
  } else if (const int c = PropertyNameIndex(name, "CondVar"); c >= 0) {
    if (number(0, 1)) SetConditioningVar(c, n);
  } else if (const int o = PropertyNameIndex(name, "OutputName"); o >= 0) {
    SetOutputName(o, value);
  } else {
    return false;
  }
  return true;
}

HRESULT create_qmint_graph(IUnknown* outer, REFIID riid, void** object) {
  return ts::create_instance<CQmintGraph>(outer, riid, object);
}

}  // namespace statslink
