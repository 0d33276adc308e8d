#include "plot3d/plane_prop_sink.h"

namespace plot3d {
namespace plane_sink_ids {

// Dispatch ids of the plane's properties the sink holds.
constexpr int kShowHorizontalGrid = 1, kShowVerticalGrid = 2, kVerticalGridColor = 5, kHorizontalGridColor = 13,
              kShowHorizontalTicks = 14, kShowVerticalTicks = 15, kHorizontalGridWeight = 18,
              kVerticalGridWeight = 19;

int32_t number(const BoxPropertyValue& v) { return std::get<int32_t>(v); }

}  // namespace plane_sink_ids

BackPlanePropSink::BackPlanePropSink(AxesBox& box, BackPlane& plane, BoxOwner* owner)
    : box_(box), plane_(plane), owner_(owner), plane_alive_(plane.lifetime) {
  using namespace plane_sink_ids;
  const BackPlaneProperties p(box, plane);
  ShowHorizontalGridLines = std::get<bool>(p.get(kShowHorizontalGrid));
  ShowVerticalGridLines = std::get<bool>(p.get(kShowVerticalGrid));
  ShowHorizontalTickMarks = std::get<bool>(p.get(kShowHorizontalTicks));
  ShowVerticalTickMarks = std::get<bool>(p.get(kShowVerticalTicks));
  HorizontalGridColor = static_cast<uint32_t>(number(p.get(kHorizontalGridColor)));
  VerticalGridColor = static_cast<uint32_t>(number(p.get(kVerticalGridColor)));
  HorizontalGridLineWeight = static_cast<int16_t>(number(p.get(kHorizontalGridWeight)));
  VerticalGridLineWeight = static_cast<int16_t>(number(p.get(kVerticalGridWeight)));
}

void BackPlanePropSink::apply_to_plane() const {
  using namespace plane_sink_ids;
  if (plane_alive_.expired()) return;
  BackPlaneProperties p(box_, plane_, owner_);
  p.set(kShowHorizontalGrid, ShowHorizontalGridLines);
  p.set(kShowVerticalGrid, ShowVerticalGridLines);
  p.set(kShowHorizontalTicks, ShowHorizontalTickMarks);
  p.set(kShowVerticalTicks, ShowVerticalTickMarks);
  p.set(kHorizontalGridColor, static_cast<int32_t>(HorizontalGridColor));
  p.set(kVerticalGridColor, static_cast<int32_t>(VerticalGridColor));
  p.set(kHorizontalGridWeight, int32_t{HorizontalGridLineWeight});
  p.set(kVerticalGridWeight, int32_t{VerticalGridLineWeight});
}

std::shared_ptr<BackPlanePropSink> plane_prop_sink(AxesBox& box, BackPlane& plane, BoxOwner* owner) {
  if (auto held = std::static_pointer_cast<BackPlanePropSink>(plane.prop_sink.lock())) return held;
  auto sink = std::make_shared<BackPlanePropSink>(box, plane, owner);
  plane.prop_sink = sink;
  return sink;
}

}  // namespace plot3d
