// The dispatch object over a model's shared plot-type settings (a model's GetPropSink): the ten
// values by name, and ApplyToModel, which writes them into the model the plot shows.
#pragma once

#include <memory>

#include "platform/com_object.h"
#include "platform/dispatch.h"
#include "plot3d/model_prop_sink.h"

namespace plot3d {

class Plot3DControl;

class ModelSinkObject : public ts::ComObject<ModelSinkObject, ts::NoTypeInfo<>> {
 public:
  ModelSinkObject(Plot3DControl& control, std::shared_ptr<ModelPropSink> sink);
  ~ModelSinkObject() override;

  HRESULT GetIDsOfNames(REFIID riid, OLECHAR** names, uint32_t count, LCID, DISPID* ids) override;
  HRESULT Invoke(DISPID id, REFIID riid, LCID, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* excep, uint32_t* arg_err) override;

 private:
  Plot3DControl& control_;
  std::shared_ptr<ModelPropSink> sink_;
};

// Model n's sink (shared with the pages while held) as a new object with one reference.
IDispatch* make_model_sink(Plot3DControl& control, int model);

}  // namespace plot3d
