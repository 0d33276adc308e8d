#include "plot3d/pages/advanced_page.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "plot3d/colormap_table.h"

namespace plot3d::pages {

namespace advanced_page_detail {

bool starts_with_ignoring_case(const std::string& text, const std::string& prefix) {
  if (prefix.size() > text.size()) return false;
  for (size_t k = 0; k < prefix.size(); ++k) {
    if (std::tolower(static_cast<unsigned char>(text[k])) != std::tolower(static_cast<unsigned char>(prefix[k]))) {
      return false;
    }
  }
  return true;
}

std::optional<std::string> out_of_range(const char* what, double value, double low, double high) {
  if (value >= low && value <= high) return std::nullopt;
  char buf[160];
  std::snprintf(buf, sizeof buf, "%s must be between %g and %g.", what, low, high);
  return std::string(buf);
}

int property_id(const char* name) { return *ModelProperties::id_of(name); }

}  // namespace advanced_page_detail

AdvancedPage::AdvancedPage(std::vector<PlotModel*> models, PlotViewSettings* plot, PageMemory* memory, ModelOwner* owner,
                           const ColormapTable* colormaps)
    : ModelTabsPage(PageIndex::advanced, memory, std::move(models), owner, 1), plot_(plot), colormaps_(colormaps) {
  entries_ = {ColormapTable::kRainbowName, ColormapTable::kGreyName};
  if (colormaps_) {
    for (size_t k = 0; k < colormaps_->size(); ++k) entries_.push_back(colormaps_->entry(k).name);
  }
}

int AdvancedPage::find_colormap_entry(const std::string& name) const {
  const int n = static_cast<int>(entries_.size());
  for (int k = 1; k <= n; ++k) {
    const int e = k % n;
    if (advanced_page_detail::starts_with_ignoring_case(entries_[static_cast<size_t>(e)], name)) return e;
  }
  return -1;
}

int32_t AdvancedPage::transparency_of(uint32_t colour) {
  return 100 - static_cast<int32_t>(std::lround((colour >> 24) * 100.0 / 255.0));
}

uint32_t AdvancedPage::alpha_of_transparency(int32_t percent) {
  return std::min<uint32_t>(255, static_cast<uint32_t>((100 - percent) * 0.01 * 256 + 0.5));
}

void AdvancedPage::load() {
  for (size_t i = 0; i < models_.size(); ++i) {
    PlotModel* m = models_[i];
    if (!m) continue;
    if (i == 0) {
      for (int a = 0; a < 3; ++a) spectrum[a] = (m->spectrum >> a) & 1u;
      colormapSelection = find_colormap_entry(m->ColormapName);
      if (colormapSelection < 0) colormapSelection = m->ColormapIndex;
    }
    records_[i] = {m->Shininess >= 0 ? static_cast<int32_t>(m->Shininess) : 0, transparency_of(m->PolygonColor),
                   m->PolygonOffsetFactor};
  }
  if (plot_) {
    perspective = plot_->perspectiveView;
    viewingDistance = plot_->viewingDistance;
    fog = plot_->fog;
    verticalScale = plot_->verticalScale;
    highQualityPrinting = plot_->highQualityPrinting;
  }
  show_remembered_tab();
}

void AdvancedPage::show_record(const ModelRecord& r) {
  shininess = r.shininess;
  transparency = r.transparency;
  polygonOffset = r.polygonOffset;
}

void AdvancedPage::keep_record(ModelRecord& r) { r = {shininess, transparency, polygonOffset}; }

std::optional<std::string> AdvancedPage::validate() const {
  using advanced_page_detail::out_of_range;
  if (auto e = out_of_range("The viewing distance", viewingDistance, 1, 99)) return e;
  if (auto e = out_of_range("The vertical scale", verticalScale, 1, 100)) return e;
  if (auto e = out_of_range("The polygon offset", polygonOffset, 0, 10)) return e;
  if (auto e = out_of_range("The shininess", shininess, 0, 128)) return e;
  return out_of_range("The transparency", transparency, 0, 100);
}

void AdvancedPage::apply_to_objects() {
  using advanced_page_detail::property_id;
  keep_shown();
  if (plot_) {
    plot_->perspectiveView = perspective;
    plot_->fog = fog;
    plot_->highQualityPrinting = highQualityPrinting;
    if (makeDefault) plot_->defaultHighQualityPrinting = highQualityPrinting;
  }
  for (size_t i = 0; i < models_.size(); ++i) {
    if (!models_[i]) continue;
    ModelProperties p(*models_[i], owner_, colormaps_);
    const ModelRecord& r = records_[i];
    try {
      p.set(property_id("SpectrumX"), spectrum[0]);
      p.set(property_id("SpectrumY"), spectrum[1]);
      p.set(property_id("SpectrumZ"), spectrum[2]);
      if (colormapSelection >= 0 && colormapSelection < static_cast<int>(entries_.size())) {
        p.set(property_id("ColormapName"), entries_[static_cast<size_t>(colormapSelection)]);
      }
      p.set(property_id("Shininess"), r.shininess);
      const uint32_t alpha = alpha_of_transparency(r.transparency) << 24;
      for (const char* name : {"PolygonColor", "LineColor", "PointColor"}) {
        const auto c = static_cast<uint32_t>(std::get<int32_t>(p.get(property_id(name))));
        p.set(property_id(name), static_cast<int32_t>((c & 0x00FFFFFFu) | alpha));
      }
      p.set(property_id("PolygonOffsetFactor"), r.polygonOffset);
    } catch (const PropertyError&) {
      // The model refused a value: its remaining settings stay.
    }
    if (plot_) {
      plot_->viewingDistance = viewingDistance;
      plot_->verticalScale = verticalScale;
    }
  }
}

void AdvancedPage::update_controls() {
  std::vector<std::optional<ViewAs>> kinds;
  for (PlotModel* m : models_) kinds.push_back(m ? std::optional<ViewAs>(m->view_as()) : std::nullopt);
  Enabled e;
  if (all_two_dimensional(kinds)) {
    e.viewingDistance = e.perspective = e.verticalScale = e.spectrum = false;
  } else {
    e.viewingDistance = perspective;
    e.verticalScale = !(plot_ && plot_->constrainedView);
  }
  const PlotModel* shown = tab_ < static_cast<int>(models_.size()) ? models_[static_cast<size_t>(tab_)] : nullptr;
  e.shininess = !(shown && shown->view_as() == ViewAs::contour);
  enabled_ = e;
}

}  // namespace plot3d::pages
