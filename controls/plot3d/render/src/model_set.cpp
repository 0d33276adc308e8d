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
