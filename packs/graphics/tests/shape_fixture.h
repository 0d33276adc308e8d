// Shapes of graphics lists: point and contour matrices, nested vectors, and a reader of the
// blocks the shapes write.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/gl_entries.h"
#include "graphics/replay.h"
#include "graphics/shape_builders.h"
#include "graphics_fixture.h"
#include "recording_backend.h"

namespace graphics_test {

using Calls = std::vector<std::string>;
using Variable = Anyval* (*)(XfnCallContext*, int32_t, Anyval**);

// What one list holds, in replay order.
struct Block {
  std::vector<double> positions, normals, colours;  // as the arrays store them
  uint32_t position_type = 0, normal_type = 0, colour_type = 0;
  int colour_size = 0;
  std::vector<int64_t> indices;  // glArrayElement in order
  std::vector<int> flags;        // the edge flag in force at each index
  std::vector<std::vector<double>> extents;
};

class ShapeTest : public GraphicsTest {
 protected:
  Anyval* var(Variable f, ts::gc_vector<Anyval*> args) { return f(&ctx_, static_cast<int32_t>(args.size()), args.data()); }
  // A matrix from its rows.
  Anyval* rows(const std::vector<std::vector<double>>& by_rows, const std::vector<std::vector<double>>& im = {}) {
    std::vector<double> re, imag;
    for (const auto& r : by_rows) re.insert(re.end(), r.begin(), r.end());
    for (const auto& r : im) imag.insert(imag.end(), r.begin(), r.end());
    const int n = by_rows.empty() ? 0 : static_cast<int>(by_rows[0].size());
    return reinterpret_cast<Anyval*>(
        ts::testing::matrix_from_rows(gc_, static_cast<int>(by_rows.size()), n, re, imag));
  }
  // A planar contour (z = 0) through points (x, y).
  Anyval* contour(const std::vector<std::pair<double, double>>& points) {
    std::vector<double> x, y, z;
    for (auto [px, py] : points) {
      x.push_back(px);
      y.push_back(py);
      z.push_back(0);
    }
    return rows({x, y, z});
  }
  // A one-column matrix of nested values.
  Anyval* nested(ts::gc_vector<Anyval*> elements) {
    aMatrix* m = aMatrix::mk(gc_, static_cast<int>(elements.size()), 1, nullptr, nullptr);
    for (size_t k = 0; k < elements.size(); ++k)
      m->data.rvp[k] = make_embedded(reinterpret_cast<const sAnyval*>(elements[k]));
    m->_flags |= MATRIX_HAS_EMBEDDED;
    return reinterpret_cast<Anyval*>(m);
  }
  Calls replay(const Anyval* list) {
    RecordingBackend backend;
    std::string reason;
    if (!replay_graphics_list(list, backend, &reason)) return {"rejected: " + reason};
    return backend.calls;
  }

  static std::vector<double> array_values(const sMatrix* m, uint32_t type) {
    const int64_t n = m->data.dims[0];
    if (type != kGlFloat) return std::vector<double>(m->data.rvp, m->data.rvp + n);
    std::vector<double> out;
    for (int64_t k = 0; k < 2 * n; ++k) {
      float f;
      std::memcpy(&f, reinterpret_cast<const char*>(m->data.rvp) + 4 * k, sizeof f);
      out.push_back(f);
    }
    return out;
  }
  static const sMatrix* array_at(const sMatrix* node, int word) {
    return reinterpret_cast<const sMatrix*>(embedded_value(node->data.rvp[word]));
  }

  static Block read_block(const Anyval* list) {
    Block b;
    if (!is_kind(list, GraphicsList)) {
      ADD_FAILURE() << "not a graphics list: " << error_of(list);
      return b;
    }
    ts::gc_vector<const sMatrix*> nodes;
    for (const sCons* c = reinterpret_cast<const sList*>(list)->_list; c != nullptr; c = c->_tl)
      if (c->_hd->type == Mat) nodes.insert(nodes.begin(), reinterpret_cast<const sMatrix*>(c->_hd));
    int flag = 1;
    for (const sMatrix* n : nodes) {
      const double* w = n->data.rvp;
      switch (static_cast<GlEntry>(static_cast<int>(w[0]))) {
        case GlEntry::extent: b.extents.emplace_back(w + 1, w + 7); break;
        case GlEntry::glVertexPointer:
          b.position_type = static_cast<uint32_t>(w[2]);
          b.positions = array_values(array_at(n, 4), b.position_type);
          break;
        case GlEntry::glNormalPointer:
          b.normal_type = static_cast<uint32_t>(w[1]);
          b.normals = array_values(array_at(n, 3), b.normal_type);
          break;
        case GlEntry::glColorPointer:
          b.colour_size = static_cast<int>(w[1]);
          b.colour_type = static_cast<uint32_t>(w[2]);
          b.colours = array_values(array_at(n, 4), b.colour_type);
          break;
        case GlEntry::glEdgeFlag: flag = static_cast<int>(w[1]); break;
        case GlEntry::glArrayElement:
          b.indices.push_back(static_cast<int64_t>(w[1]));
          b.flags.push_back(flag);
          break;
        default: break;
      }
    }
    return b;
  }
};

}  // namespace graphics_test
