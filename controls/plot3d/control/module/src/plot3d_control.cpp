#include "plot3d_control.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "compbase/data_value.h"
#include "engine_input.h"
#include "module_start.h"
#include "gcext/gc_containers.h"
#include "plot3d/plot3d_control_ids.h"
#include "plot3d/axis_persistence.h"
#include "plot3d/model_persistence.h"
#include "plot3d/plot_box.h"
#include "plot3d/plot_export.h"
#include "plot_commands.h"
#include "plot_error_values.h"
#include "plot_settings.h"
#include "quick_plot_sampler.h"
#include "scene_library.h"
#include "values/allocator.h"
#include "values/errors.h"
#include "values/views.h"

namespace plot3d {
namespace {

// An archive part larger than this is not a saved plot.
constexpr uint32_t kMaxArchiveBytes = 64u << 20;
constexpr uint32_t kFlagControl = 0x8, kFlagShift = 0x4, kFlagLeftButton = 0x1;
constexpr uint32_t kMouseWheel = 0x20A;
constexpr int32_t kMaxWizardPreviewSize = 1024;
// Old property sets: at most this many models, each led by its class's 16-byte id.
constexpr int32_t kMaxOldModels = 65536;
constexpr size_t kClassIdBytes = 16;
constexpr CLSID kModelObjectClass = ts::make_guid("4A81A57E-8DE0-11D1-9B87-0000C008720B");

std::string exact_number_text(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

// Doubles travel as exact decimal text; a value that does not parse leaves the field.
void exchange_double(CPropExchange& px, const char* name, double& field) {
  std::string text = exact_number_text(field);
  if (!px.PX_String(name, text) || !px.IsLoading()) return;
  double v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec == std::errc() && p == text.data() + text.size() && std::isfinite(v)) field = v;
}

int32_t pack_colour(const std::array<float, 4>& c, bool with_alpha) {
  auto byte = [](float f) { return static_cast<uint32_t>(static_cast<int32_t>(f * 255 + 0.5f)) & 0xFFu; };
  const uint32_t alpha = with_alpha ? byte(c[3]) : 0xFFu;
  return static_cast<int32_t>(byte(c[0]) | byte(c[1]) << 8 | byte(c[2]) << 16 | alpha << 24);
}

std::array<float, 4> unpack_colour(int32_t v, bool with_alpha) {
  const auto u = static_cast<uint32_t>(v);
  return {(u & 0xFF) / 255.0f, ((u >> 8) & 0xFF) / 255.0f, ((u >> 16) & 0xFF) / 255.0f,
          with_alpha ? ((u >> 24) & 0xFF) / 255.0f : 1.0f};
}

HRESULT read_all(IStream* stream, void* data, uint32_t size) {
  uint32_t got = 0;
  const HRESULT hr = stream->Read(data, size, &got);
  if (FAILED(hr)) return hr;
  return got == size ? S_OK : E_FAIL;
}

}  // namespace

Plot3DControl::Plot3DControl() {
  set_label("3-D Plot");
  SetNumInputs(1);
  extent_ = {240, 240};
  const auto show_export = read_plot_setting("ShowExportMenu");
  LoadContextMenu(plot_context_menu(show_export && *show_export != 0));
  if (auto force = read_plot_setting("ForceSoftwareRendering"); force && *force != 0) plot_.hardware_rendering = false;
  if (auto high = read_plot_setting("HighResolutionPrinting")) plot_.high_quality_printing = *high != 0;
  read_text_settings();
  plot_.interrupted = [this] { return check_interrupt(); };
  plot_.use_colormaps(&module_colormaps());
  plot_.message = [this](const char* text) { fire_scene_message(text); };
}

HRESULT Plot3DControl::GetClassID(CLSID* clsid) {
  if (clsid == nullptr) return E_POINTER;
  *clsid = kPlot3DControlClass.clsid;
  return S_OK;
}

void* Plot3DControl::query_more(REFIID riid) {
  if (riid == IID_IDispatch) return static_cast<IDispatch*>(this);
  if (riid == ITsxComponent::iid || riid == ITsxComponent2::iid) return static_cast<ITsxComponent2*>(this);
  if (riid == IPlot3DPropertyPages::iid) return static_cast<IPlot3DPropertyPages*>(this);
  if (riid == IPlot3DWizardPreview::iid) return static_cast<IPlot3DWizardPreview*>(this);
  if (riid == IPlot3DWizardSetUp::iid) return static_cast<IPlot3DWizardSetUp*>(this);
  if (riid == IPlot3DAnnotations::iid) return static_cast<IPlot3DAnnotations*>(this);
  if (riid == IAmbientChange::iid) return static_cast<IAmbientChange*>(this);
  return CLWOleControl::query_more(riid);
}

uint32_t Plot3DControl::exchange_version() const {
  uint32_t generation = 31100;
  if (!QueryVersion(generation) && generation == 0) generation = 31100;
  if (generation < 30900) return 0x80006;
  if (generation < 31005) return 0x90000;
  return 0x90001;
}

// The property set of a plot saved before version 7.12 (loading only): its own names, angles in
// radians up to 7.3 and in degrees after; such a set has no archive part.
void Plot3DControl::exchange_old_properties(CPropExchange& px) {
  const uint32_t version = px.GetVersion();
  PlotView& v = plot_.view;
  if (version < 0x70000) {
    constexpr double kOldDegree = 0.017453291479645996;
    v.tilt = 35 * kOldDegree;
    v.rotation = 10 * kOldDegree;
    v.twist = 0;
    SetModifiedFlag(false);
    return;
  }
  exchange_double(px, "Tilt", v.tilt);
  exchange_double(px, "Rotation", v.rotation);
  exchange_double(px, version < 0x70002 ? "Tilt" : "Twist", v.twist);
  if (version >= 0x70002) exchange_double(px, "ZPosition", v.z_position);
  if (version >= 0x70003) {
    exchange_double(px, "DepthScale", v.depth_scale);
    v.depth_scale = std::clamp(v.depth_scale, 0.0001, 10000.0);
  }
  if (version >= 0x70004) {
    constexpr double kDegree = 0.017453292519943295;
    v.tilt *= kDegree;
    v.rotation *= kDegree;
    v.twist *= kDegree;
  }
  if (version >= 0x70006) {
    px.PX_Bool("ShoeBackplanes", plot_.show_backplanes);
    px.PX_Bool("ShowBorder", plot_.show_border);
    px.PX_String("Title", plot_.graph_title);
    plot_.lighting = false;
    px.PX_Bool("EnableLighting", plot_.lighting);
    plot_.fog = false;
    px.PX_Bool("EnableFog", plot_.fog);
    int32_t fog = -1;
    px.PX_Long("FogColor", fog);
    plot_.fog_colour = unpack_colour(fog, true);
    int32_t ambient = 0;
    px.PX_Long("AmbientLight", ambient);
    plot_.ambient = unpack_colour(ambient, false);
    int32_t position = plot_.title_position;
    if (px.PX_Long("TitlePosition", position) && position >= 0 && position <= 2) plot_.title_position = position;
  }
  if (version >= 0x70005) read_old_models(px);
  if (version >= 0x70008) read_old_box(px);
  if (version >= 0x7000B) px.PX_Bool("Constrained View", v.constrained);
  if (version >= 0x70009) exchange_annotations(px);
  SetModifiedFlag(false);
}

// "NumModels", then each model as "glModel0" ... in its stream form: the model class's id, then
// its settings. Another class, or settings that end early, leave that model as it was.
void Plot3DControl::read_old_models(CPropExchange& px) {
  int32_t count = 0;
  if (!px.PX_Long("NumModels", count) || count <= 0) return;
  count = std::min(count, kMaxOldModels);
  for (int32_t n = 0; n < count; ++n) {
    std::string stored;
    if (!px.PX_String(("glModel" + std::to_string(n)).c_str(), stored) || stored.size() < kClassIdBytes) continue;
    const auto* bytes = reinterpret_cast<const uint8_t*>(stored.data());
    if (ts::guid_from_bytes(bytes) != kModelObjectClass) continue;
    PlotModel read;
    if (!load_model(read, bytes + kClassIdBytes, stored.size() - kClassIdBytes, plot_.colormaps)) continue;
    PlotModel& m = plot_.model(n);
    m.copy_settings(read);
    m.inUse = 1;
    plot_.model_count = std::max(plot_.model_count, n + 1);
  }
}

// The "ModelBox" blob: the axes box in its saved form, kept as the properties that differ from
// a new box's. Data that end early leave the box as it was.
void Plot3DControl::read_old_box(CPropExchange& px) {
  std::string stored;
  if (!px.PX_String("ModelBox", stored) || stored.empty()) return;
  AxesBox fresh, read;
  try {
    ArchiveReader r(reinterpret_cast<const uint8_t*>(stored.data()), stored.size());
    load_axes_box(r, read, true);
  } catch (const ArchiveEnd&) {
    return;
  }
  BoxProperties box;
  store_box_changes(box, fresh, read);
  plot_.box = std::move(box);
}

void Plot3DControl::DoPropExchange(CPropExchange& px) {
  CLWOleControl::DoPropExchange(px);
  if (px.IsLoading() && px.GetVersion() != 0 && px.GetVersion() < 0x7000C) {
    current_format_ = false;
    exchange_old_properties(px);
    return;
  }
  current_format_ = true;
  PlotView& v = plot_.view;
  exchange_double(px, "Tilt", v.tilt);
  exchange_double(px, "Rotation", v.rotation);
  exchange_double(px, "Twist", v.twist);
  exchange_double(px, "ZPosition", v.z_position);
  exchange_double(px, "DepthScale", v.depth_scale);
  v.depth_scale = std::clamp(v.depth_scale, 0.0001, 10000.0);
  px.PX_Bool("ShowBorder", plot_.show_border);
  px.PX_Bool("EnableLighting", plot_.lighting);
  px.PX_Bool("EnableFog", plot_.fog);
  int32_t fog = pack_colour(plot_.fog_colour, true);
  if (px.PX_Long("FogColor", fog) && px.IsLoading()) plot_.fog_colour = unpack_colour(fog, true);
  int32_t ambient = pack_colour(plot_.ambient, false);
  if (px.PX_Long("AmbientLight", ambient) && px.IsLoading()) plot_.ambient = unpack_colour(ambient, false);
  px.PX_Bool("Constrained View", v.constrained);
  px.PX_String("Title", plot_.graph_title);
  int32_t position = plot_.title_position;
  if (px.PX_Long("TitlePosition", position) && px.IsLoading() && position >= 0 && position <= 2)
    plot_.title_position = position;
  px.PX_Bool("Perspective", v.perspective);
  int32_t vertical = v.vertical_scale;
  if (px.PX_Long("VerticalScale", vertical) && px.IsLoading() && vertical > 0 && vertical <= 0x7FFF)
    v.vertical_scale = static_cast<int16_t>(vertical);
  int32_t distance = v.viewing_distance;
  if (px.PX_Long("ViewingDistance", distance) && px.IsLoading() && distance >= -0x8000 && distance <= 0x7FFF)
    v.viewing_distance = static_cast<int16_t>(distance);
  px.PX_Long("BorderColor", plot_.border_colour);
  exchange_annotations(px);
}

void Plot3DControl::exchange_annotations(CPropExchange& px) {
  AnnotationList& list = plot_.annotations;
  auto count = static_cast<int32_t>(list.items().size());
  // Older plots have none: the list stays as it is, as it does for a count of 0.
  if (!px.PX_Long("Num Annotations", count) || count == 0) return;
  if (!px.IsLoading()) {
    const std::vector<uint8_t> bytes = list.save();
    std::string text(bytes.begin(), bytes.end());
    px.PX_String("Annotations", text);
    return;
  }
  std::string text;
  if (!px.PX_String("Annotations", text)) return;
  // Damaged annotations are left out whole; the rest of the plot loads.
  list.load(reinterpret_cast<const uint8_t*>(text.data()), text.size(), count);
}

HRESULT Plot3DControl::DragOver(const AnnotationData* data, uint32_t keys, int32_t* effect) {
  if (data == nullptr || effect == nullptr) return E_POINTER;
  drag_effect_ = *effect = AnnotationList::drag_effect(*data, keys);
  return S_OK;
}

HRESULT Plot3DControl::DragLeave() {
  drag_effect_ = 0;
  return S_OK;
}

HRESULT Plot3DControl::Drop(const AnnotationData* data, int32_t x, int32_t y) {
  if (data == nullptr) return E_POINTER;
  drag_effect_ = 0;
  if (!plot_.annotations.drop(*data, x, y)) return S_FALSE;
  SetModifiedFlag();
  NotifyChanged(LWCHANGE_REDRAW);
  return S_OK;
}

HRESULT Plot3DControl::GetAnnotationCount(int32_t* count) {
  if (count == nullptr) return E_POINTER;
  *count = static_cast<int32_t>(plot_.annotations.items().size());
  return S_OK;
}

HRESULT Plot3DControl::SetExtent(const LWSize* size) {
  const LWSize old = extent_;
  const HRESULT hr = CLWOleControl::SetExtent(size);
  if (SUCCEEDED(hr) && !plot_.annotations.empty()) plot_.annotations.resize(old.cx, old.cy, extent_.cx, extent_.cy);
  return hr;
}

bool Plot3DControl::drag_annotation(uint32_t flags, int32_t x, int32_t y) {
  const int index = plot_.annotations.hit(flags, x, y);
  if (index < 0) return false;
  auto drag = site_interface<IPlot3DAnnotationDrag>();
  if (!drag) return false;
  const AnnotationData data = plot_.annotations.drag_data(index, x, y);
  drag_effect_ = 0;
  int32_t effect = 0;
  if (FAILED(drag->RunDrag(&data, &effect))) effect = 0;
  // Moved out, or dropped back onto this plot (which added a copy at the new place).
  const bool dropped_here = effect == 0 && drag_effect_ != 0;
  if (effect == kDropMove || dropped_here) {
    plot_.annotations.remove(index);
    SetModifiedFlag();
  }
  drag_effect_ = 0;
  NotifyChanged(LWCHANGE_REDRAW);
  return true;
}

HRESULT Plot3DControl::Save(IStream* stream, int32_t clear_dirty) {
  if (stream == nullptr) return E_POINTER;
  if (HRESULT hr = CLWOleControl::Save(stream, 0); FAILED(hr)) return hr;
  const std::vector<uint8_t> bytes = save_plot_archive(plot_, exchange_version());
  const auto size = static_cast<uint32_t>(bytes.size());
  const uint8_t head[4] = {static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8),
                           static_cast<uint8_t>(size >> 16), static_cast<uint8_t>(size >> 24)};
  uint32_t written = 0;
  if (HRESULT hr = stream->Write(head, 4, &written); FAILED(hr) || written != 4) return FAILED(hr) ? hr : STG_E_MEDIUMFULL;
  if (HRESULT hr = stream->Write(bytes.data(), size, &written); FAILED(hr) || written != size)
    return FAILED(hr) ? hr : STG_E_MEDIUMFULL;
  if (clear_dirty) SetModifiedFlag(false);
  return S_OK;
}

