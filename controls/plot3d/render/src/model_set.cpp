#include "plot3d/model_set.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace plot3d {

namespace {

constexpr float kFloatMax = 3.4028235e38f;

struct RangeTracker {
  Vec3 lo{kFloatMax, kFloatMax, kFloatMax};
  Vec3 hi{-kFloatMax, -kFloatMax, -kFloatMax};
  void add(Vec3 v) {
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], v[a]);
      hi[a] = std::max(hi[a], v[a]);
    }
  }
};

}  // namespace

PlotModel& ModelSet::model(int n) {
  auto& slot = models_[n];
  if (!slot) slot = std::make_unique<PlotModel>();
  return *slot;
}

PlotModel* ModelSet::find(int n) const {
  auto it = models_.find(n);
  return it == models_.end() ? nullptr : it->second.get();
}

void ModelSet::reset_scene_bounds() {
  bounds_ = Extent{};
  boundsEmpty_ = true;
}

void ModelSet::install(int n, std::unique_ptr<PlotModel> m, bool vector_like) {
  // The extent in force, padded on drawing x and z for vector fields.
  Extent e = m->box_in_force();
  if (vector_like) {
    e.min.x -= 1.4f;
    e.max.x += 1.4f;
    e.min.z -= 1.4f;
    e.max.z += 1.4f;
    m->dataRange = e;
  }
  if (boundsEmpty_) {
    bounds_ = e;
    boundsEmpty_ = false;
  } else {
    for (int a = 0; a < 3; ++a) {
      bounds_.min[a] = std::min(bounds_.min[a], e.min[a]);
      bounds_.max[a] = std::max(bounds_.max[a], e.max[a]);
    }
  }
  // Degenerate bounds are widened by 1% of the coordinate (by 1 at 0).
  auto widen = [this](int a) {
    const float lo = bounds_.min[a];
    const float d = lo != 0 ? 0.01f * lo : 1.0f;
    bounds_.min[a] = lo - d;
    bounds_.max[a] = lo + d;
  };
  auto flat = [this](int a) { return bounds_.max[a] - bounds_.min[a] == 0; };
  if (vector_like) {
    if (flat(0) && flat(2)) {
      widen(0);
      widen(2);
    }
  } else if (flat(0) && flat(1) && flat(2)) {
    widen(0);
    widen(1);
    widen(2);
  }
  m->inUse = 1;
  m->hasData = 1;
  models_[n] = std::move(m);
  modified = true;
}

template <class M, class Fill>
bool ModelSet::build(int* counter, bool vector_like, Fill&& fill) {
  const int n = *counter;
  *counter = n + 1;
  std::unique_ptr<M> m;
  try {
    m = std::make_unique<M>();
  } catch (const std::bad_alloc&) {
    errors_.push_back({n, kNotEnoughMemory});
    return false;
  }
  PlotModel& placeholder = model(n);
  m->copy_settings(placeholder);
  m->origin = origin;
  try {
    fill(*m);
  } catch (const PlotInterrupted&) {
    throw;
  } catch (const Failure& f) {
    errors_.push_back({n, f.what()});
    return false;
  } catch (const std::bad_alloc&) {
    errors_.push_back({n, kNotEnoughMemory});
    return false;
  }
  m->boxValid = 0;
  install(n, std::move(m), vector_like);
  return true;
}

bool ModelSet::build_other(int* counter, std::unique_ptr<PlotModel> m,
                           const std::function<const char*(PlotModel&)>& fill) {
  const int n = *counter;
  *counter = n + 1;
  m->copy_settings(model(n));
  m->origin = origin;
  const char* failure = nullptr;
  try {
    failure = fill(*m);
  } catch (const std::bad_alloc&) {
    failure = kNotEnoughMemory;
  }
  if (failure != nullptr) {
    errors_.push_back({n, failure});
    return false;
  }
  m->boxValid = 0;
  install(n, std::move(m), false);
  return true;
}

