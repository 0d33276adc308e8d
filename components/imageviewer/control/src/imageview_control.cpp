#include "imageview_control.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "compbase/prop_exchange.h"
#include "imageview_identity.h"
#include "imageview_prop_page.h"
#include "imageviewer/bitmap_block.h"
#include "imageviewer/picture_exchange.h"
#include "imageviewer/view_commands.h"
#include "imageviewer/view_outputs.h"
#include "imageviewer/view_properties.h"
#include "imageviewer/view_render.h"
#include "platform/message_texts.h"
#include "values/allocator.h"

using imageviewer::ViewError;
namespace cmd = imageviewer::cmd;

namespace {

// The context menu: the commands that fit the container's table of 24 (the input models are on
// the settings page).
constexpr LWMenuCommand kImageviewMenu[] = {
    {cmd::kToolPoint, "Point"},
    {cmd::kToolRectangle, "Rectangle"},
    {cmd::kToolRow, "Row"},
    {cmd::kToolColumn, "Column"},
    {cmd::kToolPan, "Pan"},
    {cmd::kZoomIn, "Zoom In"},
    {cmd::kZoomOut, "Zoom Out"},
    {cmd::kZoomReset, "Zoom 1:1"},
    {cmd::kZoomToWindow, "Zoom to Window"},
    {cmd::kFlipHoriz, "Flip Horizontally"},
    {cmd::kFlipVert, "Flip Vertically"},
    {cmd::kTranspose, "Transpose"},
    {cmd::kRotateClockwise, "Rotate Clockwise"},
    {cmd::kRotateCounter, "Rotate Counter-clockwise"},
    {cmd::kViewReset, "Reset View"},
    {cmd::kWindowReset, "Reset Window"},
    {cmd::kColormapReset, "Reset Colormap"},
    {cmd::kHistogram, "Histogram..."},
    {cmd::kColormapDialog, "Colormap..."},
    {cmd::kToolBar, "Tool Bar"},
    {cmd::kSelectAll, "Select All"},
    {cmd::kCopy, "Copy"},
    {cmd::kPaste, "Paste"},
    {cmd::kTogglePixelOutput, "Output Pixels"},
    {cmd::kToggleCoordinatesOutput, "Output Coordinates"},
};

std::string imageview_number_text(double v) {
  char buffer[32];
  auto [p, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, p) : "0";
}

bool imageview_parse_number(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && !text.empty() && std::isfinite(out);
}

bool imageview_parse_flag(const std::string& text, bool& out) {
  if (text != "0" && text != "1") return false;
  out = text == "1";
  return true;
}

// Locks a data value's real elements for the length of a scope.
class LockedPlane {
 public:
  explicit LockedPlane(CLWDataValue& value) : value_(value), re_(value.Lock()) {}
  ~LockedPlane() {
    if (re_) value_.Unlock();
  }
  LockedPlane(const LockedPlane&) = delete;
  LockedPlane& operator=(const LockedPlane&) = delete;
  const double* get() const { return re_; }

 private:
  CLWDataValue& value_;
  double* re_;
};

bool send_out_value(CLWDataFactory& factory, CLWOutPorts& ports, int32_t port, const imageviewer::OutValue& v) {
  CLWDataValue out;
  if (v.scalar) {
    if (!factory.CreateScalar(&out, v.data.front())) throw ViewError("ImageviewNoData", 0);
  } else {
    if (!factory.CreateRealMatrix(&out, v.rows, v.cols)) throw ViewError("ImageviewNoData", 0);
    double* re = out.Lock();
    if (re == nullptr) throw ViewError("ImageviewNoData", 0);
    std::copy(v.data.begin(), v.data.end(), re);
    out.Unlock();
  }
  return ports.Send(port, out);
}

// The insertion wizard's page in the viewer's property sheet: its boxes are the viewer's named
// settings, applied together.
class ImageviewSettingsPage : public CLWPropertyPage {
 public:
  ImageviewSettingsPage()
      : CLWPropertyPage({"Image Viewer",
                         {{LWPageField::check, "PixelOutput", "Output picture", {}},
                          {LWPageField::check, "CoordinatesOutput", "Output selection", {}},
                          {LWPageField::radio, "InputModel", "Input", {"Greyscale", "RGB", "HSV", "HLS"}},
                          {LWPageField::radio, "OutputModel", "Output", {"Greyscale", "RGB", "HSV", "HLS"}},
                          {LWPageField::check, "NoInputs", "No input", {}},
                          {LWPageField::check, "ThreePixelOutputs", "Three outputs", {}},
                          {LWPageField::check, "ThreeInputs", "Three inputs", {}}}}) {}
  void OnPropApply(CLWOleControl* control) override {
    if (auto* viewer = dynamic_cast<CImageviewCtrl*>(control)) viewer->ApplyPendingSettings();
  }
};

}  // namespace