HRESULT Plot3DControl::Load(IStream* stream) {
  current_format_ = false;
  if (HRESULT hr = CLWOleControl::Load(stream); FAILED(hr)) return hr;
  if (!current_format_) return S_OK;
  // A damaged archive part is not an error: the plot keeps what it read.
  uint8_t head[4];
  if (FAILED(read_all(stream, head, 4))) return S_OK;
  const uint32_t size = head[0] | head[1] << 8 | head[2] << 16 | static_cast<uint32_t>(head[3]) << 24;
  if (size > kMaxArchiveBytes) return S_OK;
  std::vector<uint8_t> bytes(size);
  if (FAILED(read_all(stream, bytes.data(), size))) return S_OK;
  load_plot_archive(plot_, bytes.data(), bytes.size());
  plot_.classify_view();
  return S_OK;
}

HRESULT Plot3DControl::GetSizeMax(ULARGE_INTEGER* size) {
  if (HRESULT hr = CLWOleControl::GetSizeMax(size); FAILED(hr)) return hr;
  size->QuadPart += 4 + save_plot_archive(plot_, exchange_version()).size();
  return S_OK;
}

void Plot3DControl::model_changed(PlotModel&) { view_changed(); }

bool Plot3DControl::apply_pages(PlotPages& pages, std::string* message) {
  bool changed = false;
  const bool applied = pages.apply(message, &changed);
  if (changed) {
    plot_.classify_view();
    view_changed();
  }
  return applied;
}

