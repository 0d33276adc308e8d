#include "plot3d/pages/appearance_page.h"

namespace plot3d::pages {

namespace appearance_detail {

constexpr Flag kPageFlags[] = {
    Flag::DrawPoints,    Flag::ScatterPoints, Flag::BarPoints,     Flag::PatchPoints,
    Flag::VectorLines,   Flag::BarLines,      Flag::PatchLines,    Flag::DrawLines,
    Flag::VectorFilled,  Flag::BarFilled,     Flag::PatchFilled,   Flag::BarHalfFilled,
    Flag::PatchHalfFilled, Flag::DrawHalfFilledPolygons, Flag::HiddenLineRemoval, Flag::SmoothShading,
};
constexpr const char* kPageFlagNames[] = {
    "DrawPoints",   "ScatterPoints", "BarPoints",   "PatchPoints",   "VectorLines",   "BarLines",
    "PatchLines",   "DrawLines",     "VectorFilled", "BarFilled",    "PatchFilled",   "BarHalfFilled",
    "PatchHalfFilled", "DrawHalfFilledPolygons", "HiddenLineRemoval", "SmoothShading",
};

bool has(uint64_t flags, Flag f) { return (flags >> static_cast<int>(f)) & 1u; }
void put(uint64_t& flags, Flag f, bool on) {
  const uint64_t bit = uint64_t{1} << static_cast<int>(f);
  flags = on ? flags | bit : flags & ~bit;
}

// A view of a record by plot kind: a record flag, a sink field, or none.
struct View {
  std::optional<Flag> flag;
  bool ModelSink::*sinkField = nullptr;
};

View view_of(int kind, int which) {
  using F = Flag;
  using S = ModelSink;
  constexpr View none{};
  constexpr auto sink = [](bool S::*field) { return View{std::nullopt, field}; };
  // Rows by `which`, columns by plot kind 0 to 5.
  static constexpr View kViews[6][6] = {
      // points
      {{F::DrawPoints}, none, {F::ScatterPoints}, none, {F::BarPoints}, {F::PatchPoints}},
      // lines
      {{F::DrawLines}, sink(&S::drawContours), sink(&S::drawWireframe), {F::VectorLines}, {F::BarLines},
       {F::PatchLines}},
      // contour lines
      {sink(&S::drawZContours3D), sink(&S::drawZContours), none, none, none, none},
      // filled
      {sink(&S::fillSurface), sink(&S::fillContours), none, {F::VectorFilled}, {F::BarFilled}, {F::PatchFilled}},
      // filled with contours
      {sink(&S::fillZContours3D), sink(&S::fillZContours), none, none, none, none},
      // half filled
      {{F::DrawHalfFilledPolygons}, none, none, none, {F::BarHalfFilled}, {F::PatchHalfFilled}},
  };
  if (which < 0 || which > 5 || kind < 0 || kind > 5) return {};
  return kViews[which][kind];
}

bool read_view(const AppearancePage::Record& r, int which) {
  const int kind = r.sink ? r.sink->viewAs : 0;
  const View v = view_of(kind, which);
  if (v.flag) return has(r.flags, *v.flag);
  if (v.sinkField && r.sink) return (*r.sink).*(v.sinkField);
  return false;
}

void write_view(AppearancePage::Record& r, int which, bool on) {
  const int kind = r.sink ? r.sink->viewAs : 0;
  const View v = view_of(kind, which);
  if (v.flag) put(r.flags, *v.flag, on);
  if (v.sinkField && r.sink) (*r.sink).*(v.sinkField) = on;
}

enum Which { points_view = 0, lines_view, contour_lines_view, filled_view, filled_contours_view, half_view };

}  // namespace appearance_detail

ModelSink ModelSink::of(const PlotModel& m) {
  ModelSink s;
  s.viewAs = m.view_kind;
  s.drawZContours = m.flag(Flag::DrawZContours);
  s.fillZContours = m.flag(Flag::FillZContours);
  s.drawContours = m.flag(Flag::DrawContourLines);
  s.drawContours3D = m.flag(Flag::ContourLines3D);
  s.drawWireframe = m.flag(Flag::ScatterLines);
  s.fillSurface = m.flag(Flag::DrawFilledPolygons);
  s.fillContours = m.flag(Flag::DrawFilledContours);
  s.drawZContours3D = m.flag(Flag::DrawZContours3D);
  s.fillZContours3D = m.flag(Flag::FillZContours3D);
  return s;
}

void ModelSink::apply_to_model(PlotModel& m, ModelOwner* owner) const {
  ModelProperties p(m, owner);
  auto set = [&p](const char* name, const PropertyValue& v) { p.set(*ModelProperties::id_of(name), v); };
  auto flag = [&set](const char* name, bool on) { set(name, int32_t{on ? 1 : 0}); };
  flag("DrawZContours", drawZContours);
  set("FillZContours", fillZContours);
  set("ScatterLines", drawWireframe);
  flag("DrawFilledPolygons", fillSurface);
  flag("DrawZContours3D", drawZContours3D);
  set("FillZContours3D", fillZContours3D);
  set("ViewAs", int32_t{viewAs});
  set("DrawFilledContours", fillContours);
  set("DrawContourLines", drawContours);
  set("ContourLines3D", drawContours3D);
}

AppearancePage::AppearancePage(std::vector<PlotModel*> models, PageMemory* memory, ModelOwner* owner)
    : ModelTabsPage(PageIndex::appearance, memory, std::move(models), owner, 0) {}

void AppearancePage::load() {
  for (size_t i = 0; i < models_.size(); ++i) {
    const PlotModel* m = models_[i];
    if (!m) continue;
    Record& r = records_[i];
    if (!r.sink) r.sink = ModelSink::of(*m);
    r.fillSource = m->PolygonColormap ? 0 : 1;
    r.lineSource = m->LineColorMap ? 0 : 1;
    r.pointSource = m->PointColormap ? 0 : 1;
    r.fillColour = m->PolygonColor;
    r.lineColour = m->LineColor;
    r.pointColour = m->PointColor;
    r.flags = m->flags;
    r.lineWidth = m->LineWidth;
    r.pointSize = m->PointSize;
    r.pointSymbol = m->PointSymbol;
  }
  show_remembered_tab();
}

void AppearancePage::show_record(const Record& r) {
  using namespace appearance_detail;
  const int kind = r.sink ? r.sink->viewAs : 0;
  fillStyle = read_view(r, filled_contours_view) ? 1 : read_view(r, filled_view) ? 0 : 2;
  lineStyle = read_view(r, contour_lines_view) && kind != 2 ? 1 : read_view(r, lines_view) ? 0 : 2;
  fillSourceChoice = r.fillSource;
  lineSourceChoice = r.lineSource;
  pointSourceChoice = r.pointSource;
  halfFill = read_view(r, half_view);
  points = read_view(r, points_view);
  hiddenLine = has(r.flags, Flag::HiddenLineRemoval);
  smoothShading = has(r.flags, Flag::SmoothShading);
  fillColour = r.fillColour & 0xFFFFFF;
  lineColour = r.lineColour & 0xFFFFFF;
  pointColour = r.pointColour & 0xFFFFFF;
  lineWidth = r.lineWidth;
  pointSize = r.pointSize;
  symbol = r.pointSymbol;
}

void AppearancePage::keep_record(Record& r) {
  using namespace appearance_detail;
  if (r.sink && r.sink->viewAs != 2) {
    write_view(r, filled_view, fillStyle == 0);
    write_view(r, filled_contours_view, fillStyle == 1);
  }
  if (r.sink) {
    write_view(r, lines_view, lineStyle == 0);
    write_view(r, contour_lines_view, lineStyle == 1);
  }
  r.fillSource = fillSourceChoice;
  r.lineSource = lineSourceChoice;
  r.pointSource = pointSourceChoice;
  write_view(r, half_view, halfFill);
  write_view(r, points_view, points);
  put(r.flags, Flag::HiddenLineRemoval, hiddenLine);
  put(r.flags, Flag::SmoothShading, smoothShading);
  r.fillColour = (r.fillColour & 0xFF000000u) | (fillColour & 0xFFFFFF);
  r.lineColour = (r.lineColour & 0xFF000000u) | (lineColour & 0xFFFFFF);
  r.pointColour = (r.pointColour & 0xFF000000u) | (pointColour & 0xFFFFFF);
  r.lineWidth = lineWidth;
  r.pointSize = pointSize;
  r.pointSymbol = symbol;
}

std::optional<std::string> AppearancePage::validate() const {
  for (float v : {lineWidth, pointSize}) {
    if (!(v >= 0.1f && v <= 10.0f)) return std::string("The line width and point size must be between 0.1 and 10.");
  }
  return std::nullopt;
}

void AppearancePage::apply_to_objects() {
  using namespace appearance_detail;
  keep_shown();
  for (size_t i = 0; i < models_.size(); ++i) {
    PlotModel* m = models_[i];
    Record& r = records_[i];
    if (!m) continue;
    ModelProperties p(*m, owner_);
    auto set = [&p](const char* name, const PropertyValue& v) { p.set(*ModelProperties::id_of(name), v); };
    if (r.sink) {
      set("DrawFilledPolygons", int32_t{r.sink->fillSurface ? 1 : 0});
      set("FillZContours", r.sink->fillZContours);
    }
    set("PolygonColormap", int32_t{r.fillSource == 0 ? 1 : 0});
    set("LineColorMap", int32_t{r.lineSource == 0 ? 1 : 0});
    set("PointColormap", int32_t{r.pointSource == 0 ? 1 : 0});
    for (size_t k = 0; k < std::size(kPageFlags); ++k) {
      const bool on = has(r.flags, kPageFlags[k]);
      const auto type = ModelProperties::info(*ModelProperties::id_of(kPageFlagNames[k])).type;
      if (type == PropertyType::BOOL) {
        set(kPageFlagNames[k], on);
      } else {
        set(kPageFlagNames[k], int32_t{on ? 1 : 0});
      }
    }
    auto keep_alpha = [](uint32_t current, uint32_t wanted) {
      return static_cast<int32_t>((current & 0xFF000000u) | (wanted & 0xFFFFFF));
    };
    set("PolygonColor", keep_alpha(m->PolygonColor, r.fillColour));
    set("LineColor", keep_alpha(m->LineColor, r.lineColour));
    set("PointColor", keep_alpha(m->PointColor, r.pointColour));
    set("LineWidth", r.lineWidth);
    set("PointSize", r.pointSize);
    set("PointSymbol", int32_t{r.pointSymbol});
  }
  for (size_t i = 0; i < models_.size(); ++i) {
    if (models_[i] && records_[i].sink) records_[i].sink->apply_to_model(*models_[i], owner_);
  }
}

std::pair<const char*, const char*> AppearancePage::style_captions() const {
  static constexpr std::pair<const char*, const char*> kCaptions[] = {
      {"Plot3DLinesSurface", "Plot3DFillSurface"}, {"Plot3DLinesContour", "Plot3DFillSurface"},
      {"Plot3DLinesContour", "Plot3DFillSurface"}, {"Plot3DLinesVector", "Plot3DFillVector"},
      {"Plot3DLinesBar", "Plot3DFillBar"},         {"Plot3DLinesPatch", "Plot3DFillPatch"},
  };
  const Record& r = records_[static_cast<size_t>(tab_)];
  const int kind = r.sink ? r.sink->viewAs : 0;
  return kCaptions[kind >= 0 && kind <= 5 ? kind : 0];
}

void AppearancePage::update_controls() {
  const Record& r = records_[static_cast<size_t>(tab_)];
  if (!r.sink) return;
  const int kind = r.sink->viewAs;
  const bool F1 = fillStyle == 1, F2 = fillStyle == 2, L2 = lineStyle == 2, P0 = !points;
  const bool H = F2 && !L2;
  Enabled e;
  auto fill_off = [&e] { e.smoothShading = e.fillColour = false; };
  auto lines_off = [&e] { e.lineColour = e.lineWidth = false; };
  auto points_off = [&e] { e.pointControls = false; };
  switch (kind) {
    case 0:
    case 4:
    case 5:
      if (!H) e.hiddenLine = false;
      if (kind != 5 && F1) {
        e.fillColour = false;
        if (kind == 0) e.smoothShading = false;
      }
      if (F2) {
        e.halfFill = false;
        fill_off();
      }
      if (L2) {
        lines_off();
        e.hiddenLine = false;
      }
      if (kind == 0) {
        if (P0) points_off();
      } else {
        e.points = false;
        points_off();
      }
      break;
    case 1:
      e.fillStyle = e.lineStyle = e.halfFill = e.hiddenLine = e.points = false;
      fill_off();
      points_off();
      if (L2) lines_off();
      break;
    case 2:
      e.fillStyle = e.halfFill = e.hiddenLine = false;
      fill_off();
      if (L2) lines_off();
      if (P0) points_off();
      break;
    case 3:
      e.halfFill = e.smoothShading = e.hiddenLine = e.points = false;
      points_off();
      if (F2) e.fillColour = false;
      if (L2) lines_off();
      break;
    default: break;
  }
  enabled_ = e;
}

}  // namespace plot3d::pages
