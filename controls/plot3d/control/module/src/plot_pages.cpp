#include "plot_pages.h"

#include <algorithm>
#include <cmath>

#include "plot3d/pages/appearance_page.h"
#include "plot3d/pages/back_planes_page.h"
#include "plot3d/pages/general_page.h"
#include "plot3d/pages/lighting_page.h"
#include "plot3d/pages/quick_plot_page.h"
#include "plot3d/pages/special_page.h"
#include "plot3d/pages/title_page.h"
#include "plot_box_pages.h"
#include "plot_commands.h"
#include "plot_settings.h"

namespace plot3d {
namespace {

constexpr double kPagesRadian = 57.29577951308232;

uint32_t ambient_rgb(const std::array<float, 4>& c) {
  auto byte = [](float f) { return static_cast<uint32_t>(std::clamp(std::lround(f * 255.0f), 0L, 255L)); };
  return byte(c[0]) | byte(c[1]) << 8 | byte(c[2]) << 16;
}

std::vector<PlotModel*> page_models(PlotState& plot) {
  std::vector<PlotModel*> out;
  for (int n = 0; n < plot.model_count; ++n)
    if (PlotModel* m = plot.models.find(n)) out.push_back(m);
  return out;
}

}  // namespace

pages::PlotViewSettings plot_view_settings(const PlotState& plot) {
  const PlotView& v = plot.view;
  pages::PlotViewSettings s;
  s.perspectiveView = v.perspective;
  s.viewingDistance = v.viewing_distance;
  s.fog = plot.fog;
  s.verticalScale = v.vertical_scale;
  s.highQualityPrinting = plot.high_quality_printing;
  const auto default_high = read_plot_setting("HighResolutionPrinting");
  s.defaultHighQualityPrinting = default_high && *default_high != 0;
  s.constrainedView = v.constrained;
  s.rotation = v.rotation * kPagesRadian;
  s.tilt = v.tilt * kPagesRadian;
  s.twist = v.twist * kPagesRadian;
  s.radius = v.depth_scale > 0 ? 1.0 / v.depth_scale : 1.0;
  s.showBorder = plot.show_border;
  s.borderColor = (static_cast<uint32_t>(plot.border_colour) & 0xFFFFFFu) | 0xFF000000u;
  s.axesStyle = plot_axes_style(plot);
  s.showBox = plot_box_shown(plot);
  s.lighting = plot.lighting;
  s.ambientLight = ambient_rgb(plot.ambient);
  for (size_t n = 0; n < s.lights.size() && n < plot.lights.size(); ++n)
    if (plot.lights[n]) s.lights[n] = *plot.lights[n];
  s.graphTitle = plot.graph_title;
  s.graphTitlePosition = plot.title_position;
  return s;
}

void store_plot_view_settings(PlotState& plot, const pages::PlotViewSettings& s) {
  PlotView& v = plot.view;
  v.perspective = s.perspectiveView;
  v.viewing_distance = static_cast<int16_t>(std::clamp(s.viewingDistance, -0x8000, 0x7FFF));
  plot.fog = s.fog;
  if (s.verticalScale > 0) v.vertical_scale = static_cast<int16_t>(std::min(s.verticalScale, 0x7FFF));
  plot.high_quality_printing = s.highQualityPrinting;
  const auto default_high = read_plot_setting("HighResolutionPrinting");
  if ((default_high && *default_high != 0) != s.defaultHighQualityPrinting)
    write_plot_setting("HighResolutionPrinting", s.defaultHighQualityPrinting ? 1 : 0);
  v.constrained = s.constrainedView;
  v.rotation = s.rotation / kPagesRadian;
  v.tilt = s.tilt / kPagesRadian;
  v.twist = s.twist / kPagesRadian;
  if (s.radius > 0 && std::isfinite(s.radius)) v.depth_scale = std::clamp(1.0 / s.radius, 0.0001, 10000.0);
  plot.show_border = s.showBorder;
  plot.border_colour = static_cast<int32_t>(s.borderColor & 0xFFFFFFu);
  if (s.axesStyle != plot_axes_style(plot))
    plot.box[0][kBoxAxesStyle] = BoxValue{2 /* I2 */, static_cast<double>(s.axesStyle), {}};
  if (s.showBox != plot_box_shown(plot)) plot.box[0][kBoxShowBox] = BoxValue{11 /* BOOL */, s.showBox ? 1.0 : 0.0, {}};
  plot.lighting = s.lighting;
  plot.ambient = {(s.ambientLight & 0xFF) / 255.0f, ((s.ambientLight >> 8) & 0xFF) / 255.0f,
                  ((s.ambientLight >> 16) & 0xFF) / 255.0f, plot.ambient[3]};
  for (size_t n = 0; n < s.lights.size() && n < plot.lights.size(); ++n)
    plot.lights[n] = s.lights[n] ? std::make_unique<Light>(*s.lights[n]) : nullptr;
  plot.graph_title = s.graphTitle;
  if (s.graphTitlePosition >= 0 && s.graphTitlePosition <= 2) plot.title_position = s.graphTitlePosition;
}

PlotPages::PlotPages(PlotState& plot, pages::PageMemory& memory, ModelOwner* owner)
    : plot_(plot), settings_(plot_view_settings(plot)), axes_(page_axes_box(plot)) {
  const std::vector<PlotModel*> models = page_models(plot);
  const bool flat = plot.view.flat;
  owned_.push_back(std::make_unique<pages::GeneralPage>(models, &settings_, &memory, owner));
  owned_.push_back(std::make_unique<pages::AxesPage>(&axes_, &memory, flat, plot_axes_style(plot) == 2));
  owned_.push_back(std::make_unique<pages::AppearancePage>(models, &memory, owner));
  owned_.push_back(std::make_unique<pages::LightingPage>(&settings_, &memory));
  owned_.push_back(std::make_unique<pages::TitlePage>(&settings_, &memory));
  owned_.push_back(std::make_unique<pages::BackPlanesPage>(std::array<pages::BackPlane*, 3>{&axes_.xy, &axes_.yz, &axes_.xz},
                                                           &memory, flat));
  owned_.push_back(std::make_unique<pages::SpecialPage>(models, &memory, owner));
  owned_.push_back(std::make_unique<pages::AdvancedPage>(models, &settings_, &memory, owner, plot.colormaps));
  owned_.push_back(std::make_unique<pages::QuickPlotPage>(models, &memory));
  for (const auto& p : owned_) list_.push_back(p.get());
}

PlotPages::~PlotPages() = default;

pages::PlotPage* PlotPages::page(pages::PageIndex index) const {
  for (pages::PlotPage* p : list_)
    if (p->index() == index) return p;
  return nullptr;
}

bool PlotPages::apply(std::string* message, bool* changed) {
  bool any = false;
  for (pages::PlotPage* p : list_) {
    any = any || p->modified();
    if (!p->apply_if_modified(message)) return false;
  }
  if (changed) *changed = any;
  // Not every page marks the settings modified: they are written whenever a page applied.
  if (any) store_into_plot();
  return true;
}

void PlotPages::store_into_plot() {
  store_plot_view_settings(plot_, settings_);
  store_page_axes_box(plot_, axes_);
}

}  // namespace plot3d
