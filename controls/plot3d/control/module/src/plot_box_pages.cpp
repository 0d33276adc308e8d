#include "plot_box_pages.h"

#include <cstring>
#include <string>

#include "plot3d/axis_properties.h"
#include "plot3d/plot_box.h"

namespace plot3d {
namespace box_pages {

double number_of(const BoxPropertyValue& v) {
  if (const auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* i = std::get_if<int32_t>(&v)) return *i;
  return 0;
}

// A number in the kind of `like`.
BoxPropertyValue same_kind(const BoxPropertyValue& like, double number) {
  if (std::holds_alternative<bool>(like)) return number != 0;
  if (std::holds_alternative<double>(like)) return number;
  return static_cast<int32_t>(number);
}

// Reads and writes one stored object of a box by property name.
class BoxObject {
 public:
  BoxObject(AxesBox& box, int object) : box_(box), object_(object) {}
  int id(const char* name) const {
    const bool axis = object_ >= 1 && object_ <= 3;
    const int count = axis ? AxisProperties::kCount : BackPlaneProperties::kCount;
    for (int i = 1; i <= count; ++i)
      if (std::strcmp(axis ? AxisProperties::name(i) : BackPlaneProperties::name(i), name) == 0) return i;
    return 0;
  }
  BoxPropertyValue get(int id) { return get_box_property(box_, object_, id); }
  void set(int id, const BoxPropertyValue& v) { set_box_property(box_, object_, id, v); }
  double number(const char* name) { return number_of(get(id(name))); }
  std::string text(const char* name) {
    const BoxPropertyValue v = get(id(name));
    const auto* s = std::get_if<std::string>(&v);
    return s ? *s : std::string();
  }
  void put(const char* name, double number) {
    const int i = id(name);
    set(i, same_kind(get(i), number));
  }
  void put(const char* name, const std::string& text) { set(id(name), text); }

