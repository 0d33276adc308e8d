#include "plot3d/plot_state.h"

#include <algorithm>

#include "plot3d/colormap_table.h"
#include "plot3d/plot_box.h"

#include "plot3d/archive.h"
#include "plot3d/model_persistence.h"

namespace plot3d {
namespace {

// More objects or properties than this in a box record is not a saved plot.
constexpr int32_t kMaxBoxProperties = 4096;
constexpr int32_t kMaxSavedModels = 65536;
// The AxisColor property of an axis object.
constexpr int kStoredAxisColor = 10;

void default_light(PlotState& plot, int n, std::array<float, 4> position, std::array<float, 4> diffuse) {
  Light* l = plot.create_light(n);
  l->position = position;
  l->diffuse = diffuse;
  l->specular = {0, 0, 0, 1};
}

void append_i4(std::vector<uint8_t>& out, int32_t v) {
  ArchiveWriter w;
  w.i4(v);
  out.insert(out.end(), w.bytes().begin(), w.bytes().end());
}

}  // namespace

PlotState::PlotState() {
  default_light(*this, 0, {1, 0, 1, 0}, {1, 0, 0, 1});
  default_light(*this, 1, {1, 1, 1, 0}, {0, 1, 0, 1});
  default_light(*this, 2, {0, 1, 1, 0}, {0, 0, 1, 1});
  models.model(0);
}

PlotModel& PlotState::model(int n) {
  if (n >= model_count) model_count = n + 1;
  return models.model(n);
}

void PlotState::reset_models_for_evaluation() {
  ModelSet fresh;
  fresh.origin = models.origin;
  for (int n = 0; n < model_count; ++n) {
    PlotModel* old = models.find(n);
    PlotModel& m = fresh.model(n);
    if (old) {
      m.copy_settings(*old);
      if (old->quickPlot) m.quickPlot = std::make_unique<QuickPlotData>(*old->quickPlot);
    }
  }
  models = std::move(fresh);
}

void PlotState::use_colormaps(const ColormapTable* table) {
  colormaps = table;
  colormap_names_seen_ = table ? table->names() : std::vector<std::string>{};
  colormaps_seen_ = table ? table->generation() : 0;
}

void PlotState::follow_colormaps() {
  if (!colormaps || colormaps->generation() == colormaps_seen_) return;
  // The index a name had among the maps seen before (0 for none, as the table answers).
  auto seen_index = [&](const std::string& name) {
    if (name == ColormapTable::kRainbowName) return 0;
    if (name == ColormapTable::kGreyName) return 1;
    const auto at = std::find(colormap_names_seen_.begin(), colormap_names_seen_.end(), name);
    return at == colormap_names_seen_.end() ? 0 : static_cast<int>(at - colormap_names_seen_.begin()) + 2;
  };
  for (int n = 0; n < model_count; ++n) {
    PlotModel* m = models.find(n);
    if (!m || m->ColormapName.empty() || m->ColormapIndex != seen_index(m->ColormapName)) continue;
    const auto now = static_cast<int16_t>(colormaps->index_of_name(m->ColormapName));
    if (now == m->ColormapIndex) continue;
    m->ColormapIndex = now;
    m->invalidate();
  }
  colormap_names_seen_ = colormaps->names();
  colormaps_seen_ = colormaps->generation();
}

void PlotState::classify_view() {
  bool any = false, all_flat = true;
  for (int n = 0; n < model_count; ++n) {
    PlotModel* m = models.find(n);
    if (!m || !m->as_mesh() || !m->has_data()) continue;
    any = true;
    all_flat = all_flat && (m->view_as() == ViewAs::contour || m->view_as() == ViewAs::vector_field);
  }
  view.flat = any && all_flat;
}

Light* PlotState::create_light(int n) {
  if (n < 0 || n >= kLightSlots) return nullptr;
  auto& slot = lights[static_cast<size_t>(n)];
  if (!slot) slot = std::make_unique<Light>(n);
  return slot.get();
}

SceneSettings PlotState::scene_settings() {
  follow_colormaps();
  SceneSettings s;
  s.lights = &lights;
  s.ambient = ambient;
  s.lighting = lighting;
  s.fog = fog;
  s.background = background;
  scene_box_ = std::make_unique<AxesBox>();
  // Axes without a colour of their own take the constants colour.
  BoxProperties stored = box;
  for (int object = 1; object <= 3; ++object)
    stored[object].try_emplace(kStoredAxisColor, BoxValue{3, static_cast<double>(constants_colour), {}});
  fill_axes_box(*scene_box_, stored);
  s.axes_box = scene_box_.get();
  s.interrupted = interrupted;
  s.message = message;
  s.text_scale = text_scale;
  s.fonts = fonts;
  s.title_glyph_scale = title_glyph_scale;
  s.text_colour = constants_colour;
  s.colormaps = colormaps;
  return s;
}

std::vector<uint8_t> save_plot_archive(PlotState& plot, uint32_t version) {
  ArchiveWriter w;
  w.i4(static_cast<int32_t>(plot.box.size()));
  for (const auto& [object, props] : plot.box) {
    w.i4(object);
    w.i4(static_cast<int32_t>(props.size()));
    for (const auto& [id, v] : props) {
      w.i4(id);
      w.i2(static_cast<int16_t>(v.type));
      w.r8(v.number);
      w.string(v.text);
    }
  }
  std::vector<uint8_t> out = w.bytes();
  for (int n = 0; n < kSavedLightSlots; ++n) {
    const auto& light = plot.lights[static_cast<size_t>(n)];
    out.push_back(light ? 1 : 0);
    if (!light) continue;
    const std::vector<uint8_t> bytes = light->save();
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  append_i4(out, plot.model_count);
  // Each model: its settings' length, then the settings.
  for (int n = 0; n < plot.model_count; ++n) {
    const std::vector<uint8_t> m = save_model(plot.model(n), version);
    append_i4(out, static_cast<int32_t>(m.size()));
    out.insert(out.end(), m.begin(), m.end());
  }
  return out;
}

bool load_plot_archive(PlotState& plot, const uint8_t* data, size_t size) {
  ArchiveReader r(data, size);
  try {
    const int32_t objects = r.i4();
    if (objects < 0 || objects > kBoxObjects) return false;
    BoxProperties box;
    for (int32_t k = 0; k < objects; ++k) {
      const int32_t object = r.i4();
      const int32_t count = r.i4();
      if (object < 0 || object >= kBoxObjects || count < 0 || count > kMaxBoxProperties) return false;
      auto& props = box[object];
      for (int32_t p = 0; p < count; ++p) {
        const int32_t id = r.i4();
        BoxValue v;
        v.type = static_cast<uint16_t>(r.i2());
        v.number = r.r8();
        v.text = r.string();
        props[id] = std::move(v);
      }
    }
    plot.box = std::move(box);
    for (int n = 0; n < kSavedLightSlots; ++n) {
      if (!r.boolean()) continue;
      uint8_t bytes[Light::kSavedSize];
      for (uint8_t& b : bytes) b = r.boolean();
      plot.create_light(n)->load(bytes, sizeof bytes);
    }
    const int32_t count = r.i4();
    if (count < 0 || count > kMaxSavedModels) return false;
    for (int32_t n = 0; n < count; ++n) {
      const int32_t length = r.i4();
      if (length < 0 || static_cast<size_t>(length) > r.remaining()) return false;
      std::vector<uint8_t> m(static_cast<size_t>(length));
      for (uint8_t& b : m) b = r.boolean();
      if (!load_model(plot.model(n), m.data(), m.size(), plot.colormaps)) return false;
    }
    return true;
  } catch (const ArchiveEnd&) {
    return false;
  }
}

}  // namespace plot3d
