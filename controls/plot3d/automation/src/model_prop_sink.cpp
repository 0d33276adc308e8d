#include "plot3d/model_prop_sink.h"

#include <utility>

namespace plot3d {
namespace model_sink_detail {

// The model property each value mirrors, by name.
int id(const char* name) { return *ModelProperties::id_of(name); }

bool truth(const PropertyValue& v) {
  if (const auto* b = std::get_if<bool>(&v)) return *b;
  return std::get<int32_t>(v) != 0;
}

}  // namespace model_sink_detail

ModelPropSink::ModelPropSink(PlotModel& model, ModelFinder find, ModelOwner* owner)
    : find_(std::move(find)), owner_(owner) {
  using model_sink_detail::id;
  using model_sink_detail::truth;
  const ModelProperties p(model);
  DrawZContours = truth(p.get(id("DrawZContours")));
  FillZContours = truth(p.get(id("FillZContours")));
  DrawWireframe = truth(p.get(id("ScatterLines")));
  DrawContours = truth(p.get(id("DrawContourLines")));
  FillSurface = truth(p.get(id("DrawFilledPolygons")));
  FillContours = truth(p.get(id("DrawFilledContours")));
  DrawZContours3D = truth(p.get(id("DrawZContours3D")));
  FillZContours3D = truth(p.get(id("FillZContours3D")));
  ViewAs = static_cast<int16_t>(std::get<int32_t>(p.get(id("ViewAs"))));
  DrawContours3D = truth(p.get(id("ContourLines3D")));
}

void ModelPropSink::apply_to_model() const {
  using model_sink_detail::id;
  PlotModel* model = find_ ? find_() : nullptr;
  if (model == nullptr) return;
  ModelProperties p(*model, owner_);
  const auto set = [&p](const char* name, bool on) { p.set(id(name), on); };
  set("DrawZContours", DrawZContours);
  set("FillZContours", FillZContours);
  set("ScatterLines", DrawWireframe);
  set("DrawFilledPolygons", FillSurface);
  set("DrawZContours3D", DrawZContours3D);
  set("FillZContours3D", FillZContours3D);
  // The plot kind's setter lays the plot out even for the same kind: an unchanged one is left.
  if (ViewAs != model->view_kind) p.set(id("ViewAs"), int32_t{ViewAs});
  set("DrawFilledContours", FillContours);
  set("DrawContourLines", DrawContours);
  set("ContourLines3D", DrawContours3D);
}

std::shared_ptr<ModelPropSink> model_prop_sink(PlotModel& model, ModelPropSink::ModelFinder find, ModelOwner* owner) {
  if (auto held = std::static_pointer_cast<ModelPropSink>(model.prop_sink.lock())) return held;
  auto sink = std::make_shared<ModelPropSink>(model, std::move(find), owner);
  model.prop_sink = sink;
  return sink;
}

}  // namespace plot3d
