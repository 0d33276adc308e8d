#include "plot3d/pages/plot_wizard.h"

#include <cmath>
#include <numbers>

#include "plot3d/mesh_drawing.h"

namespace plot3d::pages {

namespace plot_wizard_detail {

constexpr Colour kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;

// Writes model properties by name.
class ModelWriter {
 public:
  ModelWriter(PlotModel& m, ModelOwner* owner) : p_(m, owner) {}
  ModelWriter& set(const char* name, const PropertyValue& v) {
    p_.set(*ModelProperties::id_of(name), v);
    return *this;
  }
  ModelWriter& on(const char* name, bool v) { return set(name, int32_t{v ? 1 : 0}); }
  ModelWriter& colour(const char* name, Colour c) { return set(name, static_cast<int32_t>(c)); }

 private:
  ModelProperties p_;
};

// The colouring of one kind of element: colormap, white lit, or the solid colour.
bool colour_elements(ModelWriter& w, WizardView& view, int c, Colour solid, std::initializer_list<const char*> maps,
                     std::initializer_list<const char*> colours) {
  if (c < 0 || c > 2) return false;
  for (const char* m : maps) w.on(m, c == 0);
  if (c == 0) return true;
  for (const char* name : colours) w.colour(name, c == 1 ? kWhite : solid);
  if (c == 1) view.lighting = true;
  return true;
}

void set_up_surface(ModelWriter& w, WizardView& v, int s, int c, Colour k) {
  v.rotation = 0;
  v.tilt = 35;
  v.twist = -10;
  w.set("ViewAs", int32_t{0}).on("DrawPoints", false).on("DrawPoints", false);
  v.lighting = false;
  if (s == 0) {
    w.on("DrawLines", true).on("DrawFilledPolygons", false).on("HiddenLineRemoval", false);
    colour_elements(w, v, c, k, {"LineColorMap"}, {"LineColor"});
  } else if (s == 1 || s == 2) {
    w.on("DrawLines", s == 2).on("DrawFilledPolygons", true).on("HiddenLineRemoval", false);
    if (s == 2) w.on("LineColorMap", false).colour("LineColor", kBlack);
    colour_elements(w, v, c, k, {"PolygonColormap"}, {"PolygonColor"});
  }
}

void set_up_contour(ModelWriter& w, WizardView& v, int s, bool numbered) {
  w.set("ViewAs", int32_t{1}).on("LineColorMap", false).on("DrawPoints", false).on("LineColorMap", false);
  v.lighting = false;
  w.colour("LineColor", kBlack);
  if (s == 0) {
    w.on("DrawLines", true).on("DrawZContours", true).on("DrawFilledPolygons", false).on("FillZContours", false);
  } else if (s == 1) {
    w.on("DrawContourLines", false).on("DrawZContours", false).on("FillZContours", true).on("DrawFilledPolygons", true);
  } else if (s == 2) {
    w.on("DrawContourLines", true).on("DrawZContours", true).on("DrawFilledPolygons", true).on("FillZContours", true);
  }
  if (s >= 0 && s <= 2) w.on("HiddenLineRemoval", false);
  w.on("NumberedContoursZ", numbered);
}

void set_up_vector_field(ModelWriter& w, WizardView& v, int s) {
  w.set("ViewAs", int32_t{3}).on("LineColorMap", false).on("DrawPoints", false).on("PolygonColormap", false);
  w.colour("LineColor", kBlack).colour("PolygonColor", kBlack).on("HiddenLineRemoval", false);
  v.lighting = false;
  w.colour("LineColor", kBlack);
  if (s >= 0 && s <= 2) w.on("VectorLines", s != 1).on("VectorFilled", s != 0);
}

void set_up_bar(ModelWriter& w, WizardView& v, int s) {
  w.set("ViewAs", int32_t{4}).on("LineColorMap", false).on("DrawPoints", false).on("PolygonColormap", true);
  w.colour("LineColor", kBlack).on("HiddenLineRemoval", false);
  w.set("SpectrumX", false).set("SpectrumY", true).set("SpectrumZ", false);
  if (s < 0 || s > 2) return;
  w.set("BarPlotLayout", int32_t{s});
  if (s != 0) v.twist = 90;
}

void set_up_points(ModelWriter& w, WizardView& v, const WizardChoices& ch, Colour k) {
  w.set("ViewAs", int32_t{2}).on("DrawFilledPolygons", false);
  v.lighting = false;
  if (ch.symbol >= 0 && ch.symbol <= 4) w.set("PointSymbol", int32_t{ch.symbol});
  w.set("PointSize", static_cast<float>(ch.symbolSize));
  const int s = ch.style, c = ch.colouring;
  if (s < 0 || s > 2) return;
  w.set("ScatterLines", s != 0).set("ScatterPoints", s != 1).on("HiddenLineRemoval", false);
  if (s == 0) colour_elements(w, v, c, k, {"PointColormap"}, {"PointColor"});
  if (s == 1) colour_elements(w, v, c, k, {"LineColorMap"}, {"LineColor"});
  if (s == 2) colour_elements(w, v, c, k, {"LineColorMap", "PointColormap"}, {"LineColor", "PointColor"});
}

}  // namespace plot_wizard_detail

void apply_wizard_settings(const WizardChoices& ch, WizardView& view, PlotModel* model, ModelOwner* owner) {
  using namespace plot_wizard_detail;
  view.twist = -10;
  if (!model) return;
  ModelWriter w(*model, owner);
  w.set("SpectrumX", false).set("SpectrumY", false).set("SpectrumZ", true).set("PointSymbol", int32_t{0});
  w.set("PointSize", 1.0f);
  const Colour k = ch.solidColour | 0xFF000000u;
  switch (ch.plotType) {
    case 0: set_up_surface(w, view, ch.style, ch.colouring, k); break;
    case 1: set_up_contour(w, view, ch.style, ch.numberedContours); break;
    case 2: set_up_vector_field(w, view, ch.style); break;
    case 3: set_up_bar(w, view, ch.style); break;
    case 4: set_up_points(w, view, ch, k); break;
    default: break;
  }
}

std::vector<double> wizard_surface_sample(bool contour) {
  const double a = contour ? -std::numbers::pi : -1.0, b = -a, h = (b - a) * 0.2;
  std::vector<double> v(36);
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) {
      const double x = a + i * h, y = a + j * h;
      v[static_cast<size_t>(6 * i + j)] = contour ? std::cos(y) + std::sin(x) : x * x - y * y;
    }
  }
  return v;
}

