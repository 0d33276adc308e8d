#include "plot_objects.h"

#include <strings.h>

#include <new>
#include <string>

#include "dispatch_values.h"
#include "model_sink_object.h"
#include "plot3d_control.h"

namespace plot3d {
namespace {

constexpr DISPID kLightSpecular = 1, kLightDiffuse = 2, kLightPosX = 3, kLightPosY = 4, kLightPosZ = 5,
                 kLightId = 6, kLightPositionScale = 7, kLightEnabled = 8;
constexpr DISPID kBoxFirstPart = 1, kBoxLastPart = 6;
// A model's member beside its properties: its shared plot-type settings.
constexpr DISPID kGetPropSink = 100;

VARTYPE vartype_of(PropertyType t) {
  switch (t) {
    case PropertyType::I2: return VT_I2;
    case PropertyType::I4: return VT_I4;
    case PropertyType::R4: return VT_R4;
    case PropertyType::BOOL: return VT_BOOL;
    case PropertyType::BSTR: return VT_BSTR;
  }
  return VT_EMPTY;
}

ts::Variant model_result(PropertyType t, const PropertyValue& v) {
  if (const auto* i = std::get_if<int32_t>(&v)) return t == PropertyType::I2 ? dispatch::short_value(*i) : dispatch::long_value(*i);
  if (const auto* f = std::get_if<float>(&v)) return dispatch::float_value(*f);
  if (const auto* b = std::get_if<bool>(&v)) return dispatch::bool_value(*b);
  return dispatch::text_value(std::get<std::string>(v));
}

PropertyValue model_argument(PropertyType t, const ts::Variant& v) {
  switch (t) {
    case PropertyType::I2: return int32_t{v.iVal};
    case PropertyType::I4: return v.lVal;
    case PropertyType::R4: return v.fltVal;
    case PropertyType::BOOL: return v.boolVal != 0;
    case PropertyType::BSTR: return v.to_utf8();
  }
  return int32_t{0};
}

}  // namespace

PlotPartObject::PlotPartObject(Plot3DControl& control, Kind kind, int index)
    : control_(control), kind_(kind), index_(index) {
  control_.AddRef();
}

PlotPartObject::~PlotPartObject() { control_.Release(); }

IDispatch* make_plot_part(Plot3DControl& control, PlotPartObject::Kind kind, int index) {
  auto* object = new (std::nothrow) PlotPartObject(control, kind, index);
  if (object) object->AddRef();
  return object;
}

HRESULT PlotPartObject::GetIDsOfNames(REFIID, OLECHAR** names, uint32_t count, LCID, DISPID* ids) {
  if (!names || !ids || count == 0) return E_INVALIDARG;
  if (kind_ != Kind::model) return DISP_E_UNKNOWNNAME;
  const std::string name = dispatch::member_name(names[0]);
  const std::optional<int> id = strcasecmp(name.c_str(), "GetPropSink") == 0 ? kGetPropSink : ModelProperties::id_of(name);
  if (!id) return DISP_E_UNKNOWNNAME;
  ids[0] = *id;
  return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT PlotPartObject::Invoke(DISPID id, REFIID, LCID, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                               EXCEPINFO* excep, uint32_t* arg_err) {
  ts::DispatchCall call(flags, params, result, excep, arg_err);
  if (const HRESULT hr = dispatch::begin_call(call); FAILED(hr)) return hr;
  try {
    switch (kind_) {
      case Kind::model: return invoke_model(id, call);
      case Kind::light: return invoke_light(id, call);
      case Kind::box: return invoke_box(id, call);
    }
  } catch (const PropertyError& e) {
    return call.fail(e.what());
  }
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT PlotPartObject::invoke_model(DISPID id, ts::DispatchCall& call) {
  if (id == kGetPropSink) {
    ts::Variant r;
    r.vt = VT_DISPATCH;
    r.pdispVal = make_model_sink(control_, index_);
    if (!r.pdispVal) return E_OUTOFMEMORY;
    call.set_result(std::move(r));
    return S_OK;
  }
  if (id < 1 || id > ModelProperties::kCount) return DISP_E_MEMBERNOTFOUND;
  PlotState& plot = control_.plot();
  ModelProperties props(plot.model(index_), &control_, plot.colormaps);
  const PropertyType type = ModelProperties::info(id).type;
  if (dispatch::is_get(call)) {
    call.set_result(model_result(type, props.get(id)));
    return S_OK;
  }
  ts::Variant v;
  if (HRESULT hr = dispatch::put_value(call, vartype_of(type), v); FAILED(hr)) return hr;
  props.set(id, model_argument(type, v));
  return S_OK;
}

HRESULT PlotPartObject::invoke_light(DISPID id, ts::DispatchCall& call) {
  Light* light = control_.plot().create_light(index_);
  if (!light) return E_FAIL;
  const bool get = dispatch::is_get(call);
  ts::Variant v;
  bool changed = false;
  switch (id) {
    case kLightSpecular:
    case kLightDiffuse: {
      if (get) {
        call.set_result(dispatch::long_value(static_cast<int32_t>(id == kLightSpecular ? light->specular_colour() : light->diffuse_colour())));
        return S_OK;
      }
      if (HRESULT hr = dispatch::put_value(call, VT_I4, v); FAILED(hr)) return hr;
      const auto c = static_cast<uint32_t>(v.lVal);
      changed = id == kLightSpecular ? light->set_specular_colour(c) : light->set_diffuse_colour(c);
      break;
    }
    case kLightPosX:
    case kLightPosY:
    case kLightPosZ:
    case kLightPositionScale: {
      if (get) {
        const float f = id == kLightPosX ? light->pos_x() : id == kLightPosY ? light->pos_y()
                        : id == kLightPosZ ? light->pos_z() : light->position_scale();
        call.set_result(dispatch::float_value(f));
        return S_OK;
      }
      if (HRESULT hr = dispatch::put_value(call, VT_R4, v); FAILED(hr)) return hr;
      changed = id == kLightPosX ? light->set_pos_x(v.fltVal) : id == kLightPosY ? light->set_pos_y(v.fltVal)
                : id == kLightPosZ ? light->set_pos_z(v.fltVal) : light->set_position_scale(v.fltVal);
      break;
    }
    case kLightId:
    case kLightEnabled: {
      if (get) {
        call.set_result(dispatch::short_value(id == kLightId ? light->id() : light->is_enabled()));
        return S_OK;
      }
      if (HRESULT hr = dispatch::put_value(call, VT_I2, v); FAILED(hr)) return hr;
      changed = id == kLightId ? light->set_id(v.iVal) : light->set_enabled(v.iVal);
      break;
    }
    default: return DISP_E_MEMBERNOTFOUND;
  }
  if (changed) control_.view_changed();
  return S_OK;
}

HRESULT PlotPartObject::invoke_box(DISPID id, ts::DispatchCall& call) {
  const bool get = dispatch::is_get(call);
  if (index_ == 0 && id >= kBoxFirstPart && id <= kBoxLastPart) {
    if (!get) return DISP_E_MEMBERNOTFOUND;
    ts::Variant part;
    part.vt = VT_DISPATCH;
    part.pdispVal = make_plot_part(control_, Kind::box, id);
    if (!part.pdispVal) return E_OUTOFMEMORY;
    call.set_result(std::move(part));
    return S_OK;
  }
  auto& props = control_.plot().box[index_];
  if (get) {
    auto it = props.find(id);
    if (it == props.end()) {
      call.set_result(dispatch::short_value(0));
    } else if (it->second.type == VT_BSTR) {
      call.set_result(dispatch::text_value(it->second.text));
    } else {
      ts::Variant r(it->second.number);
      if (FAILED(r.change_type(it->second.type))) r = ts::Variant(it->second.number);
      call.set_result(std::move(r));
    }
    return S_OK;
  }
  const VARIANT& arg = call.arg(call.count() - 1);
  BoxValue value;
  ts::Variant v;
  if (arg.vt == VT_BSTR) {
    value.type = VT_BSTR;
    value.text = ts::Variant(arg).to_utf8();
  } else {
    if (HRESULT hr = call.arg_as(call.count() - 1, VT_R8, v); FAILED(hr)) return hr;
    value.type = arg.vt == VT_BOOL || arg.vt == VT_I2 || arg.vt == VT_I4 || arg.vt == VT_R4 ? arg.vt : VT_R8;
    value.number = v.dblVal;
  }
  props[id] = value;
  control_.view_changed();
  return S_OK;
}

}  // namespace plot3d