HRESULT Plot3DControl::OpenPlotPages(std::vector<pages::PlotPage*>* list, int32_t* first_page) {
  if (list == nullptr) return E_POINTER;
  open_pages_.reset();
  const int remembered = page_memory_.page;
  // Maps put into the colormap folder since the last sheet are offered; the models keep theirs.
  reread_module_colormaps();
  plot_.follow_colormaps();
  open_pages_ = property_pages();
  open_kinds_ = model_view_kinds();
  open_sampling_ = quick_plot_sampling();
  *list = open_pages_->pages();
  if (first_page != nullptr) {
    *first_page = 0;
    for (size_t k = 0; k < list->size(); ++k)
      if (static_cast<int>((*list)[k]->index()) == remembered) *first_page = static_cast<int32_t>(k);
  }
  return S_OK;
}

HRESULT Plot3DControl::ApplyPlotPages(std::string* message) {
  if (!open_pages_) return E_UNEXPECTED;
  if (!open_pages_->apply(message)) return E_FAIL;
  // The sheet applied its pages itself: their settings reach the plot here.
  open_pages_->store_into_plot();
  plot_.classify_view();
  view_changed();
  // A changed plot kind needs the data again, and a quick plot's changed sampling new samples:
  // the worksheet calculates the plot's region.
  const std::vector<int32_t> kinds = model_view_kinds();
  const bool resample = quick_plot_sampling() != open_sampling_;
  if (kinds != open_kinds_ || resample) {
    open_kinds_ = kinds;
    NotifyChanged(LWCHANGE_RECALCULATE);
  }
  return S_OK;
}