bool ModelSet::build_height_grid(Plane plane, int rows, int columns, int* counter, const InterruptQuery& interrupted) {
  return build<HeightModel>(counter, false, [&](HeightModel& m) {
    if (rows <= 0 || columns <= 0) throw Failure(kMustBeArray);
    std::vector<float> heights(static_cast<size_t>(rows) * static_cast<size_t>(columns));
    double lo = 3.4028235e38, hi = -3.4028235e38;
    for (int i = 0; i < rows; ++i) {
      for (int j = 0; j < columns; ++j) {
        const double v = plane.at(i, j, rows);
        if (!std::isfinite(v)) throw Failure(kNonScalarValue);
        heights[static_cast<size_t>(i + j * rows)] = static_cast<float>(v);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
      if (interrupted && interrupted()) throw PlotInterrupted();
    }
    const float o = static_cast<float>(origin);
    m.dataRange = Extent::make({o, float(lo), o}, {o + float(columns - 1), float(hi), o + float(rows - 1)});
    m.boxValid = 0;
    m.set_heights(std::move(heights), rows, columns);
  });
}

bool ModelSet::build_xyz_mesh(Plane x, Plane y, Plane z, int rows, int columns, int* counter) {
  return build<MeshModel>(counter, false, [&](MeshModel& m) {
    if (rows <= 0 || columns <= 0) throw Failure(kMustBeArray);
    std::vector<Vec3> v(static_cast<size_t>(rows) * static_cast<size_t>(columns));
    RangeTracker range;
    for (int j = 0; j < columns; ++j) {
      for (int i = 0; i < rows; ++i) {
        const float px = float(x.at(i, j, rows)), py = float(y.at(i, j, rows)), pz = float(z.at(i, j, rows));
        if (!std::isfinite(double(px)) || !std::isfinite(double(py)) || !std::isfinite(double(pz)))
          throw Failure(kFailedToCreateSurface);
        const Vec3 p{py, pz, px};
        v[static_cast<size_t>(i + j * rows)] = p;
        range.add(p);
      }
    }
    m.dataRange = Extent::make(range.lo, range.hi);
    m.set_grid(std::move(v), rows, columns);
  });
}

const char* check_xyz_matrices(const XyzMatrices& m, bool* complex) {
  const XyzMatrix* all[3] = {&m.x, &m.y, &m.z};
  for (const XyzMatrix* a : all)
    if (!a->isArray) return kMustBeArray;
  for (const XyzMatrix* a : all)
    if (a->rows != m.x.rows || a->columns != m.x.columns) return kArraySizeMismatch;
  const bool c = m.x.imaginary.data != nullptr;
  for (const XyzMatrix* a : all)
    if ((a->imaginary.data != nullptr) != c) return kCannotMixRealAndComplex;
  if (complex) *complex = c;
  return nullptr;
}

namespace {

// Vertex (y, z, x) of element (i, j) of three planes, in the drawing's axis order.
Vec3 model_set_xyz_vertex(const Plane& x, const Plane& y, const Plane& z, int i, int j, int rows) {
  return {float(y.at(i, j, rows)), float(z.at(i, j, rows)), float(x.at(i, j, rows))};
}

bool model_set_finite(Vec3 v) {
  return std::isfinite(double(v.x)) && std::isfinite(double(v.y)) && std::isfinite(double(v.z));
}

}  // namespace

bool ModelSet::build_xyz_mesh(const XyzMatrices& xyz, int* counter, const InterruptQuery& interrupted) {
  return build<MeshModel>(counter, false, [&](MeshModel& m) {
    bool complex = false;
    if (const char* failure = check_xyz_matrices(xyz, &complex)) throw Failure(failure);
    const int rows = xyz.x.rows, columns = xyz.x.columns;
    if (rows <= 0 || columns <= 0) throw Failure(kMustBeArray);
    const size_t count = static_cast<size_t>(rows) * static_cast<size_t>(columns);
    std::vector<Vec3> v(count), normals(complex ? count : 0);
    RangeTracker range;
    for (int j = 0; j < columns; ++j) {
      for (int i = 0; i < rows; ++i) {
        const Vec3 p = model_set_xyz_vertex(xyz.x.real, xyz.y.real, xyz.z.real, i, j, rows);
        if (!model_set_finite(p)) throw Failure(kFailedToCreateSurface);
        const size_t k = static_cast<size_t>(i + j * rows);
        v[k] = p;
        if (complex) normals[k] = model_set_xyz_vertex(xyz.x.imaginary, xyz.y.imaginary, xyz.z.imaginary, i, j, rows);
        range.add(p);
      }
      if (interrupted && interrupted()) throw PlotInterrupted();
    }
    m.dataRange = Extent::make(range.lo, range.hi);
    m.set_grid(std::move(v), rows, columns, std::move(normals));
  });
}

bool ModelSet::build_volume(const std::vector<XyzMatrices>& layers, int* counter) {
  return build<VolumeModel>(counter, true, [&](VolumeModel& m) {
    if (layers.empty()) throw Failure(kFailedToCreateSurface);
    // The grid size of the first present matrix of the first layer.
    int rows = 0, columns = 0;
    for (const XyzMatrix* a : {&layers[0].x, &layers[0].y, &layers[0].z}) {
      if (a->isArray) {
        rows = a->rows;
        columns = a->columns;
        break;
      }
    }
    const size_t grid = static_cast<size_t>(std::max(rows, 0)) * static_cast<size_t>(std::max(columns, 0));
    std::vector<Vec3> v;
    RangeTracker range;
    for (const XyzMatrices& layer : layers) {
      if (const char* failure = check_xyz_matrices(layer, nullptr)) throw Failure(failure);
      if (layer.x.rows != rows || layer.x.columns != columns) throw Failure(kArraySizeMismatch);
      if (grid == 0) throw Failure(kMustBeArray);
      const size_t base = v.size();
      v.resize(base + grid);
      for (int j = 0; j < columns; ++j) {
        for (int i = 0; i < rows; ++i) {
          const Vec3 p = model_set_xyz_vertex(layer.x.real, layer.y.real, layer.z.real, i, j, rows);
          if (!model_set_finite(p)) throw Failure(kFailedToCreateSurface);
          v[base + static_cast<size_t>(i + j * rows)] = p;
          range.add(p);
        }
      }
    }
    m.dataRange = Extent::make(range.lo, range.hi);
    m.set_layers(std::move(v), static_cast<int>(layers.size()), rows, columns);
  });
}

bool ModelSet::build_vector_field(Plane a, Plane b, int rows, int columns, int* counter,
                                  const InterruptQuery& interrupted) {
  return build<MeshModel>(counter, true, [&](MeshModel& m) {
    if (rows <= 1 || columns <= 1) throw Failure(kMustBeMultidimensional);
    std::vector<Vec3> v(static_cast<size_t>(rows) * static_cast<size_t>(columns));
    double longest = -3.4028234663852886e38;
    for (int j = 0; j < columns; ++j) {
      for (int i = 0; i < rows; ++i) {
        const float bv = float(b.at(i, j, rows));
        const double av = a.at(i, j, rows);
        if (!std::isfinite(av) || !std::isfinite(double(bv))) throw Failure(kNonScalarValue);
        longest = std::max(longest, std::sqrt(av * av + double(bv) * bv));
        v[static_cast<size_t>(i + j * rows)] = {bv, 0.0f, float(av)};
      }
      if (interrupted && interrupted()) throw PlotInterrupted();
    }
    const float o = static_cast<float>(origin);
    m.dataRange = Extent::make({o, 0, o}, {o + float(columns - 1), 0, o + float(rows - 1)});
    m.set_grid(std::move(v), rows, columns, longest);
  });
}

}  // namespace plot3d
