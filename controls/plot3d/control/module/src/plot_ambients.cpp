// The plot's fonts and colours from its container's ambient properties.
#include "plot3d_control.h"

#include <algorithm>

namespace plot3d {

HRESULT Plot3DControl::SetContainerSite(ILWContainer* site) {
  const HRESULT hr = CLWOleControl::SetContainerSite(site);
  if (SUCCEEDED(hr)) follow_ambients();
  return hr;
}

HRESULT Plot3DControl::OnAmbientPropertyChange(DISPID id) {
  if (id == kAmbientFontChanged || id == DISPID_UNKNOWN) {
    if (follow_ambients()) NotifyChanged(LWCHANGE_REDRAW);
  } else if (id == kAmbientBackColor) {
    NotifyChanged(LWCHANGE_REDRAW);
  }
  return S_OK;
}

bool Plot3DControl::follow_ambients() {
  ILWContainer* site = nullptr;
  if (FAILED(GetContainerSite(&site)) || site == nullptr) return false;
  ts::ComPtr<IAmbientProperties> ambients;
  site->QueryInterface(IAmbientProperties::iid, reinterpret_cast<void**>(ambients.ReleaseAndGetAddressOf()));
  site->Release();
  if (!ambients) return false;
  AmbientColourChoice colours{plot_.constants_colour, plot_.variables_colour};
  const bool recoloured = plot3d::take_ambient_colours(*ambients.Get(), colours);
  plot_.constants_colour = colours.constants;
  plot_.variables_colour = colours.variables;
  SceneFontSettings& f = plot_.fonts;
  AmbientFontChoice choice{f.number_face, f.number_points, f.title_face, f.title_points};
  if (!plot3d::take_ambient_fonts(*ambients.Get(), choice)) return recoloured;
  f.number_face = choice.number_face;
  f.number_points = choice.number_points;
  f.title_face = choice.text_face;
  f.title_points = choice.text_points;
  return true;
}

LWFont Plot3DControl::title_font(const LWRect& bounds) const {
  LWFont font;
  font.face = plot_.fonts.title_face;
  const int64_t control_height = extent_.cy > 0 ? extent_.cy : bounds.height();
  const int64_t pixels = control_height > 0 ? int64_t{plot_.fonts.title_points} * 96 * bounds.height() / (72 * control_height) : 0;
  font.height = static_cast<int32_t>(std::max<int64_t>(pixels, 1));
  return font;
}

}  // namespace plot3d