std::vector<std::optional<QuickPlotData>> Plot3DControl::quick_plot_sampling() {
  std::vector<std::optional<QuickPlotData>> sampling;
  for (int n = 0; n < plot_.model_count; ++n) {
    const PlotModel* m = plot_.models.find(n);
    if (m == nullptr || !m->IsQuickplot || !m->quickPlot) {
      sampling.emplace_back();
      continue;
    }
    QuickPlotData q = *m->quickPlot;
    q.variables = 0;
    sampling.emplace_back(q);
  }
  return sampling;
}

std::vector<int32_t> Plot3DControl::model_view_kinds() {
  std::vector<int32_t> kinds;
  for (int n = 0; n < plot_.model_count; ++n)
    if (const PlotModel* m = plot_.models.find(n)) kinds.push_back(m->view_kind);
  return kinds;
}

HRESULT Plot3DControl::DrawWizardPreview(const pages::WizardChoices* choices, int32_t size, std::vector<uint8_t>* rgba) {
  if (choices == nullptr || rgba == nullptr) return E_POINTER;
  if (size < 1 || size > kMaxWizardPreviewSize) return E_INVALIDARG;
  const Plot3DWizardPreviewEntry entry = wizard_preview_library_entry();
  return entry != nullptr && entry(choices, size, rgba) ? S_OK : E_FAIL;
}

