#include "plot3d/vrml_export.h"

#include <fstream>

#include "plot3d/mesh_drawing.h"
#include "plot3d/pov_export.h"
#include "scene_text.h"

namespace plot3d {

namespace vrml_export_detail {

bool write_vrml_light(std::ostream& os, const Light& light, scene_text::Indent& in) {
  in.open(os, "DirectionalLight {\n");
  in.line(os) << "on\t" << (light.enabled ? "TRUE\n" : "FALSE\n");
  in.line(os) << "intensity\t1\n";
  const auto& c = light.diffuse;
  in.line(os) << "color\t" << c[0] << " " << c[1] << " " << c[2] << "\n";
  const auto& p = light.position;
  in.line(os) << "direction\t" << -p[0] << " " << -p[1] << " " << -p[2] << "\n";
  in.close(os);
  return os.good();
}

}  // namespace vrml_export_detail

bool export_vrml_model(std::ostream& os, PlotModel& model, const std::string& indent) {
  MeshModel* mesh = model.as_mesh();
  if (!mesh || mesh->builtAsVectorField) return true;
  const int C = mesh->rows(), R = mesh->columns();
  if (!mesh->has_data() || C <= 0 || R <= 0) return false;
  const std::string t0 = indent, t1 = t0 + '\t', t2 = t1 + '\t', t3 = t2 + '\t';
  os << t0 << "Separator {\n";
  os << t0 << "Material {\n";
  os << t1 << "diffuseColor\t" << 1 << " " << 1 << " " << 1 << "\n";
  os << t1 << "specularColor\t" << 0 << " " << 0 << " " << 0 << "\n";
  os << t0 << "}\n";
  os << t0 << "Coordinate3 {\n" << t1 << "point[\n";
  for (int j = 0; j < R; ++j) {
    for (int i = 0; i < C; ++i) {
      const Vec3 v = mesh->vertex(i, j);
      os << t2 << v.x << " " << v.y << " " << v.z << ",\n";
      if (!os.good()) return false;
    }
  }
  os << t1 << "]\n" << t0 << "}\n";
  os << t0 << "Normal {\n" << t1 << "vector[\n";
  DrawEnvironment env;
  MeshDrawer normals(*mesh, env);
  for (int j = 0; j < R; ++j) {
    for (int i = 0; i < C; ++i) {
      const Vec3 n = mesh->has_normals() ? mesh->normal(i, j) : normals.vertex_normal(i, j);
      os << t2 << n.x << " " << n.y << " " << n.z << ",\n";
      if (!os.good()) return false;
    }
  }
  os << t1 << "]\n" << t0 << "}\n";
  os << t0 << "NormalBinding {\n" << t1 << "value PER_VERTEX_INDEXED\n" << t0 << "}\n";
  os << t0 << "Separator {\n";
  os << t1 << "Material {\n";
  for (const char* line : {"ambientColor 0 0 0\n", "diffuseColor 0 0 0\n", "specularColor 0 0 0\n", "emissiveColor 0 0 0\n"}) {
    os << t2 << line;
  }
  os << t1 << "}\n" << t1 << "MaterialBinding {\n" << t2 << "value OVERALL\n" << t1 << "}\n";
  os << t1 << "IndexedLineSet {\n" << t2 << "coordIndex[\n";
  for (int i = 0; i < C; ++i) {
    os << t3;
    for (int j = 0; j < R; ++j) os << i + C * j << ", ";
    os << "-1,\n";
    if (!os.good()) return false;
  }
  for (int j = 0; j < R; ++j) {
    os << t3;
    for (int i = 0; i < C; ++i) os << C * j + i << ", ";
    os << (j == R - 1 ? "-1\n" : "-1,\n");
    if (!os.good()) return false;
  }
  os << t2 << "]\n" << t1 << "}\n" << t0 << "}\n";
  os << t0 << "IndexedFaceSet {\n" << t1 << "coordIndex[\n";
  for (const GridTriangle& t : grid_triangles(C, R)) {
    os << t2 << t.a << "," << t.b << "," << t.c << ",-1,\n";
    if (!os.good()) return false;
  }
  os << t1 << "]\n" << t0 << "}\n";
  os << t0 << "}\n";
  return os.good();
}

bool export_vrml(std::ostream& os, const SceneView& view, const ModelMap& models) {
  scene_text::ClassicNumbers numbers(os);
  scene_text::Indent in;
  os << "#VRML V1.0 ascii\n" << "# Orvantis 3-D Plot Export\n";
  in.open(os, "Separator {\n");
  in.open(os, "ShapeHints{\n");
  in.line(os) << "vertexOrdering UNKNOWN_ORDERING\n";
  in.line(os) << "faceType CONVEX\n";
  in.line(os) << "creaseAngle 0.5\n";
  in.close(os);
  if (!os.good()) return false;
  for (const auto& light : view.lights) {
    if (light && !vrml_export_detail::write_vrml_light(os, *light, in)) return false;
  }
  in.open(os, "PerspectiveCamera {\n");
  in.line(os) << "position\t0 0 " << view.eyeDistance << "\n";
  in.line(os) << "focalDistance\t" << view.eyeDistance << "\n";
  in.line(os) << "heightAngle\t" << view.fieldOfView * 0.017453292519943295 << "\n";
  in.close(os);
  in.open(os, "Rotation {\n");
  in.line(os) << "rotation 0 1 0 " << view.rotation << "\n";
  in.line(os) << "rotation 1 0 0 " << view.tilt << "\n";
  in.line(os) << "rotation 0 1 0 " << view.twist << "\n";
  in.close(os);
  if (!os.good() || models.empty()) return false;
  for (const auto& [number, model] : models) {
    if (model && !export_vrml_model(os, *model, in.tabs)) return false;
  }
  in.close(os);
  os.flush();
  return os.good();
}

bool export_vrml_file(const std::filesystem::path& path, const SceneView& view, const ModelMap& models) {
  std::ofstream os(path, std::ios::out | std::ios::trunc);
  if (!os) return false;
  const bool ok = export_vrml(os, view, models);
  os.close();
  return ok && !os.fail();
}

}  // namespace plot3d
