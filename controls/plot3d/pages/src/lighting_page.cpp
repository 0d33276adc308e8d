#include "plot3d/pages/lighting_page.h"

#include "plot3d/pages/number_text.h"

namespace plot3d::pages {

namespace lighting_page_detail {

using R = LightingPage::LightRecord;
constexpr Colour kRed = rgb(255, 0, 0), kGreen = rgb(0, 255, 0), kBlue = rgb(0, 0, 255), kGrey = rgb(132, 132, 132);

constexpr R preset_light(Colour c, float x, float y, float z) { return R{c, 0, true, x, y, z, false}; }

}  // namespace lighting_page_detail

bool LightingPage::LightRecord::same_as(const LightRecord& o) const {
  return (diffuse & 0xFFFFFF) == (o.diffuse & 0xFFFFFF) && (specular & 0xFFFFFF) == (o.specular & 0xFFFFFF) &&
         positional == o.positional && enabled == o.enabled && x == o.x && y == o.y && z == o.z;
}

const std::array<LightingPage::Preset, 6>& LightingPage::presets() {
  using namespace lighting_page_detail;
  static const std::array<Preset, 6> kPresets = {{
      {rgb(51, 51, 51), {preset_light(kRed, 1, 1, 0), preset_light(kGreen, 1, 1, 1), preset_light(kBlue, 1, 0, 1)}},
      {rgb(51, 51, 51), {preset_light(kRed, 1, 0, 1), preset_light(kGreen, 1, 1, 1), preset_light(kBlue, 1, 1, 0)}},
      {rgb(51, 51, 51), {preset_light(kRed, 1, 0, 1), preset_light(kGreen, 1, 1, 1), preset_light(kBlue, 0, 1, 1)}},
      {rgb(32, 32, 32), {preset_light(kBlue, 1, 1, 0), preset_light(kRed, 0, 1, 0), preset_light(kGreen, 1, 0, 1)}},
      {rgb(32, 32, 32), {preset_light(kRed, 1, 0, 0), preset_light(kGreen, 0, 1, 0), preset_light(kBlue, 0, 0, 1)}},
      {rgb(51, 51, 51), {preset_light(kGrey, 1, 0, 1), preset_light(kGrey, 1, 1, 1), preset_light(kGrey, 1, 1, 0)}},
  }};
  return kPresets;
}

void LightingPage::load() {
  if (plot_) {
    lighting = plot_->lighting;
    ambient = plot_->ambientLight;
    for (size_t i = 0; i < 8; ++i) {
      const auto& l = plot_->lights[i];
      records_[i] = l ? LightRecord{l->diffuse_colour(), l->specular_colour(), l->enabled != 0, l->pos_x(), l->pos_y(),
                                    l->pos_z(), l->position_scale() == 1.0f}
                      : LightRecord{};
    }
  }
  tab_ = remembered_tab(&PageMemory::lightTab, 8);
  shown = records_[static_cast<size_t>(tab_)];
  match_preset();
}

void LightingPage::keep_shown() { records_[static_cast<size_t>(tab_)] = shown; }

bool LightingPage::select_tab(int tab) {
  if (tab < 0 || tab >= 8) return false;
  keep_shown();
  tab_ = tab;
  shown = records_[static_cast<size_t>(tab)];
  remember_tab(&PageMemory::lightTab, tab);
  update_controls();
  return true;
}

void LightingPage::choose_preset(int preset) {
  if (preset < 0 || preset > 5) return;
  keep_shown();
  const Preset& p = presets()[static_cast<size_t>(preset)];
  ambient = p.ambient;
  for (size_t i = 0; i < 3; ++i) records_[i] = p.lights[i];
  shown = records_[static_cast<size_t>(tab_)];
  command();
}

bool LightingPage::set_position_text(int axis, const std::string& text) {
  double v = 0;
  if (axis < 0 || axis > 2 || !parse_number_text(text.substr(0, 31), v)) return false;
  (axis == 0 ? shown.x : axis == 1 ? shown.y : shown.z) = static_cast<float>(v);
  command();
  return true;
}

void LightingPage::match_preset() {
  keep_shown();
  preset_ = -1;
  for (size_t i = 3; i < 8; ++i) {
    if (records_[i].enabled) return;
  }
  for (int p = 0; p < 6; ++p) {
    const Preset& pr = presets()[static_cast<size_t>(p)];
    bool same = (ambient & 0xFFFFFF) == (pr.ambient & 0xFFFFFF);
    for (size_t i = 0; i < 3 && same; ++i) same = records_[i].same_as(pr.lights[i]);
    if (same) {
      preset_ = p;
      return;
    }
  }
}

void LightingPage::apply_to_objects() {
  keep_shown();
  if (!plot_) return;
  plot_->lighting = lighting;
  plot_->ambientLight = ambient;
  for (size_t i = 0; i < 8; ++i) {
    const LightRecord& r = records_[i];
    auto& light = plot_->lights[i];
    if (!light) {
      if (!r.enabled) continue;
      light.emplace(static_cast<int>(i));
    }
    light->set_enabled(r.enabled ? 1 : 0);
    light->set_diffuse_colour(r.diffuse & 0xFFFFFF);
    light->set_specular_colour(r.specular & 0xFFFFFF);
    light->set_position_scale(r.positional ? 1.0f : 0.0f);
    light->set_pos_x(r.x);
    light->set_pos_y(r.y);
    light->set_pos_z(r.z);
  }
  plot_->modified = true;
}

void LightingPage::update_controls() {
  enabled_.lightingControls = lighting;
  enabled_.lightControls = lighting && shown.enabled;
}

}  // namespace plot3d::pages