HRESULT Plot3DControl::ApplyWizardChoices(const pages::WizardChoices* choices) {
  if (choices == nullptr) return E_POINTER;
  PlotView& v = plot_.view;
  // The angles the set-up leaves keep their values.
  const pages::WizardView before{v.rotation / kViewDegree, v.tilt / kViewDegree, v.twist / kViewDegree, plot_.lighting};
  pages::WizardView after = before;
  pages::apply_wizard_settings(*choices, after, plot_.models.find(0));
  auto set_angle = [](double& radians, double was, double now) {
    if (now != was) radians = now * kViewDegree;
  };
  set_angle(v.rotation, before.rotation, after.rotation);
  set_angle(v.tilt, before.tilt, after.tilt);
  set_angle(v.twist, before.twist, after.twist);
  plot_.lighting = after.lighting;
  plot_.classify_view();
  view_changed();
  return S_OK;
}

HRESULT Plot3DControl::ClosePlotPages() {
  open_pages_.reset();
  if (rebuild_after_pages_) {
    rebuild_after_pages_ = false;
    NotifyChanged(LWCHANGE_RECALCULATE);
  }
  return S_OK;
}

void Plot3DControl::view_changed() {
  SetModifiedFlag();
  NotifyChanged(LWCHANGE_REDRAW);
}

namespace {

// A value's locked real (or imaginary) plane, unlocked when it goes.
class LockedPlane {
 public:
  LockedPlane(CLWDataValue& v, bool imaginary) : v_(v), imaginary_(imaginary) {
    data_ = imaginary ? v.LockImaginary() : v.Lock();
  }
  ~LockedPlane() {
    if (data_) imaginary_ ? v_.UnlockImaginary() : v_.Unlock();
  }
  LockedPlane(const LockedPlane&) = delete;
  LockedPlane& operator=(const LockedPlane&) = delete;
  const double* data() const { return data_; }

 private:
  CLWDataValue& v_;
  bool imaginary_;
  const double* data_ = nullptr;
};

}  // namespace

bool Plot3DControl::step_one_input(CLWDataValue& value) {
  int counter = 0;
  if (value.IsComplex()) {
    LockedPlane re(value, false), im(value, true);
    if (!re.data() || !im.data()) return false;
    return plot_.models.build_vector_field(Plane{re.data(), 0}, Plane{im.data(), 0}, value.Rows(), value.Columns(),
                                           &counter, plot_.interrupted);
  }
  LockedPlane z(value, false);
  return z.data() && plot_.models.build_height_grid(Plane{z.data(), 0}, value.Rows(), value.Columns(), &counter,
                                                      plot_.interrupted);
}

bool Plot3DControl::step_two_inputs(CLWDataValue& re, CLWDataValue& im) {
  if (re.Rows() != im.Rows() || re.Columns() != im.Columns()) return false;
  LockedPlane a(re, false), b(im, false);
  int counter = 0;
  return a.data() && b.data() &&
         plot_.models.build_vector_field(Plane{a.data(), 0}, Plane{b.data(), 0}, re.Rows(), re.Columns(), &counter,
                                         plot_.interrupted);
}