CImageviewCtrl::CImageviewCtrl() {
  set_label("Imageview");
  set_icon(1);
  CLWComponentBase::SetNumInputs(1);
  CLWComponentBase::SetNumOutputs(0);
  view_.set_host(this);
  // A new control has the defaults of a reset.
  view_.state().color_data_type = imageviewer::kModelGrey;
  view_.state().color_data_type_out = imageviewer::kModelGrey;
  LoadContextMenu(popup_menu("Image", kImageviewMenu));
  extent_ = {96, 64};
}

HRESULT CImageviewCtrl::GetClassID(CLSID* clsid) { return answer_class_id(clsid, kImageviewClass.clsid); }

uint32_t CImageviewCtrl::exchange_version() const { return imageviewer::kViewPropertiesVersion; }

void CImageviewCtrl::DoPropExchange(CPropExchange& px) {
  CLWOleControl::DoPropExchange(px);
  const imageviewer::PropertiesLoaded loaded = imageviewer::exchange_view_properties(px, view_, in_ports_.GetSize() > 0);
  if (loaded.image_data_key) {
    set_no_inputs(true);
  }
  // The face's size, so that a reopened control keeps its place before its picture returns.
  px.PX_Long("Width", extent_.cx);
  px.PX_Long("Height", extent_.cy);
  extent_.cx = std::clamp(extent_.cx, 1, 1 << 15);
  extent_.cy = std::clamp(extent_.cy, 1, 1 << 15);
}

void* CImageviewCtrl::query_more(REFIID riid) {
  if (riid == ITsxComponent::iid || riid == ITsxComponent2::iid) return static_cast<ITsxComponent2*>(&evaluator_);
  return CLWOleControl::query_more(riid);
}

bool CImageviewCtrl::interrupted() {
  const XfnCallContext* ctx = evaluator_.context();
  return ctx != nullptr && ctx->callback != nullptr && ctx->callback->ContinuingAction(1) == 1;
}

void CImageviewCtrl::fire_update() {
  ++update_events_;
  // A worksheet calculates the control's equation again; a running diagram steps it.
  NotifyChanged(LWCHANGE_RECALCULATE);
  RequestRun();
}

CImageviewCtrl::~CImageviewCtrl() {
  if (windows_used_) windows_used_->Forget(&window_owner_);
}

HRESULT CImageviewCtrl::WindowOwner::QueryInterface(REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (riid == IUnknown::iid || riid == IImageviewWindowOwner::iid)
    *object = static_cast<IImageviewWindowOwner*>(this);
  else if (riid == IImageviewCommandStates::iid)
    *object = static_cast<IImageviewCommandStates*>(this);
  else
    return E_NOINTERFACE;
  return S_OK;
}

HRESULT CImageviewCtrl::WindowOwner::CommandState(uint32_t id, int32_t* enabled, int32_t* checked) {
  if (enabled == nullptr || checked == nullptr) return E_POINTER;
  const imageviewer::CommandState s = control_.command_state_now(id);
  *enabled = s.known && s.enabled ? 1 : 0;
  *checked = s.known && s.checked ? 1 : 0;
  return s.known ? S_OK : S_FALSE;
}

HRESULT CImageviewCtrl::WindowOwner::SetWinLevel(double low, double high) {
  if (!std::isfinite(low) || !std::isfinite(high) || low > high) return E_INVALIDARG;
  if (control_.view_.set_window(low, high)) control_.SetModifiedFlag();
  return S_OK;
}

