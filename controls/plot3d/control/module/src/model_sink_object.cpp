#include "model_sink_object.h"

#include <strings.h>

#include <new>
#include <string>

#include "dispatch_values.h"
#include "plot3d_control.h"

namespace plot3d {
namespace model_sink_members {

constexpr DISPID kViewAs = 7, kApplyToModel = 11;

struct SinkMember {
  const char* name;
  DISPID id;
  bool ModelPropSink::*flag;  // null: ViewAs or the method
};

// The dispatch ids of the sink's interface.
constexpr SinkMember kMembers[] = {
    {"DrawZContours", 1, &ModelPropSink::DrawZContours},
    {"FillZContours", 2, &ModelPropSink::FillZContours},
    {"DrawWireframe", 3, &ModelPropSink::DrawWireframe},
    {"FillSurface", 4, &ModelPropSink::FillSurface},
    {"DrawZContours3D", 5, &ModelPropSink::DrawZContours3D},
    {"FillZContours3D", 6, &ModelPropSink::FillZContours3D},
    {"ViewAs", kViewAs, nullptr},
    {"FillContours", 8, &ModelPropSink::FillContours},
    {"DrawContours", 9, &ModelPropSink::DrawContours},
    {"DrawContours3D", 10, &ModelPropSink::DrawContours3D},
    {"ApplyToModel", kApplyToModel, nullptr},
};

const SinkMember* member_of(DISPID id) {
  for (const SinkMember& m : kMembers)
    if (m.id == id) return &m;
  return nullptr;
}

}  // namespace model_sink_members

ModelSinkObject::ModelSinkObject(Plot3DControl& control, std::shared_ptr<ModelPropSink> sink)
    : control_(control), sink_(std::move(sink)) {
  control_.AddRef();
}

ModelSinkObject::~ModelSinkObject() {
  sink_.reset();
  control_.Release();
}

IDispatch* make_model_sink(Plot3DControl& control, int model) {
  PlotState& plot = control.plot();
  auto finder = [&plot, model]() { return plot.models.find(model); };
  auto* object = new (std::nothrow) ModelSinkObject(control, model_prop_sink(plot.model(model), finder, &control));
  if (object) object->AddRef();
  return object;
}

HRESULT ModelSinkObject::GetIDsOfNames(REFIID, OLECHAR** names, uint32_t count, LCID, DISPID* ids) {
  if (!names || !ids || count == 0) return E_INVALIDARG;
  const std::string name = dispatch::member_name(names[0]);
  for (const auto& m : model_sink_members::kMembers) {
    if (strcasecmp(m.name, name.c_str()) != 0) continue;
    ids[0] = m.id;
    return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
  }
  return DISP_E_UNKNOWNNAME;
}

HRESULT ModelSinkObject::Invoke(DISPID id, REFIID, LCID, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                                EXCEPINFO* excep, uint32_t* arg_err) {
  using namespace model_sink_members;
  if (result) VariantInit(result);
  const SinkMember* member = member_of(id);
  if (member == nullptr) return DISP_E_MEMBERNOTFOUND;
  ts::DispatchCall call(flags, params, result, excep, arg_err);
  if (id == kApplyToModel) {
    if (!(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
    try {
      sink_->apply_to_model();
    } catch (const PropertyError& e) {
      return call.fail(e.what());
    }
    return S_OK;
  }
  if (dispatch::is_get(call)) {
    call.set_result(member->flag ? dispatch::bool_value(sink_.get()->*member->flag)
                                 : dispatch::short_value(sink_->ViewAs));
    return S_OK;
  }
  if (!dispatch::is_put(call)) return DISP_E_MEMBERNOTFOUND;
  if (call.count() < 1) return DISP_E_BADPARAMCOUNT;
  ts::Variant v;
  if (HRESULT hr = dispatch::put_value(call, member->flag ? VT_BOOL : VT_I2, v); FAILED(hr)) return hr;
  if (member->flag) sink_.get()->*member->flag = v.boolVal != 0;
  else sink_->ViewAs = v.iVal;
  return S_OK;
}

}  // namespace plot3d