bool Plot3DControl::step_three_inputs(CLWDataValue& x, CLWDataValue& y, CLWDataValue& z) {
  const int rows = x.Rows(), columns = x.Columns();
  if (y.Rows() != rows || z.Rows() != rows || y.Columns() != columns || z.Columns() != columns) return false;
  LockedPlane px(x, false), py(y, false), pz(z, false);
  if (!px.data() || !py.data() || !pz.data()) return false;
  XyzMatrices xyz;
  xyz.x = {true, rows, columns, Plane{px.data(), 0}, Plane{}};
  xyz.y = {true, rows, columns, Plane{py.data(), 0}, Plane{}};
  xyz.z = {true, rows, columns, Plane{pz.data(), 0}, Plane{}};
  int counter = 0;
  return plot_.models.build_xyz_mesh(xyz, &counter, plot_.interrupted);
}

void Plot3DControl::pass_on(CLWDataValue& value, int32_t preferred) {
  if (preferred >= 0 && out_ports_.IsConnected(preferred)) {
    out_ports_.Send(preferred, value);
    return;
  }
  for (int32_t n = 0; n < out_ports_.GetSize() && n < 3; ++n)
    if (out_ports_.IsConnected(n)) {
      out_ports_.Send(n, value);
      return;
    }
  value.Destroy();
}

bool Plot3DControl::OnExecStep() {
  std::vector<int32_t> connected;
  for (int32_t n = 0; n < in_ports_.GetSize() && connected.size() < 3; ++n)
    if (in_ports_.IsConnected(n)) connected.push_back(n);
  CLWDataValue values[3];
  bool received = !connected.empty();
  for (size_t k = 0; k < connected.size(); ++k) received = in_ports_.Recv(connected[k], values[k]) && received;
  if (received && open_pages_) {
    // The open pages hold the models: they stay, and the region is calculated again once the
    // pages close.
    rebuild_after_pages_ = true;
  } else if (received) {
    bool built = false, interrupted = false;
    plot_.reset_models_for_evaluation();
    last_scene_message_.clear();
    stop_requested_ = false;
    try {
      if (connected.size() == 1) built = step_one_input(values[0]);
      else if (connected.size() == 2) built = step_two_inputs(values[0], values[1]);
      else built = step_three_inputs(values[0], values[1], values[2]);
    } catch (const PlotInterrupted&) {
      // The prompt put its message on the region already.
      interrupted = true;
    }
    stop_requested_ = false;
    if (!built && !interrupted && plot_.models.errors().empty()) ShowMessage(kMustBeArray);
    plot_.classify_view();
    if (!plot_.models.errors().empty()) {
      ShowMessage(plot_.models.errors().front().message);
      plot_.models.clear_errors();
    }
  }
  if (received)
    for (size_t k = 0; k < connected.size(); ++k)
      if (values[k].IsValid()) pass_on(values[k], connected.size() == 2 && out_ports_.GetSize() == 2 ? static_cast<int32_t>(k) : -1);
  StepComplete();
  NotifyChanged(LWCHANGE_REDRAW);
  // The step ran (and is complete) whether or not its inputs made a plot.
  return true;
}

HRESULT Plot3DControl::Eval(XfnCallContext* ctx, int32_t n, sAnyval** inputs, sAnyval** result) {
  if (result == nullptr) return E_POINTER;
  *result = nullptr;
  ItsAllocator* gc = ctx != nullptr ? ctx->gc : nullptr;
  auto add_error = [&](const char* message, int location, int argument) {
    if (gc == nullptr) return;
    if (aError* e = aError::mk(gc, message, location, argument, reinterpret_cast<Anyval*>(*result), nullptr))
      *result = reinterpret_cast<sAnyval*>(e);
  };
  plot_.reset_models_for_evaluation();
  last_scene_message_.clear();
  stop_requested_ = false;
  const sAnyval* value = n == 1 && in_ports_.GetSize() == 1 && inputs != nullptr ? inputs[0] : nullptr;
  if (value == nullptr) {
    add_error(kPlot3DOneArgument, ErrorNode(2, 2, 2), 0);
  } else if (value->type == Err) {
    const auto* error = reinterpret_cast<const sError*>(value);
    if (gc != nullptr && error->description != nullptr)
      *result = reinterpret_cast<sAnyval*>(
          aError::mk(gc, reinterpret_cast<const aString*>(error->description), ErrorNode(2, 2, 2), 0, nullptr));
  } else {
    try {
      PackSampler sampler(ctx, graphics_pack());
      const EngineBuild built = build_models_from_engine_value(plot_.models, value, plot_.interrupted, &sampler);
      plot_.model_count = std::max(plot_.model_count, built.models);
      *result = plot_error_chain(ctx, built.errors, graphics_pack());
    } catch (const PlotInterrupted&) {
      // The prompt put its message on the region; the models built so far stay.
      add_error(kInterrupted, 0, 0);
    }
  }
  stop_requested_ = false;
  error_pending_ = *result != nullptr;
  plot_.classify_view();
  NotifyChanged(LWCHANGE_REDRAW);
  return S_OK;
}