HRESULT CImageviewCtrl::WindowOwner::HistClosing() {
  control_.histogram_open_ = false;
  if (control_.view_.state().pixel_output) control_.view_.fire_update_event();
  return S_OK;
}

HRESULT CImageviewCtrl::WindowOwner::RunCommand(uint32_t id) {
  control_.OnCommand(id);
  return S_OK;
}

ts::ComPtr<IImageviewWindows> CImageviewCtrl::viewer_windows() {
  ts::ComPtr<ILWContainer> site;
  ts::ComPtr<IImageviewWindows> windows;
  if (SUCCEEDED(GetContainerSite(&site)) && site)
    site->QueryInterface(IImageviewWindows::iid, reinterpret_cast<void**>(windows.ReleaseAndGetAddressOf()));
  if (windows && windows_used_ && windows_used_.Get() != windows.Get()) windows_used_->Forget(&window_owner_);
  if (windows) windows_used_ = windows;
  return windows;
}

bool CImageviewCtrl::windows_with_histogram(ts::ComPtr<IImageviewWindows>& windows, std::vector<uint32_t>& counts) {
  windows = viewer_windows();
  if (!windows) return false;
  counts = view_.main().histogram(256);
  return counts.size() >= 256;
}

void CImageviewCtrl::toggle_histogram() {
  ts::ComPtr<IImageviewWindows> windows;
  std::vector<uint32_t> counts;
  if (!windows_with_histogram(windows, counts)) return;
  const auto& st = view_.state();
  const bool was_open = histogram_open_;
  if (SUCCEEDED(windows->ToggleHistogram(&window_owner_, counts.data(), st.window_min, st.window_max)) && !was_open)
    histogram_open_ = true;
}

void CImageviewCtrl::run_colormap() {
  ts::ComPtr<IImageviewWindows> windows;
  std::vector<uint32_t> counts;
  if (!windows_with_histogram(windows, counts)) return;
  const auto& st = view_.state();
  ImageviewColormap values;
  values.low_colour = st.gray_min;
  values.high_colour = st.gray_max;
  values.colours = st.greyscale_num_colors;
  values.window_low = st.window_min;
  values.window_high = st.window_max;
  if (windows->RunColormap(counts.data(), &values) != S_OK) return;
  if (!std::isfinite(values.window_low) || !std::isfinite(values.window_high) || values.window_low > values.window_high)
    return;
  if (view_.apply_colormap(values.low_colour, values.high_colour, values.colours, values.window_low, values.window_high))
    SetModifiedFlag();
}

void CImageviewCtrl::show_tool_bar(bool show) {
  ts::ComPtr<IImageviewWindows> windows = show ? viewer_windows() : windows_used_;
  if (windows) windows->ShowToolBar(&window_owner_, show ? 1 : 0);
}

void CImageviewCtrl::OnActiveChange(bool active) {
  active_ = active;
  show_tool_bar(active);
  // Hiding the tool bars closes the histogram window too.
  if (!active && histogram_open_ && windows_used_) {
    const std::vector<uint32_t> counts(256, 0u);
    windows_used_->ToggleHistogram(&window_owner_, counts.data(), 0.0, 255.0);
  }
}

void CImageviewCtrl::pixel_feedback(int x, int y, imageviewer::Colour colour) {
  if (!windows_used_ || x < 0 || y < 0) return;
  const uint32_t position = (static_cast<uint32_t>(y & 0xFFFF) << 16) | static_cast<uint32_t>(x & 0xFFFF);
  windows_used_->ToolBarFeedback(&window_owner_, position, colour);
}

ts::ComPtr<IPictureClipboard> CImageviewCtrl::picture_clipboard() {
  ts::ComPtr<ILWContainer> site;
  ts::ComPtr<IPictureClipboard> clipboard;
  if (SUCCEEDED(GetContainerSite(&site)) && site)
    site->QueryInterface(IPictureClipboard::iid, reinterpret_cast<void**>(clipboard.ReleaseAndGetAddressOf()));
  return clipboard;
}

