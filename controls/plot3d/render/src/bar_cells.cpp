#include "plot3d/bar_cells.h"

#include <algorithm>

namespace plot3d {

std::vector<BarCell> bar_cells(MeshModel& m) {
  std::vector<BarCell> out;
  const int M = m.rows(), N = m.columns();
  if (M == 0 || N == 0) return out;
  const float c = (100.0f - m.BarPlotSpacing) / 100.0f;
  auto bar = [&](float base, float top, float x, float halfX, float z, float halfZ, int row, Vec3 v) {
    out.push_back({x - halfX, x + halfX, std::min(base, top), std::max(base, top), z - halfZ, z + halfZ, row, v});
  };
  switch (m.BarPlotLayout) {
    case 0:
      for (int i = 0; i < M; ++i)
        for (int j = 0; j < N; ++j) {
          const Vec3 v = m.vertex(i, j);
          bar(0, v.y, v.x, c / 2, v.z, c / 2, i, v);
        }
      break;
    case 1: {
      const float x0 = m.vertex(0, 0).x;
      for (int j = 0; j < N; ++j) {
        float up = 0, down = 0;
        for (int i = 0; i < M; ++i) {
          const Vec3 v = m.vertex(i, j);
          if (v.y >= 0) {
            bar(up, up + v.y, x0, c / 2, v.x, c / 2, i, v);
            up += v.y;
          } else {
            bar(down, down + v.y, x0, c / 2, v.x, c / 2, i, v);
            down += v.y;
          }
        }
      }
      break;
    }
    case 2: {
      const float x0 = m.vertex(0, 0).x;
      for (int j = 0; j < N; ++j)
        for (int i = 0; i < M; ++i) {
          const Vec3 v = m.vertex(i, j);
          const float w = v.x + (i - M / 2.0f) / (M + 1);
          bar(0, v.y, x0, c / 2, w, c / (2 * (M + 1)), i, v);
        }
      break;
    }
    default:
      break;
  }
  return out;
}

}  // namespace plot3d