HRESULT Plot3DControl::EvalUnwrapped(XfnCallContext* ctx, int32_t n, sAnyval** pairs, sAnyval** result) {
  ts::gc_vector<sAnyval*> values;
  for (int32_t k = 0; k < n && pairs != nullptr; ++k) {
    sAnyval* v = pairs[k];
    values.push_back(v != nullptr && v->type == APair ? reinterpret_cast<sPair*>(v)->_first : v);
  }
  return Eval(ctx, n, pairs != nullptr ? values.data() : nullptr, result);
}

HRESULT Plot3DControl::Activate(int32_t active) {
  if ((active & 0xFF) == 0) return S_OK;
  if (error_pending_) {
    error_pending_ = false;
    return S_OK;
  }
  plot_.reset_models_for_evaluation();
  last_scene_message_.clear();
  plot_.classify_view();
  NotifyChanged(LWCHANGE_REDRAW);
  return S_OK;
}

void Plot3DControl::set_ports(int32_t inputs, bool outputs) {
  SetNumInputs(inputs);
  SetNumOutputs(outputs ? inputs : 0);
  SetModifiedFlag();
}

void Plot3DControl::OnDraw(ILWCanvas& canvas, const LWRect& bounds) {
  const int width = bounds.width(), height = bounds.height();
  if (width <= 0 || height <= 0) return;
  canvas.FillRect(bounds, plot_.background);
  // Paints that arrive while the prompt is up (or while a drawing waits on the window) draw
  // the background and border only: the drawing in progress holds the off-screen context.
  if (prompt_showing_ || in_drawing_) {
    draw_border(canvas, bounds);
    return;
  }
  in_drawing_ = true;
  stop_requested_ = false;
  // The worksheet announces new math styles but not every colour change: the ambients and the
  // user's text settings are asked for at every drawing.
  follow_ambients();
  read_text_settings();
  RgbaImage image;
  // A zoomed screen gets the picture at its own pixels, so lines and numbers stay one pixel
  // sharp; a printer or picture target at a high resolution gets a smaller picture, scaled up.
  const PictureSize size =
      face_picture_size(width, height, canvas.Zoom(), extent_.cx, extent_.cy, plot_.high_quality_printing);
  plot_.text_scale = extent_.cx > 0 ? static_cast<double>(size.width) / extent_.cx : 1.0;
  const Plot3DSceneEntry entry = scene_library_entry();
  SceneSettings settings = plot_.scene_settings();
  const bool drawn = entry ? entry(&plot_, size.width, size.height, &image)
                           : render_scene(plot_.models, plot_.model_count, plot_.view, settings, size.width,
                                          size.height, image);
  if (drawn) {
    auto sx = [&](int x) { return bounds.left + static_cast<int32_t>(int64_t{x} * width / size.width); };
    auto sy = [&](int y) { return bounds.top + static_cast<int32_t>(int64_t{y} * height / size.height); };
    plot_.annotations.draw(image, extent_.cx > 0 ? extent_.cx : width, extent_.cy > 0 ? extent_.cy : height);
    if (!canvas.Picture(bounds, image.pixels.data(), image.width, image.height))
      for (const ColourRun& run : colour_runs(image, plot_.background))
        canvas.FillRect({sx(run.x0), sy(run.y), sx(run.x1), sy(run.y + 1)}, run.colour);
  }
  draw_border(canvas, bounds);
  draw_graph_title(canvas, bounds);
  plot_.view.end_frame();
  in_drawing_ = false;
}

void Plot3DControl::OnCommand(uint32_t id) {
  const bool outputs = out_ports_.GetSize() > 0;
  switch (id) {
    case kCommandOneInput: set_ports(1, outputs); return;
    case kCommandTwoInputs: set_ports(2, outputs); return;
    case kCommandThreeInputs: set_ports(3, outputs); return;
    case kCommandOutputs: set_ports(in_ports_.GetSize(), !outputs); return;
    case kCommandExport: run_export_command(); return;
    case kCommandPaste: paste_clipboard(); return;
    case kCommandPasteSpecial: paste_special(); return;
    case kCommandProperties: show_property_sheet(); return;
    default:
      if (run_plot_command(plot_, id)) view_changed();
  }
}

void Plot3DControl::OnUpdateCommand(LWMenuItem& item) {
  if (item.id == kCommandOutputs) item.checked = out_ports_.GetSize() > 0;
  if (item.id == kCommandPaste || item.id == kCommandPasteSpecial) {
    item.enabled = paste_allowed();
    return;
  }
  update_plot_command(plot_, item);
}