void CImageviewCtrl::copy_picture() {
  ts::ComPtr<IPictureClipboard> clipboard = picture_clipboard();
  if (!clipboard) return;
  const imageviewer::Picture area = imageviewer::copy_area(view_);
  if (area.empty()) return;
  const std::vector<uint8_t> block = imageviewer::write_bitmap_block(area, false);
  clipboard->SetBitmap(block.data(), static_cast<uint32_t>(block.size()));
}

void CImageviewCtrl::paste_picture() {
  ts::ComPtr<IPictureClipboard> clipboard = picture_clipboard();
  std::vector<uint8_t> block;
  if (!clipboard || clipboard->GetBitmap(&block) != S_OK || !imageviewer::paste_block(view_, block))
    ShowMessage(Msg("ImageviewPasteFailed"));
}

void CImageviewCtrl::set_size(int width, int height) {
  extent_ = {std::clamp(width, 1, 1 << 15), std::clamp(height, 1, 1 << 15)};
  NotifyChanged(LWCHANGE_SIZE);
}

void CImageviewCtrl::set_no_inputs(bool none) {
  if (none) {
    CLWOleControl::SetNumInputs(0);
    CLWOleControl::SetLWObjectStyle(8);
  } else {
    CLWOleControl::SetLWObjectStyle(0);
  }
}

void CImageviewCtrl::set_output_ports() {
  const auto& st = view_.state();
  const bool three = out_ports_.GetSize() - (st.coordinates_output ? 1 : 0) >= 3;
  CLWOleControl::SetNumOutputs((st.coordinates_output ? 1 : 0) + (st.pixel_output ? (three ? 3 : 1) : 0));
}

void CImageviewCtrl::ApplySettings(const ImageviewSettings& s) {
  auto& st = view_.state();
  st.color_data_type = s.color_data_type == 0 ? imageviewer::kModelGrey : s.color_data_type;
  st.color_data_type_out = s.color_data_type_out == 0 ? imageviewer::kModelGrey : s.color_data_type_out;
  st.pixel_output = s.pixel_output;
  st.coordinates_output = s.coordinates_output;
  CLWOleControl::SetNumOutputs((s.coordinates_output ? 1 : 0) + (s.pixel_output ? (s.three_pixel_outputs ? 3 : 1) : 0));
  if (s.no_inputs) {
    const bool had_inputs = in_ports_.GetSize() > 0;
    set_no_inputs(true);
    if (had_inputs) {
      ts::ComPtr<IPictureClipboard> clipboard = picture_clipboard();
      if (clipboard && clipboard->HasBitmap() == S_OK) paste_picture();
    }
  } else {
    CLWOleControl::SetNumInputs(s.three_inputs ? 3 : 1);
    set_no_inputs(false);
  }
  st.user_set_color = true;
  SetModifiedFlag();
  view_.fire_update_event();
}

ImageviewSettings CImageviewCtrl::ReadSettings() const {
  const auto& st = view_.state();
  ImageviewSettings s;
  s.color_data_type = st.color_data_type;
  s.no_inputs = in_ports_.GetSize() == 0;
  s.color_data_type_out = st.color_data_type_out;
  s.pixel_output = st.pixel_output;
  s.coordinates_output = st.coordinates_output;
  s.three_inputs = in_ports_.GetSize() == 3;
  s.three_pixel_outputs = out_ports_.GetSize() - (st.coordinates_output ? 1 : 0) == 3;
  return s;
}

void CImageviewCtrl::ApplyPendingSettings() { ApplySettings(pending_); }

bool CImageviewCtrl::OnExecStepEnabled() {
  for (int32_t i = 0; i < in_ports_.GetSize(); ++i)
    if (!in_ports_.IsReady(i)) return false;
  for (int32_t i = 0; i < out_ports_.GetSize(); ++i)
    if (!out_ports_.IsReady(i)) return false;
  return true;
}