 private:
  AxesBox& box_;
  int object_;
};

constexpr const char* kPlaneFlags[] = {"Fill", "Border", "ShowHorizontalSubTickMarks", "ShowVerticalSubTickMarks",
                                       "ShowHorizontalSubdivisions", "ShowVerticalSubdivisions",
                                       "ShowHorizontalGridLines", "ShowVerticalGridLines", "ShowHorizontalTickMarks",
                                       "ShowVerticalTickMarks"};

pages::BackPlane page_plane(BoxObject p) {
  pages::BackPlane out;
  bool* flags[] = {&out.Fill, &out.Border, &out.ShowHorizontalSubTickMarks, &out.ShowVerticalSubTickMarks,
                   &out.ShowHorizontalSubdivisions, &out.ShowVerticalSubdivisions,
                   &out.grid.ShowHorizontalGridLines, &out.grid.ShowVerticalGridLines,
                   &out.grid.ShowHorizontalTickMarks, &out.grid.ShowVerticalTickMarks};
  for (size_t k = 0; k < std::size(kPlaneFlags); ++k) *flags[k] = p.number(kPlaneFlags[k]) != 0;
  out.FillColor = static_cast<uint32_t>(p.number("FillColor"));
  out.HorizontalSubdivisionColor = static_cast<uint32_t>(p.number("HorizontalSubdivisionColor"));
  out.VerticalSubdivisionColor = static_cast<uint32_t>(p.number("VerticalSubdivisionColor"));
  out.HorizontalSubdivisionWeight = static_cast<int16_t>(p.number("HorizontalSubdivisionWeight"));
  out.VerticalSubdivisionWeight = static_cast<int16_t>(p.number("VerticalSubdivisionWeight"));
  out.grid.HorizontalGridColor = static_cast<uint32_t>(p.number("HorizontalGridColor"));
  out.grid.VerticalGridColor = static_cast<uint32_t>(p.number("VerticalGridColor"));
  out.grid.HorizontalGridLineWeight = static_cast<int16_t>(p.number("HorizontalGridLineWeight"));
  out.grid.VerticalGridLineWeight = static_cast<int16_t>(p.number("VerticalGridLineWeight"));
  return out;
}

void put_plane(BoxObject p, const pages::BackPlane& in) {
  const bool flags[] = {in.Fill, in.Border, in.ShowHorizontalSubTickMarks, in.ShowVerticalSubTickMarks,
                        in.ShowHorizontalSubdivisions, in.ShowVerticalSubdivisions,
                        in.grid.ShowHorizontalGridLines, in.grid.ShowVerticalGridLines,
                        in.grid.ShowHorizontalTickMarks, in.grid.ShowVerticalTickMarks};
  for (size_t k = 0; k < std::size(kPlaneFlags); ++k) p.put(kPlaneFlags[k], flags[k] ? 1 : 0);
  p.put("FillColor", in.FillColor & 0xFFFFFFu);
  p.put("HorizontalSubdivisionColor", in.HorizontalSubdivisionColor & 0xFFFFFFu);
  p.put("VerticalSubdivisionColor", in.VerticalSubdivisionColor & 0xFFFFFFu);
  p.put("HorizontalSubdivisionWeight", in.HorizontalSubdivisionWeight & 0xFF);
  p.put("VerticalSubdivisionWeight", in.VerticalSubdivisionWeight & 0xFF);
  p.put("HorizontalGridColor", in.grid.HorizontalGridColor & 0xFFFFFFu);
  p.put("VerticalGridColor", in.grid.VerticalGridColor & 0xFFFFFFu);
  p.put("HorizontalGridLineWeight", in.grid.HorizontalGridLineWeight & 0xFF);
  p.put("VerticalGridLineWeight", in.grid.VerticalGridLineWeight & 0xFF);
}

pages::PlotAxis page_axis(BoxObject a) {
  pages::PlotAxis out;
  out.AxisColor = static_cast<uint32_t>(a.number("AxisColor"));
  out.Numbered = a.number("Numbered") != 0;
  out.AutoGridAxis = a.number("AutoGridAxis") != 0;
  out.AutoScaleAxis = a.number("AutoScaleAxis") != 0;
  out.MinVal = a.number("MinVal");
  out.MaxVal = a.number("MaxVal");
  out.AxisLineWeight = static_cast<int16_t>(a.number("AxisLineWeight"));
  out.ShowLabel = a.number("ShowLabel") != 0;
  out.Label = a.text("Label");
  out.NumGrids = static_cast<int32_t>(a.number("NumGrids"));
  return out;
}

void put_axis(BoxObject a, const pages::PlotAxis& in) {
  a.put("AxisColor", in.AxisColor & 0xFFFFFFu);
  a.put("Numbered", in.Numbered ? 1 : 0);
  a.put("AutoGridAxis", in.AutoGridAxis ? 1 : 0);
  a.put("AutoScaleAxis", in.AutoScaleAxis ? 1 : 0);
  a.put("MinVal", in.MinVal);
  a.put("MaxVal", in.MaxVal);
  a.put("AxisLineWeight", in.AxisLineWeight);
  a.put("ShowLabel", in.ShowLabel ? 1 : 0);
  a.put("Label", in.Label);
  a.put("NumGrids", in.NumGrids);
}

}  // namespace box_pages

pages::AxesBox page_axes_box(const PlotState& plot) {
  using namespace box_pages;
  AxesBox box;
  fill_axes_box(box, plot.box);
  pages::AxesBox out;
  for (int k = 0; k < 3; ++k) out.axes[static_cast<size_t>(k)] = page_axis(BoxObject(box, 1 + k));
  out.xy = page_plane(BoxObject(box, 4));
  out.xz = page_plane(BoxObject(box, 5));
  out.yz = page_plane(BoxObject(box, 6));
  return out;
}

void store_page_axes_box(PlotState& plot, const pages::AxesBox& edited) {
  using namespace box_pages;
  AxesBox before, after;
  fill_axes_box(before, plot.box);
  fill_axes_box(after, plot.box);
  try {
    for (int k = 0; k < 3; ++k) put_axis(BoxObject(after, 1 + k), edited.axes[static_cast<size_t>(k)]);
    put_plane(BoxObject(after, 4), edited.xy);
    put_plane(BoxObject(after, 5), edited.xz);
    put_plane(BoxObject(after, 6), edited.yz);
  } catch (const std::exception&) {
    // A value the box refuses keeps what the box had.
  }
  // Only what the pages changed is stored, in the kind the property reads.
  store_box_changes(plot.box, before, after, 1);
}

}  // namespace plot3d
