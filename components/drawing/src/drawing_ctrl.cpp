#include "drawing/drawing_ctrl.h"

#include <limits>
#include <new>

#include "drawing/drawing_pages.h"
#include "drawing/drawing_state.h"
#include "drawing/drawing_texts.h"
#include "lwfc/hex_text.h"

namespace drawing {
namespace {

constexpr const char* kStateProperty = "LWImagState";

// "Input3" -> 3 for the prefix "Input"; -1 otherwise.
int32_t port_property_index(const std::string& name, const char* prefix) {
  const std::string p = prefix;
  if (name.size() <= p.size() || name.compare(0, p.size(), p) != 0 || name.size() - p.size() > 5) return -1;
  int32_t n = 0;
  for (size_t i = p.size(); i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}

}  // namespace

CLWImagCtrl::CLWImagCtrl() : connector_(unavailable_drawing_connector()) {
  set_label(TEXT_DISPLAY_NAME);
  SetBuddyInfo(CLSID_DrawingDocument, "", 8);
  factory_.Init();
  SetInputCount(0);
  SetOutputCount(0);
  SetLWObjectStyle(8);
  edition_ = DetectEdition();
  // The popup's commands stand at the top level of the menu they are merged into.
  const LWMenuCommand more[] = {{CMD_SAVE_DRAWING_AS, "Save Drawing As..."}, {CMD_HELP, "Help"}};
  LoadContextMenu(port_popup_menu({}, kDrawingPorts, more));
}

CLWImagCtrl::~CLWImagCtrl() = default;

void* CLWImagCtrl::query_more(REFIID riid) {
  if (riid == ILWImag::iid) return static_cast<ILWImag*>(this);
  return CLWBuddyControl::query_more(riid);
}

HRESULT CLWImagCtrl::GetClassID(CLSID* clsid) { return answer_class_id(clsid, kLWImagClass.clsid); }

void CLWImagCtrl::SetInputCount(int32_t n) { SetNumInputs(n); }

void CLWImagCtrl::SetOutputCount(int32_t n) { SetNumOutputs(n); }

void CLWImagCtrl::SetPortCounts(int32_t inputs, int32_t outputs) {
  SetNumInputs(inputs);
  SetNumOutputs(outputs);
  SetLWObjectStyle(inputs == 0 ? 8 : 0);
  SetModifiedFlag();
}

void CLWImagCtrl::SetRelationships(std::vector<std::string> inputs, std::vector<std::string> outputs) {
  input_names_ = std::move(inputs);
  output_names_ = std::move(outputs);
}

int32_t CLWImagCtrl::port_limit() {
  return InLinkweaverContainer() ? MAX_DATAFLOW_PORTS : std::numeric_limits<int32_t>::max();
}

bool CLWImagCtrl::CommandEnabled(uint32_t id) {
  const bool paused = IsPaused() && (InTsryContainer() || InLinkweaverContainer());
  const std::optional<PortChange> change = kDrawingPorts.change_of(id);
  return !change || (!paused && change->allowed(input_count(), output_count(), port_limit()));
}

void CLWImagCtrl::OnUpdateCommand(LWMenuItem& item) { item.enabled = CommandEnabled(item.id); }

void CLWImagCtrl::RunCommand(uint32_t id) {
  if (const std::optional<PortChange> change = kDrawingPorts.change_of(id)) {
    // The relationships' names follow the port count.
    if (!change->allowed(input_count(), output_count(), port_limit())) return;
    const int32_t count = change->after(input_count(), output_count());
    std::vector<std::string>& names = change->input ? input_names_ : output_names_;
    if (change->delta > 0) names.emplace_back();
    else if (!names.empty()) names.pop_back();
    if (change->input) {
      SetInputCount(count);
      SetLWObjectStyle(count == 0 ? 8 : 0);
    } else {
      SetOutputCount(count);
    }
    SetModifiedFlag();
    return;
  }
  switch (id) {
    case CMD_SAVE_DRAWING_AS:
      save_drawing_as();
      return;
    case CMD_HELP:
      DoHelp(LWImagPropPage::HelpTopic(InLinkweaverContainer()));
      return;
    default:
      return;
  }
}

void CLWImagCtrl::DoHelp(const std::string& page) {
  ts::ComPtr<ILWContainer> site;
  if (FAILED(GetContainerSite(&site)) || !site) return;
  ILWApp* app = nullptr;
  if (FAILED(site->GetApp(&app)) || app == nullptr) return;
  app->ShowHelpTopic(page.c_str());
  app->Release();
}

void CLWImagCtrl::DoPropExchange(CPropExchange& px) {
  CLWBuddyControl::DoPropExchange(px);
  if (!px.IsLoading()) {
    DrawingState state;
    state.zoom_to_fit = zoom_to_fit_;
    state.reserved = reserved_;
    state.outputs = output_count();
    state.inputs = input_count();
    state.input_names = input_names_;
    state.output_names = output_names_;
    std::string hex = hex_text(write_drawing_state(state), HexDigits::upper);
    px.PX_String(kStateProperty, hex);
    return;
  }
  std::string hex;
  std::vector<uint8_t> bytes;
  if (!px.PX_String(kStateProperty, hex) || !bytes_of_hex_text(hex, bytes)) return;
  // Fields are taken as far as they were read; the zoom option only from a whole state.
  const LoadedDrawingState loaded = read_drawing_state(bytes);
  if (loaded.reserved) reserved_ = *loaded.reserved;
  if (loaded.outputs) SetOutputCount(*loaded.outputs);
  if (loaded.inputs) SetInputCount(*loaded.inputs);
  if (loaded.input_names) input_names_ = *loaded.input_names;
  if (loaded.output_names) output_names_ = *loaded.output_names;
  if (loaded.zoom_to_fit) zoom_to_fit_ = *loaded.zoom_to_fit;
}

std::vector<std::unique_ptr<CLWPropertyPage>> CLWImagCtrl::ConstructPropPages() {
  std::vector<std::unique_ptr<CLWPropertyPage>> pages;
  pages.push_back(std::make_unique<LWImagPropPage>(*this));
  return pages;
}

bool CLWImagCtrl::get_property(const std::string& name, std::string& value) {
  if (name == "ZoomToFit") {
    value = zoom_to_fit_ ? "1" : "0";
    return true;
  }
  if (const int32_t n = port_property_index(name, "Input"); n >= 0) {
    value = n < static_cast<int32_t>(input_names_.size()) ? input_names_[static_cast<size_t>(n)] : "";
    return true;
  }
  if (const int32_t n = port_property_index(name, "Output"); n >= 0) {
    value = n < static_cast<int32_t>(output_names_.size()) ? output_names_[static_cast<size_t>(n)] : "";
    return true;
  }
  return false;
}

bool CLWImagCtrl::put_property(const std::string& name, const std::string& value, bool& refused) {
  if (name == "ZoomToFit") {
    zoom_to_fit_ = value == "1";
    SetModifiedFlag();
    return true;
  }
  const int32_t in = port_property_index(name, "Input");
  const int32_t out = port_property_index(name, "Output");
  if (in < 0 && out < 0) return false;
  const int32_t n = in >= 0 ? in : out;
  auto& names = in >= 0 ? input_names_ : output_names_;
  if (n >= (in >= 0 ? input_count() : output_count())) {
    refused = true;
    return true;
  }
  // An input is related to one name that no other input has.
  if (in >= 0) {
    bool repeated = false;
    for (size_t k = 0; k < names.size(); ++k)
      if (static_cast<int32_t>(k) != n && names[k] == value) repeated = true;
    if (value.empty() || repeated) {
      refused = true;
      return true;
    }
  }
  if (names.size() <= static_cast<size_t>(n)) names.resize(static_cast<size_t>(n) + 1);
  names[static_cast<size_t>(n)] = value;
  SetModifiedFlag();
  return true;
}

void CLWImagCtrl::OnDraw(ILWCanvas& canvas, const LWRect& bounds) { canvas.FillRect(bounds, lw_rgb(255, 255, 255)); }

HRESULT create_drawing_ctrl(IUnknown* outer, REFIID riid, void** object) {
  return ts::create_instance<CLWImagCtrl>(outer, riid, object);
}

}  // namespace drawing
