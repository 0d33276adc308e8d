#include "control_site.h"

#include <cstring>

#include "display/display_format.h"
#include "display/font_styles.h"
#include "draw/graphics_context.h"
#include "platform/class_table.h"
#include "platform/guid.h"
#include "sheetcore/document.h"
#include "sheetcore/worksheet_consent.h"
#include "sheetmath/component_item.h"
#include "sheetmath/control_site_services.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"

namespace {

constexpr const char* kComponentSettingsKey = "Orvantis\\Linkweaver";
constexpr int32_t kHostProtocolVersion = 100;
constexpr uint32_t kNewestGeneration = 31100;
constexpr const char* kSitePlot3DProgId = "Orvantis.Plot3D.1";

// Whether an item's class (a ProgID or "{CLSID}") is the 3-D plot's.
bool hosts_plot3d(const std::string& class_name) {
  CLSID plot{};
  if (FAILED(ts::clsid_from_progid(kSitePlot3DProgId, &plot))) return false;
  if (const auto clsid = ts::parse_guid(class_name)) return *clsid == plot;
  CLSID control{};
  return SUCCEEDED(ts::clsid_from_progid(class_name, &control)) && control == plot;
}

}  // namespace

HRESULT ControlSite::QueryInterface(REFIID riid, void** object) {
  const HRESULT hr = ComObject::QueryInterface(riid, object);
  return hr == E_NOINTERFACE ? query_control_site_service(riid, object) : hr;
}

HRESULT WizardServiceSource::QueryInterface(REFIID riid, void** object) {
  const HRESULT hr = ComObject::QueryInterface(riid, object);
  return hr == E_NOINTERFACE ? query_control_site_service(riid, object) : hr;
}

ts::access::Gate* ControlSite::access_gate() {
  eqRegion* region = item_ != nullptr && item_->back_link != nullptr ? item_->back_link->region() : nullptr;
  docDocument* doc = region != nullptr ? region->document() : nullptr;
  return doc != nullptr ? doc->consent().get() : nullptr;
}

HRESULT ControlSite::GetApp(ILWApp** app) {
  if (app == nullptr) return E_INVALIDARG;
  *app = this;
  AddRef();
  return S_OK;
}

HRESULT ControlSite::GetVersion(int32_t* version) {
  if (version == nullptr) return E_INVALIDARG;
  *version = kHostProtocolVersion;
  return S_OK;
}

HRESULT ControlSite::GetClassID(CLSID* clsid) {
  if (clsid == nullptr) return E_INVALIDARG;
  *clsid = CLSID_TsryContainer;
  return S_OK;
}

HRESULT ControlSite::GetItemInfo(IUnknown*, LWItemInfo* info) {
  if (info == nullptr) return E_INVALIDARG;
  info->label[0] = '\0';
  info->other[0] = '\0';
  return S_OK;
}

HRESULT ControlSite::NotifyChanged(IUnknown*, uint32_t change) {
  if (item_ != nullptr) item_->control_changed(change);
  return S_OK;
}

HRESULT ControlSite::GetRegistryKey(char* buffer, uint32_t size) {
  if (buffer == nullptr) return E_INVALIDARG;
  const size_t length = std::strlen(kComponentSettingsKey);
  if (length + 1 > size) return E_OUTOFMEMORY;
  std::memcpy(buffer, kComponentSettingsKey, length + 1);
  return S_OK;
}

HRESULT ControlSite::ShowHelpTopic(const char* topic) {
  if (topic == nullptr) return E_POINTER;
  ts::ComPtr<IControlHelp> help;
  // A program without help windows (the tools, the library alone) has nothing to show it in.
  if (FAILED(query_control_site_service(IControlHelp::iid, reinterpret_cast<void**>(help.ReleaseAndGetAddressOf()))))
    return E_NOTIMPL;
  return help->ShowHelpTopic(topic);
}

HRESULT ControlSite::GetAppState(int32_t* state) {
  if (state == nullptr) return E_INVALIDARG;
  *state = 2;
  return S_OK;
}

HRESULT ControlSite::GetFileVersion(uint32_t* version) {
  if (version == nullptr) return E_INVALIDARG;
  const uint32_t v = item_ != nullptr ? item_->file_version() : 0;
  *version = v != 0 ? v : kNewestGeneration;
  return S_OK;
}

HRESULT ControlSite::ShowRegionMessage(const char* text) {
  if (text == nullptr) return E_POINTER;
  return item_ != nullptr && item_->control_message(text) ? S_OK : S_FALSE;
}

HRESULT ControlSite::GetAmbientProperty(DISPID id, VARIANT* value) {
  if (value == nullptr) return E_POINTER;
  const bool font = id == plot3d::kAmbientFont || id == plot3d::kAmbientConstantsFont;
  const bool colour = id == plot3d::kAmbientForeColor || id == plot3d::kAmbientConstantsFontColor ||
                      id == plot3d::kAmbientVariablesFontColor;
  const bool enabled = id == plot3d::kAmbientEnabled;
  if (!font && !colour && !enabled) return DISP_E_MEMBERNOTFOUND;
  eqRegion* region = item_ != nullptr && item_->back_link != nullptr ? item_->back_link->region() : nullptr;
  docDocument* doc = region != nullptr ? region->document() : nullptr;
  if (doc == nullptr) return E_FAIL;
  if (enabled) {
    // Off in a protected region of a worksheet protected above level 1, and in a locked area.
    const shpPoint at = region->getBox().alignPt();
    const bool off = (doc->get_protected() > 1 && doc->protected_region(region)) ||
                     doc->locked_areas().area_state_at(at.x, at.y) == 2;
    value->vt = VT_BOOL;
    value->boolVal = off ? VARIANT_FALSE : VARIANT_TRUE;
    return S_OK;
  }
  const bool constants = id == plot3d::kAmbientConstantsFont || id == plot3d::kAmbientConstantsFontColor;
  const font_style& style = doc->font_styles()[constants ? FONT_CONSTANTS : FONT_VARIABLES];
  if (colour) {
    // Palette-relative colours: the style's colour, or the equations' colour.
    DisplayFormat format;
    const tsryRGBcolor equations = doc->get_equation_color();
    format.equation_color[0] = equations.red();
    format.equation_color[1] = equations.green();
    format.equation_color[2] = equations.blue();
    const int colour_id = id == plot3d::kAmbientForeColor ? -1 : style.color_id;
    value->vt = VT_I4;
    value->lVal = static_cast<int32_t>(0x02000000u | style_text_color(format, colour_id).packed());
    return S_OK;
  }
  int64_t points = style.points;
  if (constants && points > 8 && hosts_plot3d(item_->class_name())) points -= 2;
  ts::ComPtr<IDispatch> font_object = plot3d::make_font_object(style.face, points * 10000);
  value->vt = VT_DISPATCH;
  value->pdispVal = font_object.Detach();
  return S_OK;
}
