#include "plot3d/pov_export.h"

#include <cmath>
#include <fstream>
#include <numbers>

#include "plot3d/colour_scale.h"
#include "plot3d/mesh_drawing.h"
#include "scene_text.h"

namespace plot3d {

namespace pov_export_detail {

constexpr double kDegreesPerRadian = 57.29577951308232;

void write_vector(std::ostream& os, Vec3 v) {
  os << "< (" << v.x << ") (" << v.y << ") (" << v.z << ") >";
}

bool write_transform(std::ostream& os, const SceneView& v, scene_text::Indent& in) {
  in.open(os, "#declare MODELVIEW = transform {\n");
  // Angles in parentheses: "< 0 -30 0 >" would read as the two components 0 - 30 and 0.
  in.line(os) << "rotate < 0 (" << v.rotation * kDegreesPerRadian << ") 0 >\n";
  in.line(os) << "rotate < (" << v.tilt * kDegreesPerRadian << ") 0 0 >\n";
  in.line(os) << "rotate < 0 (" << v.twist * kDegreesPerRadian << ") 0 >\n";
  in.close(os);
  return os.good();
}

bool write_camera(std::ostream& os, const SceneView& v, scene_text::Indent& in) {
  in.open(os, "camera {\n");
  if (v.perspective) {
    in.line(os) << "perspective\n";
    in.line(os) << "direction " << static_cast<float>(v.nearDistance) << "\n";
    in.line(os) << "angle " << static_cast<float>(v.fieldOfView) << "\n";
  } else {
    const double a = v.constrainedView ? v.aspect : v.unconstrainedAspect;
    const double h = std::tan(v.fieldOfView * std::numbers::pi / 360.0) * v.nearDistance;
    in.line(os) << "orthographic\n";
    in.line(os) << "up < (" << h << "), (1), (0) >\n";
    in.line(os) << "right < (" << -h * a << "), (0), (0) >\n";
  }
  const auto& l = v.lookAt;
  in.line(os) << "location < (" << l[0] << ") (" << l[1] << ") (" << static_cast<float>(v.eyeDistance) << ") >\n";
  in.line(os) << "look_at < (" << l[0] << ") (" << l[1] << ") (" << l[2] << ") >\n";
  in.close(os);
  return os.good();
}

bool write_light(std::ostream& os, const Light& light, double radius, scene_text::Indent& in) {
  if (!light.enabled) return true;
  const double s = light.position[3] != 0.0f ? 1.0 : 100.0 * radius;
  in.open(os, "light_source {\n");
  if (s != 1.0) {
    in.line(os) << "// multiplying light position by 1000*model_radius to simulate an infinite light\n";
  }
  const auto& p = light.position;
  in.line(os) << "< (" << p[0] * s << ") (" << p[1] * s << ") (" << p[2] * s << ") >\n";
  const auto& c = light.diffuse;
  in.line(os) << "color rgb < (" << c[0] << ") (" << c[1] << ") (" << c[2] << ") >\n";
  in.close(os);
  return os.good();
}

// The triangle's colour by its mean height within [zlo, zhi].
Rgb height_colour(const MeshModel& m, float zlo, float zhi, float mean, const ColormapTable* colormaps) {
  const double t = (mean - zlo) / static_cast<double>(zhi - zlo);
  const int k = m.PolygonColormap ? m.ColormapIndex : -1;
  return scale_colour(t, k < 0 ? 0 : k, colormaps);
}

bool same_point(Vec3 a, Vec3 b) { return a == b; }

}  // namespace pov_export_detail

std::vector<GridTriangle> grid_triangles(int C, int R) {
  std::vector<GridTriangle> out;
  if (C < 2 || R < 2) return out;
  out.reserve(static_cast<size_t>(C - 1) * static_cast<size_t>(R - 1) * 2);
  for (int j = 0; j + 1 < R; ++j) {
    const int b = C * j;
    auto t1 = [&](int i) { out.push_back({b + i, b + i + 1, b + C + i}); };
    auto t2 = [&](int i) { out.push_back({b + i + 1, b + C + i + 1, b + C + i}); };
    t1(0);
    for (int i = 1; i <= C - 2; ++i) {
      t2(i - 1);
      t1(i);
    }
    t2(C - 2);
  }
  return out;
}

bool export_pov_model(std::ostream& os, PlotModel& model, const SceneView& view, std::string& indent) {
  using namespace pov_export_detail;
  MeshModel* mesh = model.as_mesh();
  if (!mesh || mesh->builtAsVectorField) return true;
  float zlo = 0, zhi = 0;
  if (mesh->as_height_grid()) {
    zlo = view.sceneBounds.min.y;
    zhi = view.sceneBounds.max.y;
  }
  const bool coloured = zlo != zhi;
  // The grid's fast index runs along the model's rows.
  const int C = mesh->rows(), R = mesh->columns();
  if (!mesh->has_data() || C <= 0 || R <= 0) return false;
  scene_text::Indent in{indent};
  const bool smooth = mesh->flag(Flag::SmoothShading);
  DrawEnvironment env;
  MeshDrawer normals(*mesh, env);
  if (!coloured) {
    in.open(os, "object {\n");
    in.open(os, "mesh {\n");
  }
  auto at = [C](int k) { return std::pair{k % C, k / C}; };
  for (const GridTriangle& t : grid_triangles(C, R)) {
    const int ks[3] = {t.a, t.b, t.c};
    Vec3 v[3], n[3];
    for (int q = 0; q < 3; ++q) {
      const auto [i, j] = at(ks[q]);
      v[q] = mesh->vertex(i, j);
      if (smooth) n[q] = mesh->has_normals() ? mesh->normal(i, j) : normals.vertex_normal(i, j);
    }
    if (same_point(v[0], v[1]) || same_point(v[1], v[2]) || same_point(v[0], v[2])) continue;
    if (coloured) in.open(os, "object {\n");
    in.open(os, smooth ? "smooth_triangle {\n" : "triangle {\n");
    for (int q = 0; q < 3; ++q) {
      in.line(os);
      write_vector(os, v[q]);
      if (smooth) {
        os << ",\t";
        write_vector(os, n[q]);
      }
      os << (q < 2 ? ",\n" : "\n");
    }
    if (coloured) {
      const float mean = (v[0].y + v[1].y + v[2].y) * 0.33333334f;
      const Rgb c = height_colour(*mesh, zlo, zhi, mean, view.colormaps);
      in.line(os) << "texture { pigment { color rgb <" << static_cast<float>(c[0]) << " " << static_cast<float>(c[1])
                  << " " << static_cast<float>(c[2]) << " > } }\n";
    }
    in.close(os);
    if (coloured) {
      in.line(os) << "transform MODELVIEW\n";
      in.close(os);
    }
    if (!os.good()) break;
  }
  if (!coloured) {
    in.close(os);
    const uint32_t pc = mesh->PolygonColor;
    const float k = 0.003921569f;
    in.line(os) << "texture { pigment { color rgb ";
    in.line(os) << "< (" << static_cast<float>(pc & 0xFF) * k << ") (" << static_cast<float>((pc >> 8) & 0xFF) * k << ") ("
                << static_cast<float>((pc >> 16) & 0xFF) * k << ") >" << " } }\n";
    in.line(os) << "transform MODELVIEW\n";
    in.close(os);
  }
  indent = in.tabs;
  return os.good();
}

bool export_pov(std::ostream& os, const SceneView& view, const ModelMap& models) {
  using namespace pov_export_detail;
  scene_text::ClassicNumbers numbers(os);
  os << "#version 3.0\n\n";
  if (!os.good()) return false;
  scene_text::Indent in;
  if (!write_transform(os, view, in) || !write_camera(os, view, in)) return false;
  if (models.empty()) return false;
  for (const auto& [number, model] : models) {
    if (model && !export_pov_model(os, *model, view, in.tabs)) return false;
  }
  for (const auto& light : view.lights) {
    if (light && !write_light(os, *light, view.sceneRadius, in)) return false;
  }
  return true;
}

bool export_pov_file(const std::filesystem::path& path, const SceneView& view, const ModelMap& models) {
  std::ofstream os(path, std::ios::out | std::ios::trunc);
  if (!os) return false;
  const bool ok = export_pov(os, view, models);
  os.close();
  return ok && !os.fail();
}

}  // namespace plot3d