bool Plot3DControl::export_scene() {
  if (export_path_.empty()) return false;
  stop_requested_ = false;
  const std::string path = export_path_for(export_path_, export_format_);
  // EPS and bitmaps draw through the separately loaded library's Mesa.
  if (const Plot3DExportEntry entry = export_library_entry())
    return entry(&plot_, export_format_, path.c_str(), extent_.cx, extent_.cy, export_bitmap_.dotsPerInch,
                 export_bitmap_.bitsPerPixel);
  return export_plot(plot_, export_format_, path, extent_.cx, extent_.cy, export_bitmap_);
}

bool Plot3DControl::check_interrupt() {
  if (stop_requested_) return true;
  auto prompt = site_interface<IPlot3DInterruptPrompt>();
  if (!prompt || prompt->EscapePressed() != S_OK) return false;
  prompt_showing_ = true;
  const bool stop = prompt->AskInterrupt(identity()) == S_OK;
  prompt_showing_ = false;
  if (stop) {
    stop_requested_ = true;
    fire_message(kPlot3DRenderingInterrupted);
  }
  return stop;
}

void Plot3DControl::fire_message(const std::string& text) {
  if (auto region = site_interface<IPlot3DRegionMessage>(); region && region->ShowRegionMessage(text.c_str()) == S_OK)
    return;
  ShowMessage(text);
}

void Plot3DControl::fire_scene_message(const char* text) {
  // Every frame draws the same models again: a message is told once until it changes.
  if (text == nullptr || last_scene_message_ == text) return;
  last_scene_message_ = text;
  fire_message(text);
}

void Plot3DControl::run_export_command() {
  if (auto services = window_services()) {
    ExportFileChoice choice;
    choice.path = export_path_;
    choice.format = export_format_;
    choice.dots_per_inch = export_bitmap_.dotsPerInch;
    choice.bits_per_pixel = export_bitmap_.bitsPerPixel;
    if (services->ChooseExportFile(&choice) != S_OK || choice.path.empty()) return;
    if (choice.format < 1 || choice.format > 4) return;
    export_path_ = choice.path;
    export_format_ = choice.format;
    export_bitmap_.dotsPerInch = std::clamp(choice.dots_per_inch, 1, 2400);
    const int bits = choice.bits_per_pixel;
    export_bitmap_.bitsPerPixel = bits == 8 || bits == 16 ? bits : 24;
  }
  export_scene();
}

void Plot3DControl::show_property_sheet() {
  if (auto services = window_services()) services->ShowPropertySheet(identity());
  ClosePlotPages();
}

bool Plot3DControl::get_property(const std::string& name, std::string& value) {
  if (name == "ExportPath") {
    value = export_path_;
    return true;
  }
  if (name != "Spinning") return false;
  value = plot_.view.spinning ? "1" : "0";
  return true;
}

HRESULT Plot3DControl::OnWindowMessage(uint32_t message, uintptr_t wparam, int32_t x, int32_t y) {
  if (IsActive() != S_OK || !enabled_) return S_FALSE;
  PlotView& v = plot_.view;
  const auto flags = static_cast<uint32_t>(wparam);
  switch (message) {
    case LWM_LBUTTONDOWN:
      // A press has the left button down, whether or not the container says so.
      if (drag_annotation(flags | kFlagLeftButton, x, y)) return S_OK;
      if (!v.press({x, y}, flags & kFlagControl)) return S_FALSE;
      break;
    case LWM_LBUTTONDBLCLK:
      show_property_sheet();
      return S_OK;
    case LWM_MOUSEMOVE:
      if (!v.dragging) return S_FALSE;
      v.move({x, y}, flags & kFlagLeftButton);
      break;
    case LWM_LBUTTONUP:
      drag_effect_ = 0;
      if (!v.dragging) return S_FALSE;
      v.release({x, y}, flags & kFlagShift);
      break;
    case kMouseWheel:
      v.wheel(static_cast<int16_t>(static_cast<uint16_t>(wparam >> 16)));
      break;
    case LWM_RBUTTONDOWN:
    case LWM_CONTEXTMENU:
      // Pastes land where the menu was asked for (not from the keyboard).
      if (message == LWM_RBUTTONDOWN || x != -1 || y != -1) paste_x_ = x, paste_y_ = y;
      return CLWOleControl::OnWindowMessage(message, wparam, x, y);
    default:
      return CLWOleControl::OnWindowMessage(message, wparam, x, y);
  }
  if (v.modified) {
    v.modified = false;
    SetModifiedFlag();
  }
  NotifyChanged(LWCHANGE_REDRAW);
  return S_OK;
}

}  // namespace plot3d
