#include "graph_ctrl.h"

#include <cstdio>
#include <new>
#include <utility>

#include "graphlink/plot_types.h"

namespace graphlink {

const char* graph_error_text(int32_t id) {
  switch (id) {
    case 208:
      return "An input of the graph holds no data.";
    case 222:
      return "The inputs of the graph have different numbers of rows.";
    case 223:
      return "The first input of the graph must be a single column.";
    case 224:
      return "The first two inputs of the graph must be single columns.";
    case 226:
      return "All four inputs of the graph must be single columns.";
    default:
      return "";
  }
}

std::string graph_refusal_text(const std::string& installed, const std::string& made_by) {
  return "The graph component cannot work with " + installed + ": its graph was made with " +
         made_by + ". The component is disabled.";
}

CLWVexoCtrl::CLWVexoCtrl() {
  SetLWObjectStyle(4);
  for (auto& v : values_) v.save_data = false;
}

CLWVexoCtrl::~CLWVexoCtrl() { graph_.reset(); }

void CLWVexoCtrl::Construct(int32_t initial_type, int32_t z_count) {
  set_label(initial_type == kGraph2DInitialType ? "2D Vexo Graph" : "3D Vexo Graph");
  SetPlotType(initial_type, 1, 1, z_count);
  if (factory_.Init())
    for (auto& v : values_)
      if (!v.IsValid()) factory_.CreateRealMatrix(&v, 1, 1);
}

void* CLWVexoCtrl::query_more(REFIID riid) {
  if (riid == ILWVexoGraph::iid) return static_cast<ILWVexoGraph*>(this);
  return CLWBuddyControl::query_more(riid);
}

GraphMessageFn CLWVexoCtrl::owner() {
  return [this](const std::string& text, bool) { ShowMessage(text); };
}

void CLWVexoCtrl::SetInputs(int32_t value) {
  inputs_property_ = value;
  SetModifiedFlag();
}

void CLWVexoCtrl::SetOutputs(int32_t value) {
  outputs_property_ = value;
  SetModifiedFlag();
}

void CLWVexoCtrl::SetOldPlotType(int32_t value) {
  plot_type_ = value;
  const int32_t type = plot_type_of_old_number(value);
  if (type < 0) return;
  SetPlotType(type, 1, 1, 1);
  CreateGraph(0);
  SetModifiedFlag();
}

void CLWVexoCtrl::SetPlotType(int32_t type, int32_t /*x_count*/, int32_t y_count, int32_t z_count) {
  plot_type_ = type;
  const PlotPorts ports = plot_ports(type);
  // Reshaping: the value becomes a 1 x n matrix of zeros, only for n above 1.
  const auto reshape = [&](int32_t input, int32_t n) {
    if (input < 0 || n <= 1) return;
    CLWDataValue& v = values_[static_cast<size_t>(input)];
    v.Destroy();
    factory_.CreateRealMatrix(&v, 1, n);
  };
  if (factory_.Init()) {
    reshape(ports.y_shaped, y_count);
    reshape(ports.z_shaped, z_count);
    if (type == 3)
      for (auto& v : values_)
        if (double* p = v.Lock()) {
          p[0] = 1.0;
          v.Unlock();
        }
  }
  SetNumInputs(ports.inputs);
  SetNumOutputs(0);
}

void CLWVexoCtrl::CreateGraph(int32_t link_flag) {
  // The replaced document is reclaimed without closing the link.
  auto fresh = std::make_unique<CVexoGraph>(input_count(), plot_type_, owner());
  fresh->CopyInputData(input_count(), values_.data());
  if (graph_) graph_->detach_from_link();
  graph_ = std::move(fresh);
  LinkGraphFile(plot_type_, link_flag);
}

bool CLWVexoCtrl::LinkGraphFile(int32_t type, int32_t link_flag) {
  if (!graph_ || !graph_->CreateGraphFile(type)) {
    SetBuddyInfo(CLSID{}, {}, 0);
    return false;
  }
  if (!graph_->graph_file().empty())
    // No class is registered for the graph files: the container shows the picture file.
    SetBuddyInfo(CLSID{}, graph_->graph_file(), link_flag != 0 ? 1u : 0u);
  return true;
}

bool CLWVexoCtrl::ValidateInputs(int32_t count, CLWDataValue* values) {
  std::array<InputShape, 4> shapes{};
  const int32_t n = std::min<int32_t>(std::max(count, 0), 4);
  for (int32_t i = 0; i < n; ++i) {
    CLWDataValue& v = values[i];
    shapes[static_cast<size_t>(i)] = {v.IsValid(), v.Rows(), v.Columns()};
  }
  const int32_t id = check_inputs(plot_type_, std::span<const InputShape>(shapes.data(), static_cast<size_t>(n)));
  if (id > 0) error_id_ = id;
  return id == 0;
}

bool CLWVexoCtrl::ReceiveInputs(int32_t count) {
  for (int32_t i = 0; i < count && i < 4; ++i) {
    if (!in_ports_.IsConnected(i)) continue;
    if (!in_ports_.Recv(i, values_[static_cast<size_t>(i)])) return false;
  }
  return true;
}

bool CLWVexoCtrl::UpdateGraphInProduct(bool editing, bool with_data) {
  if (!graph_) return false;
  // A link closed by another graph opens again for this one.
  if (!vexo_link_open() && !OpenVexoLink(owner())) return false;
  if (!graph_->UpdateInProduct(editing, with_data)) return false;
  // The embedded picture follows the new data: the graph file is drawn again.
  return graph_->RefreshGraphFile();
}

bool CLWVexoCtrl::has_graph_object() const {
  return buddy() != nullptr || (graph_ && graph_->rendered());
}

void CLWVexoCtrl::ShowStepError() { FatalErrorMsg(graph_error_text(error_id_)); }

void CLWVexoCtrl::OnExecStart() {
  error_id_ = 0;
  if (!enabled_) return;
  // The product check: only the graphing program (kind 1) serves these graphs.
  if (graph_product_kind() == 1) return;
  enabled_ = false;
  ShowMessage(graph_refusal_text("no graphing program", kGraphProgramName));
}

bool CLWVexoCtrl::OnExecStepEnabled() {
  if (!enabled_) return false;
  bool connected = false;
  return in_ports_.ConnectedReady(connected, 4) && out_ports_.ConnectedReady(connected, 4);
}

bool CLWVexoCtrl::OnExecStep() {
  if (!enabled_) {
    StepComplete();
    return true;
  }
  for (auto& v : values_)
    if (v.IsValid()) v.Destroy();
  ReceiveInputs(input_count());
  if (has_graph_object()) {
    if (!ValidateInputs(input_count(), values_.data())) {
      ShowStepError();
      return false;
    }
    if (graph_ && graph_->CopyInputData(input_count(), values_.data()))
      UpdateGraphInProduct(false, true);
  }
  StepComplete();
  SetModifiedFlag();
  return true;
}

HRESULT CLWVexoCtrl::DoVerb(int32_t verb) {
  if (!has_graph_object() || !enabled_) return E_FAIL;
  if (!ValidateInputs(input_count(), values_.data())) {
    ShowStepError();
  } else if (graph_ && graph_->CopyInputData(input_count(), values_.data())) {
    UpdateGraphInProduct(true, true);
  }
  return CLWBuddyControl::DoVerb(verb);
}

void CLWVexoCtrl::OnDraw(ILWCanvas& canvas, const LWRect& bounds) {
  canvas.FillRect(bounds, lw_rgb(255, 255, 255));
}

void CLWVexoCtrl::DoPropExchange(CPropExchange& px) {
  CLWBuddyControl::DoPropExchange(px);
  // The graph's own part: a format number, the plot type and the number of values (whose data
  // is not saved).
  int32_t format = 1, stored_values = 4;
  px.PX_Long("VexoFormat", format);
  px.PX_Long("VexoPlotType", plot_type_);
  px.PX_Long("VexoValues", stored_values);
  px.PX_Long("VexoInputs", inputs_property_);
  px.PX_Long("VexoOutputs", outputs_property_);
  if (!px.IsLoading()) return;
  SetPlotType(plot_type_, 1, 1, 1);
  graph_ = std::make_unique<CVexoGraph>(input_count(), plot_type_, owner());
  // The document holds no data yet: the render stops at the data check after starting the
  // program, as a loaded graph does.
  if (graph_product_kind() == 1) graph_->CreateGraphFile(plot_type_);
  graph_->CopyInputData(input_count(), values_.data());
}

// The general page shows what the graph is; it changes nothing (the wizard chose the plot type,
// which sets the ports).
std::vector<std::unique_ptr<CLWPropertyPage>> CLWVexoCtrl::ConstructPropPages() {
  LWPageInfo general{"General",
                     {{LWPageField::text, "PlotTypeName", "Plot type", {}, false},
                      {LWPageField::integer, "InputPorts", "Inputs", {}, false}}};
  std::vector<std::unique_ptr<CLWPropertyPage>> pages;
  pages.push_back(std::make_unique<CLWPropertyPage>(std::move(general)));
  return pages;
}

bool CLWVexoCtrl::get_property(const std::string& name, std::string& value) {
  if (name == "PlotTypeName") value = plot_type_name(plot_type_);
  else if (name == "InputPorts") value = std::to_string(input_count());
  else if (name == "Inputs") value = std::to_string(inputs_property_);
  else if (name == "Outputs") value = std::to_string(outputs_property_);
  else if (name == "OldPlotType" || name == "PlotType") value = std::to_string(plot_type_);
  else return false;
  return true;
}

bool CLWVexoCtrl::put_property(const std::string& name, const std::string& value, bool& refused) {
  int32_t n = 0;
  if (std::sscanf(value.c_str(), "%d", &n) != 1) {
    refused = name == "Inputs" || name == "Outputs" || name == "OldPlotType" || name == "PlotType";
    return refused;
  }
  if (name == "Inputs") SetInputs(n);
  else if (name == "Outputs") SetOutputs(n);
  else if (name == "OldPlotType" || name == "PlotType") SetOldPlotType(n);
  else return false;
  return true;
}

HRESULT CLWVexo2DCtrl::GetClassID(CLSID* clsid) { return answer_class_id(clsid, kLWVexo2DClass.clsid); }

HRESULT CLWVexo3DCtrl::GetClassID(CLSID* clsid) { return answer_class_id(clsid, kLWVexo3DClass.clsid); }

namespace {

template <class Ctrl>
HRESULT create_graph_ctrl(IUnknown* outer, REFIID riid, void** object) {
  return ts::create_instance<Ctrl>(outer, riid, object);
}

}  // namespace

HRESULT create_graph_2d(IUnknown* outer, REFIID riid, void** object) {
  return create_graph_ctrl<CLWVexo2DCtrl>(outer, riid, object);
}

HRESULT create_graph_3d(IUnknown* outer, REFIID riid, void** object) {
  return create_graph_ctrl<CLWVexo3DCtrl>(outer, riid, object);
}

}  // namespace graphlink
