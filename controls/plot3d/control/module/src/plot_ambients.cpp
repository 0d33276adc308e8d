// The plot's fonts, colours and enabled state from its container's ambient properties, and the
// face's title and border drawn over the scene.
#include "plot3d_control.h"

#include <algorithm>

#include "plot3d/text_extent.h"
#include "plot_settings.h"

namespace plot3d {
namespace plot_ambients {

// The site's ambient properties; null without a site or without them.
ts::ComPtr<IAmbientProperties> site_ambients(CLWOleControl& control) {
  ts::ComPtr<IAmbientProperties> ambients;
  ILWContainer* site = nullptr;
  if (FAILED(control.GetContainerSite(&site)) || site == nullptr) return ambients;
  site->QueryInterface(IAmbientProperties::iid, reinterpret_cast<void**>(ambients.ReleaseAndGetAddressOf()));
  site->Release();
  return ambients;
}

}  // namespace plot_ambients

HRESULT Plot3DControl::SetContainerSite(ILWContainer* site) {
  const HRESULT hr = CLWOleControl::SetContainerSite(site);
  if (SUCCEEDED(hr)) {
    follow_ambients();
    follow_enabled();
  }
  return hr;
}

HRESULT Plot3DControl::OnAmbientPropertyChange(DISPID id) {
  if (id == kAmbientFontChanged || id == DISPID_UNKNOWN) {
    if (follow_ambients()) NotifyChanged(LWCHANGE_REDRAW);
  } else if (id == kAmbientBackColor) {
    NotifyChanged(LWCHANGE_REDRAW);
  } else if (id == kAmbientEnabled) {
    follow_enabled();
  }
  return S_OK;
}

void Plot3DControl::follow_enabled() {
  auto ambients = plot_ambients::site_ambients(*this);
  if (!ambients) return;
  VARIANT value{};
  if (ambients->GetAmbientProperty(kAmbientEnabled, &value) != S_OK) return;
  if (value.vt == VT_BOOL) enabled_ = value.boolVal != VARIANT_FALSE;
  VariantClear(&value);
}

void Plot3DControl::OnActiveChange(bool active) {
  if (!active) plot_.view.spinning = false;
}

void Plot3DControl::read_text_settings() {
  const PlotTextSettings s = read_plot_text_settings();
  plot_.fonts.title_weight = s.weight;
  plot_.title_glyph_scale = s.scale;
}

bool Plot3DControl::follow_ambients() {
  auto ambients = plot_ambients::site_ambients(*this);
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

void Plot3DControl::draw_border(ILWCanvas& canvas, const LWRect& bounds) {
  if (plot_.show_border && !plot_.view.flat)
    canvas.FrameRect(bounds, static_cast<uint32_t>(plot_.border_colour) & 0xFFFFFFu);
}

void Plot3DControl::draw_graph_title(ILWCanvas& canvas, const LWRect& bounds) {
  if (plot_.graph_title.empty() || plot_.title_position == 2) return;
  const LWFont font = title_font(bounds);
  canvas.SetFont(font);
  const TextExtent extent = measure_text(font.face, font.height, plot_.graph_title);
  const int32_t x = bounds.left + (bounds.width() - extent.width) / 2;
  const int32_t y = plot_.title_position == 0 ? bounds.top : bounds.bottom - extent.height;
  canvas.Text(x, y, plot_.graph_title.c_str(), plot_.variables_colour);
}

}  // namespace plot3d
