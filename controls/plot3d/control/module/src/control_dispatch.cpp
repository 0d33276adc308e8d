// The plot's dispatch interface: members by DISPID (their position in the interface, from 1).
#include <charconv>
#include <cmath>
#include <optional>
#include <cstring>

#include "dispatch_values.h"
#include "plot3d_control.h"
#include "platform/utf.h"
#include "plot_objects.h"
#include "plot_settings.h"
#include "variant_doubles.h"

namespace plot3d {
namespace {

using Kind = PlotPartObject::Kind;

// The framework's error for setting a read-only property.
constexpr HRESULT kSetNotSupported = static_cast<HRESULT>(0x800A017Fu);

struct ConstantMember {
  const char* name;
  DISPID id;
  int16_t value;
};
constexpr ConstantMember kConstants[] = {
    {"RenderFilled", 6, 1},         {"RenderHiddenLine", 7, 128},   {"RenderAlternate", 8, 2},
    {"RenderLines", 9, 4},          {"RenderPoints", 10, 8},        {"RenderWireFrame", 11, 4},
    {"RenderContour", 12, 64},      {"PerimeterAxes", 27, 0},       {"CornerAxes", 28, 1},
    {"NoAxes", 29, 2},              {"ViewAsContourPlot", 34, 1},   {"ViewAsDataPoints", 35, 2},
    {"ViewAsBarPlot", 36, 4},       {"ViewAsPatchPlot", 37, 5},     {"ViewAsSurfacePlot", 38, 0},
    {"ViewAsVectorFieldPlot", 39, 3}, {"LayoutMatrix", 40, 0},      {"LayoutStacked", 41, 1},
    {"LayoutSideBySide", 42, 2},    {"TitlePosAbove", 46, 0},       {"TitlePosBelow", 47, 1},
    {"TitlePosHidden", 48, 2},      {"ConnectByRow", 49, 0},        {"ConnectByX", 50, 1},
    {"ConnectByY", 51, 2},          {"ConnectByZ", 52, 3},          {"SolidLine", 53, 0},
    {"DashedLine", 54, 1},          {"DottedLine", 55, 2},          {"DaDotLine", 56, 3},
    {"DotSymbol", 57, 0},           {"XSymbol", 58, 1},             {"PlusSymbol", 59, 2},
    {"BoxSymbol", 60, 3},           {"DiamondSymbol", 61, 4},
};

enum Member : DISPID {
  ShowBackplanes = 1, Title, Tilt, Twist, Rotation, TitlePosition = 13, NumberOfModels, Lighting, Fog,
  FogMode, FogColor, FogDensity, FogStart, FogEnd, AmbientLight, Radius, PerspectiveView, ViewingDistance,
  ConstrainedView, HardwareRendering = 30, ModelBox, BorderColor, ShowBorder, VerticalScale = 43, GraphTitle,
  GraphTitlePosition, HighQualityPrinting = 62, Moveable, CreateLight, RemoveSurfaces = 66, Render,
  MakeCurrent = 69, MakeNotCurrent, Aspect, AddSurface = 73, LightMember = 75, DestroyLight, ModelMember, CreateModel, SetDefaultHighQualityPrinting = 80,
  PolygonOffset = 72, AddParametricSurface = 74, AddVectorFieldPlot = 79, AddScatterPlot = 81, Origin = 82,
  AboutBox = -552,  // the stock number of an About box
};

struct NamedMember {
  const char* name;
  DISPID id;
};
constexpr NamedMember kMembers[] = {
    {"ShowBackplanes", ShowBackplanes}, {"Title", Title}, {"Tilt", Tilt}, {"Twist", Twist},
    {"Rotation", Rotation}, {"TitlePosition", TitlePosition}, {"NumberOfModels", NumberOfModels},
    {"Lighting", Lighting}, {"Fog", Fog}, {"FogMode", FogMode}, {"FogColor", FogColor},
    {"FogDensity", FogDensity}, {"FogStart", FogStart}, {"FogEnd", FogEnd}, {"AmbientLight", AmbientLight},
    {"Radius", Radius}, {"PerspectiveView", PerspectiveView}, {"ViewingDistance", ViewingDistance},
    {"ConstrainedView", ConstrainedView}, {"HardwareRendering", HardwareRendering}, {"ModelBox", ModelBox},
    {"BorderColor", BorderColor}, {"ShowBorder", ShowBorder}, {"VerticalScale", VerticalScale},
    {"GraphTitle", GraphTitle}, {"GraphTitlePosition", GraphTitlePosition},
    {"HighQualityPrinting", HighQualityPrinting}, {"Moveable", Moveable}, {"CreateLight", CreateLight},
    {"RemoveSurfaces", RemoveSurfaces}, {"Render", Render}, {"MakeCurrent", MakeCurrent},
    {"MakeNotCurrent", MakeNotCurrent}, {"Aspect", Aspect}, {"AddSurface", AddSurface}, {"Light", LightMember},
    {"DestroyLight", DestroyLight}, {"Model", ModelMember}, {"CreateModel", CreateModel},
    {"SetDefaultHighQualityPrinting", SetDefaultHighQualityPrinting}, {"PolygonOffset", PolygonOffset},
    {"AddParametricSurface", AddParametricSurface}, {"AddVectorFieldPlot", AddVectorFieldPlot},
    {"AddScatterPlot", AddScatterPlot}, {"Origin", Origin}, {"AboutBox", AboutBox},
};

// Fog and ambient colours travel packed as red | green << 8 | blue << 16 (| alpha << 24).
int32_t packed_rgba(const std::array<float, 4>& c) {
  auto byte = [](float f) { return static_cast<uint32_t>(static_cast<int32_t>(f * 255 + 0.5f)) & 0xFFu; };
  return static_cast<int32_t>(byte(c[0]) | byte(c[1]) << 8 | byte(c[2]) << 16 | byte(c[3]) << 24);
}
std::array<float, 4> unpacked_rgba(int32_t v, bool alpha) {
  const auto u = static_cast<uint32_t>(v);
  return {(u & 0xFF) / 255.0f, ((u >> 8) & 0xFF) / 255.0f, ((u >> 16) & 0xFF) / 255.0f,
          alpha ? ((u >> 24) & 0xFF) / 255.0f : 1.0f};
}

// The fog's modes (OpenGL's) and what a refused fog setting says.
constexpr int16_t kFogExp = 2048, kFogExp2 = 2049, kFogLinear = 9729;
constexpr const char* kFogModeRefused = "FogMode must be 2048 (exponential), 2049 (squared exponential) or 9729 (linear).";
constexpr const char* kFogDensityRefused = "FogDensity must lie between 0 and 1.";
constexpr const char* kFogStartRefused = "FogStart must not be negative.";
constexpr const char* kFogEndRefused = "FogEnd must not be negative.";

bool same_name(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// Property access for one member: a get answers the value, a put stores the converted value.
class PropertyAccess {
 public:
  PropertyAccess(Plot3DControl& control, ts::DispatchCall& call) : control_(control), call_(call) {}

  template <class T, class Get, class Set>
  HRESULT run(VARTYPE vt, Get get, Set set) {
    if (dispatch::is_get(call_)) {
      call_.set_result(get());
      return S_OK;
    }
    ts::Variant v;
    if (HRESULT hr = dispatch::put_value(call_, vt, v); FAILED(hr)) return hr;
    if (HRESULT hr = set(v); FAILED(hr)) return hr;
    control_.view_changed();
    return S_OK;
  }
  HRESULT flag(bool& field) {
    return run<bool>(VT_BOOL, [&] { return dispatch::bool_value(field); }, [&](const ts::Variant& v) {
      field = v.boolVal != 0;
      return S_OK;
    });
  }
  // Setting the value it has changes nothing (and does not mark the plot modified).
  HRESULT changed_flag(bool& field) {
    if (!dispatch::is_get(call_)) {
      ts::Variant v;
      if (HRESULT hr = dispatch::put_value(call_, VT_BOOL, v); FAILED(hr)) return hr;
      if ((v.boolVal != 0) == field) return S_OK;
    }
    return flag(field);
  }
  // A float admitted when `admits` holds (a NaN never does); else the call fails with `refused`.
  template <class Admits>
  HRESULT bounded(float& field, Admits admits, const char* refused) {
    return run<float>(VT_R4, [&] { return dispatch::float_value(field); }, [&](const ts::Variant& v) {
      if (!admits(v.fltVal)) return call_.fail(refused);
      field = v.fltVal;
      return S_OK;
    });
  }
  HRESULT angle(double& radians) {
    return run<float>(VT_R4, [&] { return dispatch::float_value(radians * kDegreesPerRadian); },
                      [&](const ts::Variant& v) {
                        if (!std::isfinite(v.fltVal)) return E_INVALIDARG;
                        radians = v.fltVal * kViewDegree;
                        return S_OK;
                      });
  }
  HRESULT text(std::string& field) {
    return run<std::string>(VT_BSTR, [&] { return dispatch::text_value(field); }, [&](const ts::Variant& v) {
      field = v.to_utf8();
      return S_OK;
    });
  }

 private:
  Plot3DControl& control_;
  ts::DispatchCall& call_;
};

HRESULT part_result(ts::DispatchCall& call, Plot3DControl& control, Kind kind, int index) {
  ts::Variant r;
  r.vt = VT_DISPATCH;
  r.pdispVal = make_plot_part(control, kind, index);
  if (!r.pdispVal) return E_OUTOFMEMORY;
  call.set_result(std::move(r));
  return S_OK;
}

HRESULT short_argument(ts::DispatchCall& call, int16_t& out) {
  ts::Variant v;
  if (HRESULT hr = dispatch::argument(call, 0, VT_I2, v); FAILED(hr)) return hr;
  out = v.iVal;
  return S_OK;
}

constexpr const char* kNoSurfaceFromArrays = "Failed to create surface from data.";
constexpr const char* kCannotCreateSurface = "Can't create surface.";

// The method's arrays of numbers, all of one size, become the next model, viewed as `kind`:
// three make a mesh of their x, y and z; two a vector field of their parts.
HRESULT add_model_from_arrays(Plot3DControl& control, PlotState& plot, ts::DispatchCall& call, ViewAs kind,
                              uint32_t arrays) {
  if (call.count() != arrays) return DISP_E_BADPARAMCOUNT;
  std::vector<double> numbers[3];
  int32_t rows[3] = {}, columns[3] = {};
  for (uint32_t k = 0; k < arrays; ++k) {
    try {
      numbers[k] = variant_to_doubles(call.arg(k), rows[k], columns[k]);
    } catch (const VariantArrayError&) {
      return call.fail(kNoSurfaceFromArrays);
    }
    if (rows[k] != rows[0] || columns[k] != columns[0]) return call.fail(kArraySizeMismatch);
  }
  int counter = static_cast<int>(drawable_models(plot.models, plot.model_count).size());
  plot.model(counter).view_kind = static_cast<int32_t>(kind);
  const size_t failures = plot.models.errors().size();
  bool built = false;
  try {
    if (arrays == 2) {
      built = plot.models.build_vector_field(Plane{numbers[0].data(), 0}, Plane{numbers[1].data(), 0}, rows[0],
                                             columns[0], &counter, plot.interrupted);
    } else {
      XyzMatrices xyz;
      XyzMatrix* out[3] = {&xyz.x, &xyz.y, &xyz.z};
      for (int k = 0; k < 3; ++k) *out[k] = {true, rows[0], columns[0], Plane{numbers[k].data(), 0}, Plane{}};
      built = plot.models.build_xyz_mesh(xyz, &counter, plot.interrupted);
    }
  } catch (const PlotInterrupted&) {
    plot.models.clear_errors();
    return call.fail(kInterrupted);
  }
  if (!built || plot.models.errors().size() != failures) {
    plot.models.clear_errors();
    return call.fail(kCannotCreateSurface);
  }
  if (counter > plot.model_count) plot.model_count = counter;
  plot.classify_view();
  control.view_changed();
  call.set_result(dispatch::bool_value(true));
  return S_OK;
}

// The constant a property text names, or the text itself.
ts::Variant named_value(const std::string& text) {
  for (const ConstantMember& c : kConstants)
    if (same_name(text, c.name)) return dispatch::short_value(c.value);
  if (same_name(text, "true")) return dispatch::bool_value(true);
  if (same_name(text, "false")) return dispatch::bool_value(false);
  double number = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return dispatch::double_value(number);
  return dispatch::text_value(text);
}

HRESULT put_by_id(IDispatch* target, DISPID id, ts::Variant value) {
  DISPID named = -3;  // the put's value
  DISPPARAMS params{&value, &named, 1, 1};
  EXCEPINFO excep{};
  uint32_t arg_err = 0;
  const HRESULT hr = target->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, &excep, &arg_err);
  if (excep.bstrDescription) SysFreeString(excep.bstrDescription);
  if (excep.bstrSource) SysFreeString(excep.bstrSource);
  return hr;
}

}  // namespace

bool Plot3DControl::put_property(const std::string& name, const std::string& value, bool& refused) {
  if (name == "ExportPath") {
    export_path_ = value;
    return true;
  }
  struct ExportNumber {
    const char* name;
    int* field;
    int low, high;
  };
  const ExportNumber export_numbers[] = {
      {"ExportFormat", &export_format_, 1, 4},
      {"ExportResolution", &export_bitmap_.dotsPerInch, 1, 2400},
      {"ExportDepth", &export_bitmap_.bitsPerPixel, 8, 24},
  };
  for (const ExportNumber& e : export_numbers) {
    if (name != e.name) continue;
    int n = 0;
    auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    refused = ec != std::errc() || p != value.data() + value.size() || n < e.low || n > e.high;
    if (!refused) *e.field = n;
    return true;
  }
  ts::Variant v = named_value(value);
  constexpr const char kModelPrefix[] = "Model(";
  if (name.rfind(kModelPrefix, 0) == 0) {
    const size_t close = name.find(").", sizeof kModelPrefix - 1);
    if (close == std::string::npos) return false;
    int n = -1;
    const std::string number = name.substr(sizeof kModelPrefix - 1, close - (sizeof kModelPrefix - 1));
    if (number.empty() || number.size() > 5 || number.find_first_not_of("0123456789") != std::string::npos) return false;
    n = std::stoi(number);
    const std::optional<int> id = ModelProperties::id_of(name.substr(close + 2));
    if (!id) return false;
    plot_.model(n);
    IDispatch* model = make_plot_part(*this, Kind::model, n);
    if (!model) return false;
    refused = FAILED(put_by_id(model, *id, std::move(v)));
    model->Release();
    return true;
  }
  for (const NamedMember& m : kMembers) {
    if (!same_name(name, m.name)) continue;
    refused = FAILED(put_by_id(this, m.id, std::move(v)));
    return true;
  }
  return false;
}

HRESULT Plot3DControl::GetIDsOfNames(REFIID, OLECHAR** names, uint32_t count, LCID, DISPID* ids) {
  if (!names || !ids || count == 0) return E_INVALIDARG;
  const std::string name = dispatch::member_name(names[0]);
  for (const NamedMember& m : kMembers)
    if (same_name(name, m.name)) ids[0] = m.id;
  for (const ConstantMember& c : kConstants)
    if (same_name(name, c.name)) ids[0] = c.id;
  for (const NamedMember& m : kMembers)
    if (same_name(name, m.name) && count == 1) return S_OK;
  for (const ConstantMember& c : kConstants)
    if (same_name(name, c.name) && count == 1) return S_OK;
  return DISP_E_UNKNOWNNAME;
}

HRESULT Plot3DControl::Invoke(DISPID id, REFIID, LCID, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                              EXCEPINFO* excep, uint32_t* arg_err) {
  ts::DispatchCall call(flags, params, result, excep, arg_err);
  if (const HRESULT hr = dispatch::begin_call(call); FAILED(hr)) return hr;
  const bool put = dispatch::is_put(call);
  for (const ConstantMember& c : kConstants) {
    if (c.id != id) continue;
    if (put) return kSetNotSupported;
    call.set_result(dispatch::short_value(c.value));
    return S_OK;
  }
  PlotView& v = plot_.view;
  PropertyAccess access(*this, call);
  switch (id) {
    case ShowBackplanes: return access.flag(plot_.show_backplanes);
    case Title: return access.text(plot_.title);
    case Tilt: return access.angle(v.tilt);
    case Twist: return access.angle(v.twist);
    case Rotation: return access.angle(v.rotation);
    case TitlePosition:
      // Reads 0; a write is not kept.
      return access.run<int16_t>(VT_I2, [] { return dispatch::short_value(0); },
                                 [](const ts::Variant&) { return S_OK; });
    case NumberOfModels:
      if (put) return kSetNotSupported;
      call.set_result(dispatch::short_value(static_cast<int32_t>(drawable_models(plot_.models, plot_.model_count).size())));
      return S_OK;
    case Lighting: return access.changed_flag(plot_.lighting);
    case Fog: return access.flag(plot_.fog);
    case FogMode:
      return access.run<int16_t>(VT_I2, [&] { return dispatch::short_value(plot_.fog_mode); },
                                 [&](const ts::Variant& a) {
                                   if (a.iVal != kFogExp && a.iVal != kFogExp2 && a.iVal != kFogLinear)
                                     return call.fail(kFogModeRefused);
                                   plot_.fog_mode = a.iVal;
                                   return S_OK;
                                 });
    case FogDensity:
      return access.bounded(plot_.fog_density, [](float d) { return d >= 0 && d <= 1; }, kFogDensityRefused);
    case FogStart: return access.bounded(plot_.fog_start, [](float d) { return d >= 0; }, kFogStartRefused);
    case FogEnd: return access.bounded(plot_.fog_end, [](float d) { return d >= 0; }, kFogEndRefused);
    case FogColor:
      return access.run<int32_t>(VT_I4, [&] { return dispatch::long_value(packed_rgba(plot_.fog_colour)); },
                                 [&](const ts::Variant& a) {
                                   plot_.fog_colour = unpacked_rgba(a.lVal, true);
                                   return S_OK;
                                 });
    case AmbientLight:
      return access.run<int32_t>(VT_I4, [&] { return dispatch::long_value(static_cast<int32_t>(static_cast<uint32_t>(packed_rgba(plot_.ambient)) | 0xFF000000u)); },
                                 [&](const ts::Variant& a) {
                                   plot_.ambient = unpacked_rgba(a.lVal, false);
                                   return S_OK;
                                 });
    case Radius:
      if (!dispatch::is_get(call)) {
        // The radius it has, or a NaN, changes nothing.
        ts::Variant a;
        if (HRESULT hr = dispatch::put_value(call, VT_R8, a); FAILED(hr)) return hr;
        if (!(a.dblVal < 1 / v.depth_scale || a.dblVal > 1 / v.depth_scale)) return S_OK;
      }
      return access.run<double>(VT_R8, [&] { return dispatch::double_value(1 / v.depth_scale); },
                                [&](const ts::Variant& a) {
                                  if (!(a.dblVal > 0) || !std::isfinite(a.dblVal)) return E_INVALIDARG;
                                  v.depth_scale = std::clamp(1 / a.dblVal, 0.0001, 10000.0);
                                  return S_OK;
                                });
    case PerspectiveView: return access.flag(v.perspective);
    case ViewingDistance:
      return access.run<int16_t>(VT_I2, [&] { return dispatch::short_value(v.viewing_distance); },
                                 [&](const ts::Variant& a) {
                                   v.viewing_distance = a.iVal;
                                   return S_OK;
                                 });
    case ConstrainedView: return access.flag(v.constrained);
    case HardwareRendering: return access.flag(plot_.hardware_rendering);
    case ModelBox:
      if (put) return kSetNotSupported;
      return part_result(call, *this, Kind::box, 0);
    case BorderColor:
      return access.run<int32_t>(VT_I4, [&] { return dispatch::long_value(plot_.border_colour); },
                                 [&](const ts::Variant& a) {
                                   plot_.border_colour = a.lVal;
                                   return S_OK;
                                 });
    case ShowBorder: return access.flag(plot_.show_border);
    case VerticalScale:
      return access.run<int16_t>(VT_I2, [&] { return dispatch::short_value(v.vertical_scale); },
                                 [&](const ts::Variant& a) {
                                   if (a.iVal <= 0) return E_INVALIDARG;
                                   v.vertical_scale = a.iVal;
                                   return S_OK;
                                 });
    case GraphTitle: return access.text(plot_.graph_title);
    case GraphTitlePosition:
      return access.run<int16_t>(VT_I2, [&] { return dispatch::short_value(plot_.title_position); },
                                 [&](const ts::Variant& a) {
                                   if (a.iVal < 0 || a.iVal > 2) return E_INVALIDARG;
                                   plot_.title_position = a.iVal;
                                   return S_OK;
                                 });
    case HighQualityPrinting: return access.flag(plot_.high_quality_printing);
    case Moveable:
      if (put) return kSetNotSupported;
      call.set_result(dispatch::bool_value(true));
      return S_OK;
    case CreateLight:
    case DestroyLight: {
      // A slot outside 0..7 is left alone; the answer is true either way.
      int16_t n = 0;
      if (HRESULT hr = short_argument(call, n); FAILED(hr)) return hr;
      if (n >= 0 && n < kLightSlots) {
        if (id == CreateLight) plot_.create_light(n);
        else plot_.lights[static_cast<size_t>(n)].reset();
      }
      view_changed();
      call.set_result(dispatch::bool_value(true));
      return S_OK;
    }
    case LightMember: {
      // An empty slot, or one outside 0..7, has no light object.
      int16_t n = 0;
      if (HRESULT hr = short_argument(call, n); FAILED(hr)) return hr;
      if (n < 0 || n >= kLightSlots || !plot_.lights[static_cast<size_t>(n)]) {
        ts::Variant none;
        none.vt = VT_DISPATCH;
        none.pdispVal = nullptr;
        call.set_result(std::move(none));
        return S_OK;
      }
      return part_result(call, *this, Kind::light, n);
    }
    case ModelMember:
    case CreateModel: {
      int16_t n = 0;
      if (HRESULT hr = short_argument(call, n); FAILED(hr)) return hr;
      if (n < 0) return call.fail("Invalid model number.");
      plot_.model(n);
      return part_result(call, *this, Kind::model, n);
    }
    case AddSurface: {
      if (call.count() != 1) return DISP_E_BADPARAMCOUNT;
      int32_t rows = 0, columns = 0;
      std::vector<double> z;
      try {
        z = variant_to_doubles(call.arg(0), rows, columns);
      } catch (const VariantArrayError&) {
        return call.fail("Invalid matrix format.");
      }
      int counter = static_cast<int>(drawable_models(plot_.models, plot_.model_count).size());
      const size_t failures = plot_.models.errors().size();
      if (!plot_.models.build_height_grid(Plane{z.data(), 0}, rows, columns, &counter) ||
          plot_.models.errors().size() != failures) {
        plot_.models.clear_errors();
        return call.fail("Can't create surface.");
      }
      if (counter > plot_.model_count) plot_.model_count = counter;
      plot_.classify_view();
      view_changed();
      call.set_result(dispatch::bool_value(true));
      return S_OK;
    }
    case AddParametricSurface: return add_model_from_arrays(*this, plot_, call, ViewAs::surface, 3);
    case AddScatterPlot: return add_model_from_arrays(*this, plot_, call, ViewAs::data_points, 3);
    case AddVectorFieldPlot: return add_model_from_arrays(*this, plot_, call, ViewAs::vector_field, 2);
    case PolygonOffset: {
      // On the context current on this thread (the plot's own after MakeCurrent); the plot's
      // drawing sets each model's offset again.
      ts::Variant factor, units;
      if (call.count() != 2) return DISP_E_BADPARAMCOUNT;
      if (HRESULT hr = dispatch::argument(call, 0, VT_R4, factor); FAILED(hr)) return hr;
      if (HRESULT hr = dispatch::argument(call, 1, VT_R4, units); FAILED(hr)) return hr;
      plot_.context.polygon_offset(factor.fltVal, units.fltVal);
      return S_OK;
    }
    case Origin:
      return access.run<int32_t>(VT_I4, [&] { return dispatch::long_value(plot_.models.origin); },
                                 [&](const ts::Variant& a) {
                                   plot_.models.origin = a.lVal;
                                   return S_OK;
                                 });
    case SetDefaultHighQualityPrinting: {
      // The choice becomes the default of plots made later.
      ts::Variant on;
      if (HRESULT hr = dispatch::argument(call, 0, VT_BOOL, on); FAILED(hr)) return hr;
      call.set_result(dispatch::bool_value(write_plot_setting("HighResolutionPrinting", on.boolVal != 0 ? 1 : 0)));
      return S_OK;
    }
    case RemoveSurfaces:
      for (int n = 0; n < plot_.model_count; ++n)
        if (PlotModel* m = plot_.models.find(n)) m->inUse = 0;
      plot_.reset_models_for_evaluation();
      plot_.classify_view();
      view_changed();
      call.set_result(dispatch::bool_value(true));
      return S_OK;
    case Render:
      NotifyChanged(LWCHANGE_REDRAW);
      call.set_result(dispatch::bool_value(true));
      return S_OK;
    case MakeCurrent:
      // The plot's own context, made by its first drawing: false before.
      call.set_result(dispatch::bool_value(plot_.context.make_current()));
      return S_OK;
    case MakeNotCurrent:
      call.set_result(dispatch::bool_value(plot_.context.make_not_current()));
      return S_OK;
    case AboutBox:
      // A method: nothing to set. Without a window to show it in there is nothing to show.
      if (put) return DISP_E_MEMBERNOTFOUND;
      if (auto services = window_services()) return services->ShowAboutBox();
      return S_OK;
    case Aspect:
      call.set_result(dispatch::double_value(extent_.cy > 0 && extent_.cx > 0
                                                 ? static_cast<double>(extent_.cx) / extent_.cy
                                                 : 1.0));
      return S_OK;
    default: return DISP_E_MEMBERNOTFOUND;
  }
}

}  // namespace plot3d
