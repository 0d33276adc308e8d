#include "plot3d/pages/special_page.h"

#include <cstdio>

namespace plot3d::pages {

namespace special_page_detail {

constexpr Flag kDraw[3] = {Flag::DrawXContours, Flag::DrawYContours, Flag::DrawZContours};
constexpr Flag kFill[3] = {Flag::FillXContours, Flag::FillYContours, Flag::FillZContours};
constexpr Flag kDraw3D[3] = {Flag::DrawXContours3D, Flag::DrawYContours3D, Flag::DrawZContours3D};
constexpr Flag kFill3D[3] = {Flag::FillXContours3D, Flag::FillYContours3D, Flag::FillZContours3D};
constexpr Flag kNumbered[3] = {Flag::NumberedContoursX, Flag::NumberedContoursY, Flag::NumberedContoursZ};
constexpr const char* kAxis[3] = {"X", "Y", "Z"};

std::optional<std::string> special_range(const char* what, int v, int lo, int hi) {
  if (v >= lo && v <= hi) return std::nullopt;
  char buf[160];
  std::snprintf(buf, sizeof buf, "%s must be between %d and %d.", what, lo, hi);
  return std::string(buf);
}

int zero_unless(int v, int hi) { return v >= 0 && v <= hi ? v : 0; }

// The mesh and bar values a model's record keeps and the page shows under one name.
struct SharedValue {
  int SpecialModelRecord::*kept;
  int SpecialPage::*shown;
};
constexpr SharedValue kSharedValues[] = {
    {&SpecialModelRecord::barLayout, &SpecialPage::barLayout},
    {&SpecialModelRecord::interpolatedColumns, &SpecialPage::interpolatedColumns},
    {&SpecialModelRecord::interpolatedRows, &SpecialPage::interpolatedRows},
    {&SpecialModelRecord::barSpacing, &SpecialPage::barSpacing},
    {&SpecialModelRecord::lineStyle, &SpecialPage::lineStyle},
    {&SpecialModelRecord::connectivity, &SpecialPage::connectivity},
};

}  // namespace special_page_detail

SpecialPage::SpecialPage(std::vector<PlotModel*> models, PageMemory* memory, ModelOwner* owner)
    : ModelTabsPage(PageIndex::special, memory, std::move(models), owner, 1) {}

void SpecialPage::load() {
  using namespace special_page_detail;
  for (size_t i = 0; i < models_.size(); ++i) {
    const PlotModel* m = models_[i];
    if (!m) continue;
    ModelRecord& r = records_[i];
    r.present = true;
    r.barLayout = m->BarPlotLayout;
    r.interpolatedColumns = m->InterpolatedColumns;
    r.interpolatedRows = m->InterpolatedRows;
    for (int d = 0; d < 3; ++d) {
      ContourBlock& b = r.blocks[static_cast<size_t>(d)];
      if (d < 2) {
        b.fill = m->flag(kFill[d]);
        b.draw = m->flag(kDraw[d]);
        b.fill3D = m->flag(kFill3D[d]);
        b.draw3D = m->flag(kDraw3D[d]);
      }
      b.automatic = m->auto_contour(d, false);
      b.count = m->contours[static_cast<size_t>(d)];
      b.automatic3D = m->auto_contour(d, true);
      b.count3D = m->contours3D[static_cast<size_t>(d)];
      b.numbered = m->flag(kNumbered[d]);
    }
    r.viewAs = m->view_kind;
    r.drawWireframe = m->flag(Flag::ScatterLines);
    r.drawZ = m->flag(Flag::DrawZContours);
    r.fillZ = m->flag(Flag::FillZContours);
    r.drawZ3D = m->flag(Flag::DrawZContours3D);
    r.fillZ3D = m->flag(Flag::FillZContours3D);
    r.lineStyle = zero_unless(m->LineStyle, 3);
    r.barSpacing = m->BarPlotSpacing;
    r.connectivity = zero_unless(m->DataPointsConnectivity, 3);
  }
  show_remembered_tab();
}

void SpecialPage::show_record(const ModelRecord& r) {
  for (const auto& v : special_page_detail::kSharedValues) this->*v.shown = r.*v.kept;
  const ContourBlock& b = r.blocks[static_cast<size_t>(direction)];
  const bool surface = r.viewAs == 0;
  if (surface) {
    draw = direction == 2 ? r.drawZ3D : b.draw3D;
    fill = direction == 2 ? r.fillZ3D : b.fill3D;
    automatic = b.automatic3D;
    count = b.count3D;
  } else {
    draw = direction == 2 ? r.drawZ : b.draw;
    fill = direction == 2 ? r.fillZ : b.fill;
    automatic = b.automatic;
    count = b.count;
  }
  numbered = b.numbered;
}

void SpecialPage::keep_record(ModelRecord& r) {
  for (const auto& v : special_page_detail::kSharedValues) r.*v.kept = this->*v.shown;
  ContourBlock& b = r.blocks[static_cast<size_t>(direction)];
  if (r.viewAs != 0) {
    (direction == 2 ? r.drawZ : b.draw) = draw;
    (direction == 2 ? r.fillZ : b.fill) = fill;
    b.count = count;
    b.numbered = numbered;
    b.automatic = automatic;
  } else {
    (direction == 2 ? r.drawZ3D : b.draw3D) = draw;
    (direction == 2 ? r.fillZ3D : b.fill3D) = fill;
    b.count3D = count;
    b.automatic3D = automatic;
  }
}

std::optional<std::string> SpecialPage::validate() const {
  using special_page_detail::special_range;
  if (auto e = special_range("The number of contours", count, 1, 99)) return e;
  if (auto e = special_range("The interpolated columns", interpolatedColumns, 2, 99)) return e;
  if (auto e = special_range("The interpolated rows", interpolatedRows, 2, 99)) return e;
  return special_range("The bar spacing", barSpacing, 0, 100);
}

bool SpecialPage::select_direction(int d, std::string* message) {
  if (d < 0 || d > 2) return false;
  if (!kill_active(message)) return false;
  keep_shown();
  direction = d;
  show_tab(tab_);
  return true;
}

void SpecialPage::apply_to_objects() {
  using namespace special_page_detail;
  keep_shown();
  for (size_t i = 0; i < models_.size(); ++i) {
    if (!models_[i]) continue;
    const ModelRecord& r = records_[i];
    ModelProperties p(*models_[i], owner_);
    auto set = [&p](const std::string& name, const PropertyValue& v) { p.set(*ModelProperties::id_of(name), v); };
    auto flag = [&set](const std::string& name, bool on) { set(name, int32_t{on ? 1 : 0}); };
    set("BarPlotLayout", int32_t{r.barLayout});
    set("InterpolatedColumns", int32_t{r.interpolatedColumns});
    set("InterpolatedRows", int32_t{r.interpolatedRows});
    for (int d = 0; d < 2; ++d) {
      const ContourBlock& b = r.blocks[static_cast<size_t>(d)];
      const std::string a = kAxis[d];
      flag("Draw" + a + "Contours", b.draw);
      set("Fill" + a + "Contours", b.fill);
      flag("Draw" + a + "Contours3D", b.draw3D);
      set("Fill" + a + "Contours3D", b.fill3D);
      set("NumberedContours" + a, b.numbered);
      set("NumberOfContours" + a, int32_t{b.count});
      set("AutoContour" + a, b.automatic);
      set("NumberOfContours" + a + "3D", int32_t{b.count3D});
      set("AutoContour" + a + "3D", b.automatic3D);
    }
    const ContourBlock& z = r.blocks[2];
    set("NumberedContoursZ", z.numbered);
    set("NumberOfContoursZ", int32_t{z.count});
    set("AutoContourZ", z.automatic);
    set("NumberOfContoursZ3D", int32_t{z.count3D});
    set("AutoContourZ3D", z.automatic3D);
    set("BarPlotSpacing", int32_t{r.barSpacing});
    set("LineStyle", int32_t{r.lineStyle});
    set("DataPointsConnectivity", int32_t{r.connectivity});
    // The Z direction's pending view settings.
    flag("DrawZContours", r.drawZ);
    set("FillZContours", r.fillZ);
    flag("DrawZContours3D", r.drawZ3D);
    set("FillZContours3D", r.fillZ3D);
  }
}

bool SpecialPage::all_flat() const {
  for (const ModelRecord& r : records_) {
    if (!r.present || (r.viewAs != 1 && r.viewAs != 3)) return false;
  }
  return true;
}

void SpecialPage::update_controls() {
  Enabled e;
  const ModelRecord& r = records_[static_cast<size_t>(tab_)];
  const int v = r.viewAs;
  const bool two = all_flat();
  if (v != 0 && v != 1) {
    e.contour = e.count = e.numbered = e.direction = false;
  } else {
    e.numbered = two && direction == 2;
    e.count = !automatic;
    e.direction = !two;
  }
  e.bar = v == 4;
  e.connectivity = v == 2 && r.drawWireframe;
  PlotModel* m = tab_ < static_cast<int>(models_.size()) ? models_[static_cast<size_t>(tab_)] : nullptr;
  const MeshModel* mesh = m ? m->as_mesh() : nullptr;
  e.interpolation = (v == 0 || v == 1 || v == 4 || v == 5) && mesh && mesh->can_interpolate();
  enabled_ = e;
}

}  // namespace plot3d::pages
