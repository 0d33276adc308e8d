#include "plot3d/axis_persistence.h"

#include <vector>

namespace plot3d {

void save_axis(ArchiveWriter& out, const Axis& a, uint32_t version) {
  out.i4(static_cast<int32_t>(version));
  if (version < kAxisFirstFullVersion) return;
  for (bool b : {a.numbered, a.show_axis, a.show_label, a.visible, a.auto_grid, a.auto_scale}) out.boolean(b);
  out.string(a.label);
  for (int16_t s : {a.num_grids, a.num_subdivisions, a.sub_grid_line_weight, a.grid_line_weight, a.axis_weight,
                    static_cast<int16_t>(a.kind)})
    out.i2(s);
  out.i4(static_cast<int32_t>(a.axis_color));
  for (double d : {a.min_val, a.max_val, a.data_min, a.data_max}) out.r8(d);
  if (version >= kAxisUserColorVersion) out.boolean(a.user_color);
}

void load_axis(ArchiveReader& in, Axis& a) {
  const auto version = static_cast<uint32_t>(in.i4());
  if (version < kAxisFirstFullVersion) return;
  for (bool* b : {&a.numbered, &a.show_axis, &a.show_label, &a.visible, &a.auto_grid, &a.auto_scale})
    *b = in.boolean() != 0;
  a.label = in.string();
  for (int16_t* s : {&a.num_grids, &a.num_subdivisions, &a.sub_grid_line_weight, &a.grid_line_weight, &a.axis_weight})
    *s = in.i2();
  const int16_t kind = in.i2();
  // The kind places the axis in the box: a value outside 0..2 keeps the one it has.
  if (kind >= 0 && kind <= 2) a.kind = kind;
  a.axis_color = static_cast<uint32_t>(in.i4());
  for (double* d : {&a.min_val, &a.max_val, &a.data_min, &a.data_max}) *d = in.r8();
  if (version >= kAxisUserColorVersion) a.user_color = in.boolean() != 0;
}

namespace axis_persistence_fields {

// The plane's 8-bit weights and colours in saved order.
std::vector<uint8_t BackPlane::*> weights() {
  return {&BackPlane::vertical_grid_line_weight,    &BackPlane::horizontal_grid_line_weight,
          &BackPlane::vertical_subdivision_weight,  &BackPlane::horizontal_subdivision_weight,
          &BackPlane::vertical_tick_mark_weight,    &BackPlane::horizontal_tick_mark_weight,
          &BackPlane::vertical_sub_tick_mark_weight, &BackPlane::horizontal_sub_tick_mark_weight};
}
std::vector<uint32_t BackPlane::*> colours() {
  return {&BackPlane::vertical_grid_color,          &BackPlane::horizontal_grid_color,
          &BackPlane::vertical_subdivision_color,   &BackPlane::horizontal_subdivision_color,
          &BackPlane::vertical_tick_mark_color,     &BackPlane::horizontal_tick_mark_color,
          &BackPlane::vertical_sub_tick_mark_color, &BackPlane::horizontal_sub_tick_mark_color};
}

}  // namespace axis_persistence_fields

void save_back_plane(ArchiveWriter& out, const BackPlane& p, uint32_t version) {
  out.i4(static_cast<int32_t>(version));
  out.i2(p.line_flags);
  for (auto w : axis_persistence_fields::weights()) out.i2(p.*w);
  for (auto c : axis_persistence_fields::colours()) out.i4(static_cast<int32_t>(p.*c));
  out.i2(static_cast<int16_t>(p.type));
  out.i4(static_cast<int32_t>(p.border_color));
  out.i4(static_cast<int32_t>(p.fill_color));
  out.i2(p.fill ? 1 : 0);
  out.i2(p.border ? 1 : 0);
}

void load_back_plane(ArchiveReader& in, BackPlane& p) {
  in.i4();  // version: one layout so far
  p.line_flags = static_cast<uint8_t>(in.i2() & 0xFF);
  for (auto w : axis_persistence_fields::weights()) p.*w = static_cast<uint8_t>(in.i2() & 0xFF);
  for (auto c : axis_persistence_fields::colours()) p.*c = static_cast<uint32_t>(in.i4());
  const int16_t type = in.i2();
  if (type >= 0 && type <= 2) p.set_type(type);
  p.border_color = static_cast<uint32_t>(in.i4());
  p.fill_color = static_cast<uint32_t>(in.i4());
  p.fill = in.i2() != 0;
  p.border = in.i2() != 0;
  p.invalidate();
}

namespace axis_persistence_fields {

// A counted blob (32-bit length, then the bytes) holding one sub-object's record.
template <class Load>
void read_blob(ArchiveReader& in, Load&& load) {
  const auto n = static_cast<uint32_t>(in.i4());
  if (n > in.remaining()) throw ArchiveEnd();
  std::vector<uint8_t> bytes(n);
  for (auto& b : bytes) b = in.boolean();
  if (n == 0) return;
  ArchiveReader blob(bytes.data(), bytes.size());
  load(blob);
}

}  // namespace axis_persistence_fields

void save_axes_box(ArchiveWriter& out, const AxesBox& box, bool sub_objects_follow, uint32_t version) {
  if (sub_objects_follow) out.i4(static_cast<int32_t>(version));
  out.i2(static_cast<int16_t>(box.axes_style));
  out.i4(static_cast<int32_t>(box.box_colour));
  out.i2(box.show_box ? 1 : 0);
  if (!sub_objects_follow) return;
  for (const Axis* a : {&box.y_axis, &box.z_axis, &box.x_axis}) save_axis(out, *a, version);
  for (const BackPlane* p : {&box.xy_plane, &box.yz_plane, &box.xz_plane}) save_back_plane(out, *p, version);
}

void load_axes_box(ArchiveReader& in, AxesBox& box, bool sub_objects_follow, uint32_t version) {
  if (sub_objects_follow) version = static_cast<uint32_t>(in.i4());
  const int16_t style = in.i2();
  box.axes_style = style < 0 || style > 2 ? kNoAxes : style;
  box.box_colour = static_cast<uint32_t>(in.i4());
  box.show_box = in.i2() != 0;
  if (version <= kBoxLastBlobVersion) {
    using axis_persistence_fields::read_blob;
    read_blob(in, [&](ArchiveReader& r) { load_axis(r, box.y_axis); });
    read_blob(in, [&](ArchiveReader& r) { load_axis(r, box.z_axis); });
    read_blob(in, [&](ArchiveReader& r) { load_axis(r, box.x_axis); });
    read_blob(in, [&](ArchiveReader& r) { load_back_plane(r, box.xy_plane); });
    read_blob(in, [&](ArchiveReader& r) { load_back_plane(r, box.xz_plane); });
    read_blob(in, [&](ArchiveReader& r) { load_back_plane(r, box.yz_plane); });
  }
  if (sub_objects_follow) {
    for (Axis* a : {&box.y_axis, &box.z_axis, &box.x_axis}) load_axis(in, *a);
    for (BackPlane* p : {&box.xy_plane, &box.yz_plane, &box.xz_plane}) load_back_plane(in, *p);
  }
  box.invalidate();
}

}  // namespace plot3d
