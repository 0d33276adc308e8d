// The dispatch objects a plot hands out: a model's properties, a light's, and the axes box with
// its axes and planes. Each keeps the plot alive while a caller holds it.
#pragma once

#include "platform/com_object.h"
#include "platform/dispatch.h"

namespace plot3d {

class Plot3DControl;

// A dispatch object over one part of the plot, with a reference on the control.
class PlotPartObject : public ts::ComObject<PlotPartObject, ts::NoTypeInfo<>> {
 public:
  enum class Kind { model, light, box };
  PlotPartObject(Plot3DControl& control, Kind kind, int index);
  ~PlotPartObject() override;

  HRESULT GetIDsOfNames(REFIID riid, OLECHAR** names, uint32_t count, LCID, DISPID* ids) override;
  HRESULT Invoke(DISPID id, REFIID riid, LCID, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* excep, uint32_t* arg_err) override;

 private:
  HRESULT invoke_model(DISPID id, ts::DispatchCall& call);
  HRESULT invoke_light(DISPID id, ts::DispatchCall& call);
  HRESULT invoke_box(DISPID id, ts::DispatchCall& call);

  Plot3DControl& control_;
  Kind kind_;
  int index_;  // model number, light slot, or box object (0 the box, 1-6 axes and planes)
};

// A new object with one reference for the caller.
IDispatch* make_plot_part(Plot3DControl& control, PlotPartObject::Kind kind, int index);

}  // namespace plot3d