std::array<std::vector<double>, 2> wizard_vector_sample() {
  std::array<std::vector<double>, 2> v{std::vector<double>(25), std::vector<double>(25)};
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      const size_t k = static_cast<size_t>(5 * i + j);
      v[0][k] = 2 * i - 4;
      v[1][k] = (2 * i - 4) * (1 - (j - 2) * (j - 2)) - (j - 2);
    }
  }
  return v;
}

void PlotWizard::open() {
  choices.plotType = 0;
  choices.style = 0;
  choices.colouring = 0;
  choices.solidColour = 0xFF000000u;
  page_ = Page::plot_type;
  changed();
}

PlotWizard::Buttons PlotWizard::buttons() const {
  const int t = choices.plotType;
  switch (page_) {
    case Page::plot_type: return {false, true, false};
    case Page::style: return t == 1 || t == 2 || t == 3 ? Buttons{true, false, true} : Buttons{true, true, false};
    case Page::colouring: return {true, false, true};
  }
  return {};
}

bool PlotWizard::next() {
  if (!buttons().next) return false;
  page_ = static_cast<Page>(static_cast<int>(page_) + 1);
  return true;
}

bool PlotWizard::back() {
  if (page_ == Page::plot_type) return false;
  page_ = static_cast<Page>(static_cast<int>(page_) - 1);
  return true;
}

PlotWizard::StyleControls PlotWizard::style_controls() const {
  static constexpr std::array<std::array<const char*, 3>, 5> kCaptions = {{
      {"Plot3DWizardSurface0", "Plot3DWizardSurface1", "Plot3DWizardSurface2"},
      {"Plot3DWizardContour0", "Plot3DWizardContour1", "Plot3DWizardContour2"},
      {"Plot3DWizardVector0", "Plot3DWizardVector1", "Plot3DWizardVector2"},
      {"Plot3DWizardBar0", "Plot3DWizardBar1", "Plot3DWizardBar2"},
      {"Plot3DWizardPoints0", "Plot3DWizardPoints1", "Plot3DWizardPoints2"},
  }};
  StyleControls c;
  const int t = choices.plotType;
  if (t >= 0 && t <= 4) c.captions = kCaptions[static_cast<size_t>(t)];
  c.numberedShown = t == 1;
  c.symbolShown = t == 4;
  return c;
}

void PlotWizard::changed() {
  if (onChanged) onChanged(choices);
}

}  // namespace plot3d::pages