void CImageviewCtrl::step_inputs() {
  std::vector<int32_t> connected;
  for (int32_t i = 0; i < in_ports_.GetSize() && connected.size() < 3; ++i)
    if (in_ports_.IsConnected(i)) connected.push_back(i);
  if (connected.size() == 1) {
    CLWDataValue value;
    if (!in_ports_.Recv(connected[0], value)) return;
    if (value.IsComplex() || !value.IsMatrix()) throw ViewError("ImageviewNotMatrix", 0);
    const LockedPlane plane(value);
    if (plane.get() == nullptr) throw ViewError("ImageviewLockFailed", 0);
    view_.convert_one({value.Rows(), value.Columns(), plane.get()});
  } else if (connected.size() == 3) {
    CLWDataValue values[3];
    bool all = true;
    for (int k = 0; k < 3; ++k) all = in_ports_.Recv(connected[static_cast<size_t>(k)], values[k]) && all;
    if (!all) return;
    for (const CLWDataValue& v : values)
      if (!v.IsMatrix()) throw ViewError("ImageviewNotMatrix", 0);
    if (values[0].Rows() != values[1].Rows() || values[1].Rows() != values[2].Rows() ||
        values[0].Columns() != values[1].Columns() || values[1].Columns() != values[2].Columns())
      throw ViewError("ImageviewSizeMismatch", 0);
    const LockedPlane a(values[0]), b(values[1]), c(values[2]);
    if (!a.get() || !b.get() || !c.get()) throw ViewError("ImageviewLockFailed", 0);
    const int32_t rows = values[0].Rows(), cols = values[0].Columns();
    view_.convert_three({rows, cols, a.get()}, {rows, cols, b.get()}, {rows, cols, c.get()});
  }
}

void CImageviewCtrl::send_outputs() {
  CLWDataFactory factory;
  if (!factory.Init()) throw ViewError("ImageviewNoData", 0);
  const auto& st = view_.state();
  int32_t port = 0;
  if (st.coordinates_output) {
    if (!send_out_value(factory, out_ports_, port++, imageviewer::coordinates_value(view_))) return;
  }
  if (!st.pixel_output || view_.displayed().empty()) return;
  const bool three = out_ports_.GetSize() >= 3;
  for (const imageviewer::OutValue& v : imageviewer::pixel_port_values(view_, three))
    if (!send_out_value(factory, out_ports_, port++, v)) return;
}

bool CImageviewCtrl::OnExecStep() {
  try {
    step_inputs();
    view_.clamp_selection();
    if (view_.state().any_output()) send_outputs();
  } catch (const ViewError& e) {
    view_.release_picture();
    ShowMessage(Msg(e.what()));
  } catch (...) {
    view_.release_picture();
  }
  NotifyChanged(LWCHANGE_REDRAW);
  StepComplete();
  return true;
}

std::vector<std::unique_ptr<CLWPropertyPage>> CImageviewCtrl::ConstructPropPages() {
  std::vector<std::unique_ptr<CLWPropertyPage>> pages;
  pages.push_back(std::make_unique<ImageviewSettingsPage>());
  pages.push_back(std::make_unique<CImageviewPropPage>());
  pending_ = ReadSettings();
  return pages;
}

bool CImageviewCtrl::get_property(const std::string& name, std::string& value) {
  const auto& st = view_.state();
  const ImageviewSettings s = ReadSettings();
  auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
  if (name == "ZoomFactor") value = imageview_number_text(st.zoom_factor);
  else if (name == "FlipHoriz") value = flag(st.flip_horiz);
  else if (name == "FlipVert") value = flag(st.flip_vert);
  else if (name == "Transpose") value = flag(st.transpose);
  else if (name == "BrightnessLevel") value = imageview_number_text(view_.brightness_level());
  else if (name == "ContrastWindow") value = imageview_number_text(view_.contrast_window());
  else if (name == "ImageColumnOrder") value = flag(st.image_column_order);
  else if (name == "MouseAction") value = std::to_string(st.mouse_action);
  else if (name == "GreyscaleNumColors") value = std::to_string(st.greyscale_num_colors);
  else if (name == "Origin") value = std::to_string(st.origin);
  else if (name == "WindowMin") value = imageview_number_text(st.window_min);
  else if (name == "WindowMax") value = imageview_number_text(st.window_max);
  else if (name == "Histogram") value = histogram_text();
  else if (name == "InputModel") value = std::to_string(imageviewer::radio_of_model(s.color_data_type));
  else if (name == "OutputModel") value = std::to_string(imageviewer::radio_of_model(s.color_data_type_out));
  else if (name == "NoInputs") value = flag(s.no_inputs);
  else if (name == "PixelOutput") value = flag(s.pixel_output);
  else if (name == "CoordinatesOutput") value = flag(s.coordinates_output);
  else if (name == "ThreeInputs") value = flag(s.three_inputs);
  else if (name == "ThreePixelOutputs") value = flag(s.three_pixel_outputs);
  else return false;
  return true;
}

bool CImageviewCtrl::put_property(const std::string& name, const std::string& value, bool& refused) {
  auto& st = view_.state();
  double number = 0;
  bool b = false;
  auto set_flag = [&](bool& target) {
    refused = !imageview_parse_flag(value, b);
    if (!refused && b != target) {
      target = b;
      SetModifiedFlag();
    }
  };
  if (name == "ZoomFactor") {
    refused = !imageview_parse_number(value, number) || number < 0 || number > 64 || !view_.set_zoom_factor(number);
  } else if (name == "FlipHoriz") {
    set_flag(st.flip_horiz);
  } else if (name == "FlipVert") {
    set_flag(st.flip_vert);
  } else if (name == "Transpose") {
    set_flag(st.transpose);
  } else if (name == "ImageColumnOrder") {
    set_flag(st.image_column_order);
  } else if (name == "BrightnessLevel") {
    refused = !imageview_parse_number(value, number);
    if (!refused) view_.set_brightness_level(number);
  } else if (name == "ContrastWindow") {
    refused = !imageview_parse_number(value, number) || number < 0;
    if (!refused) view_.set_contrast_window(number);
  } else if (name == "MouseAction") {
    refused = !imageview_parse_number(value, number) || number < 1 || number > 6 || number != std::floor(number);
    if (!refused && static_cast<int16_t>(number) != st.mouse_action) {
      st.mouse_action = static_cast<int16_t>(number);
      SetModifiedFlag();
    }
  } else if (name == "GreyscaleNumColors") {
    refused = !imageview_parse_number(value, number) || number < 2 || number > 256 || number != std::floor(number);
    if (!refused && static_cast<int16_t>(number) != st.greyscale_num_colors) {
      st.greyscale_num_colors = static_cast<int16_t>(number);
      SetModifiedFlag();
    }
  } else if (name == "Origin") {
    refused = !imageview_parse_number(value, number) || std::fabs(number) > 1e9 || number != std::floor(number);
    if (!refused) st.origin = static_cast<int32_t>(number);
  } else if (name == "SetWinLevel") {
    // The histogram window's grey window: "low high".
    const size_t space = value.find(' ');
    double low = 0, high = 0;
    refused = space == std::string::npos || !imageview_parse_number(value.substr(0, space), low) ||
              !imageview_parse_number(value.substr(space + 1), high) || low > high;
    if (!refused) view_.set_window(low, high);
  } else if (name == "InputModel" || name == "OutputModel") {
    refused = !imageview_parse_number(value, number) || number < 0 || number > 3 || number != std::floor(number);
    if (!refused)
      (name == "InputModel" ? pending_.color_data_type : pending_.color_data_type_out) =
          imageviewer::model_of_radio(static_cast<int32_t>(number));
  } else if (name == "NoInputs") {
    refused = !imageview_parse_flag(value, pending_.no_inputs);
  } else if (name == "PixelOutput") {
    refused = !imageview_parse_flag(value, pending_.pixel_output);
  } else if (name == "CoordinatesOutput") {
    refused = !imageview_parse_flag(value, pending_.coordinates_output);
  } else if (name == "ThreeInputs") {
    refused = !imageview_parse_flag(value, pending_.three_inputs);
  } else if (name == "ThreePixelOutputs") {
    refused = !imageview_parse_flag(value, pending_.three_pixel_outputs);
  } else {
    return false;
  }
  return true;
}

std::string CImageviewCtrl::histogram_text() const {
  std::string text;
  for (uint32_t count : view_.main().histogram(256)) {
    if (!text.empty()) text += ' ';
    text += std::to_string(count);
  }
  return text;
}

void CImageviewCtrl::OnCommand(uint32_t id) {
  auto& st = view_.state();
  if (imageviewer::run_model_command(view_, id)) {
    if (id == cmd::kTogglePixelOutput || id == cmd::kToggleCoordinatesOutput) {
      CLWOleControl::SetNumOutputs((st.coordinates_output ? 1 : 0) + (st.pixel_output ? 1 : 0));
    }
    return;
  }
  switch (id) {
    case cmd::kThreeInputs:
      CLWOleControl::SetNumInputs(in_ports_.GetSize() != 3 ? 3 : 1);
      set_no_inputs(false);
      break;
    case cmd::kThreePixelPorts:
      if (st.pixel_output) {
        const int32_t coords = st.coordinates_output ? 1 : 0;
        CLWOleControl::SetNumOutputs(coords + (out_ports_.GetSize() < 3 ? 3 : 1));
      }
      break;
    case cmd::kNoInputs:
      if (in_ports_.GetSize() > 0) {
        set_no_inputs(true);
      } else {
        CLWOleControl::SetNumInputs(1);
        set_no_inputs(false);
      }
      break;
    case cmd::kRefresh:
      NotifyChanged(LWCHANGE_REDRAW);
      return;
    case cmd::kHistogram:
      if (!view_.main().empty()) toggle_histogram();
      return;
    case cmd::kColormapDialog:
      if (view_.main().depth() == 8) run_colormap();
      return;
    case cmd::kToolBar: {
      const bool visible = windows_used_ && windows_used_->ToolBarVisible(&window_owner_) == S_OK;
      show_tool_bar(!visible);
      return;
    }
    case cmd::kCopy:
      if (!view_.main().empty()) copy_picture();
      return;
    case cmd::kPaste:
      if (in_ports_.GetSize() == 0) paste_picture();
      return;
    default:
      return;
  }
  SetModifiedFlag();
}

imageviewer::CommandState CImageviewCtrl::command_state_now(uint32_t id) {
  imageviewer::CommandContext context;
  context.ui_active = active_;
  context.input_ports = in_ports_.GetSize();
  context.output_ports = out_ports_.GetSize();
  context.histogram_open = histogram_open_;
  context.tool_bar_visible = windows_used_ && windows_used_->ToolBarVisible(&window_owner_) == S_OK;
  if (id == cmd::kPaste) {
    ts::ComPtr<IPictureClipboard> clipboard = picture_clipboard();
    context.clipboard_has_bitmap = clipboard && clipboard->HasBitmap() == S_OK;
  }
  return imageviewer::command_state(view_, id, context);
}

void CImageviewCtrl::OnUpdateCommand(LWMenuItem& item) {
  const imageviewer::CommandState s = command_state_now(item.id);
  if (!s.known) return;
  item.enabled = s.enabled;
  item.checked = s.checked;
}

void CImageviewCtrl::OnDraw(ILWCanvas& canvas, const LWRect& bounds) {
  const int w = bounds.right - bounds.left, h = bounds.bottom - bounds.top;
  if (w <= 0 || h <= 0) return;
  const imageviewer::Raster r = imageviewer::render_view(view_, w, h, 0xFFFFFF, active_);
  // Runs of one colour along each row.
  for (int y = 0; y < r.height; ++y) {
    int x = 0;
    while (x < r.width) {
      const imageviewer::Colour c = r.at(x, y);
      int end = x + 1;
      while (end < r.width && r.at(end, y) == c) ++end;
      canvas.FillRect({bounds.left + x, bounds.top + y, bounds.left + end, bounds.top + y + 1}, c);
      x = end;
    }
  }
}

bool CImageviewCtrl::OnMouse(uint32_t message, int32_t x, int32_t y) {
  switch (message) {
    case LWM_LBUTTONDOWN:
      captured_ = view_.mouse_down({x, y}, extent_.cx, extent_.cy, active_);
      return true;
    case LWM_MOUSEMOVE:
      view_.mouse_move({x, y}, extent_.cx, extent_.cy, captured_);
      return true;
    case LWM_LBUTTONUP:
      view_.mouse_up();
      captured_ = false;
      return true;
    case LWM_LBUTTONDBLCLK:
      view_.double_click({x, y}, extent_.cx, extent_.cy);
      return true;
    default:
      return false;
  }
}
