// TessellatePolygon: the vertex table, computed normals, the GLU callbacks and the block of
// nodes built from the triangles GLU emits.
#include "tessellation.h"

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "gcext/gc_containers.h"
#include "valuehelpers/value_casts.h"
#include "values/embedded.h"

namespace graphics {
namespace {

using GluCallback = void (*)();

bool contour_rows(int rows) { return rows == 3 || rows == 6 || rows == 7; }

const sMatrix* matrix_of(const sAnyval* v) {
  return v != nullptr && v->type == Mat ? reinterpret_cast<const sMatrix*>(v) : nullptr;
}

// Exact positions, -0 and +0 alike.
struct PositionKey {
  double p[3];
  bool operator==(const PositionKey& o) const { return p[0] == o.p[0] && p[1] == o.p[1] && p[2] == o.p[2]; }
};
struct PositionHash {
  size_t operator()(const PositionKey& k) const {
    uint64_t h = 1469598103934665603ull;
    for (double d : k.p) {
      const double v = d + 0.0;  // -0 as +0
      uint64_t bits;
      std::memcpy(&bits, &v, sizeof bits);
      h = (h ^ bits) * 1099511628211ull;
    }
    return static_cast<size_t>(h);
  }
};

// What the callbacks share for one polygon.
struct TessData {
  int colours = 0;                          // u
  std::vector<std::vector<double>> table;   // vertex records: position, normal (OpenGL order), colours
  std::unordered_map<PositionKey, int64_t, PositionHash> first_at;
  ExtentTracker extent;
  bool edge_flag = true;
  std::vector<int64_t> indices;
  std::vector<char> flags;
  std::vector<std::string> glu_errors;      // reported by GLU; the block is built regardless
  bool out_of_memory = false;               // a callback could not store what it was given

  int64_t add(std::vector<double> record) {
    const PositionKey key{{record[0], record[1], record[2]}};
    const auto index = static_cast<int64_t>(table.size());
    first_at.try_emplace(key, index);
    table.push_back(std::move(record));
    return index;
  }
  // The first entry at the record's position, else the nearest (the first on a tie).
  int64_t find(const double* r) const {
    if (auto it = first_at.find(PositionKey{{r[0], r[1], r[2]}}); it != first_at.end()) return it->second;
    int64_t best = 0;
    double best_d = INFINITY;
    for (size_t k = 0; k < table.size(); ++k) {
      double d = 0;
      for (int j = 0; j < 3; ++j) d += (table[k][j] - r[j]) * (table[k][j] - r[j]);
      if (d < best_d) {
        best_d = d;
        best = static_cast<int64_t>(k);
      }
    }
    return best;
  }
};

void TessBegin(GLenum, void*) {}
void TessEnd(void*) {}
void TessEdgeFlag(GLboolean flag, void* data) { static_cast<TessData*>(data)->edge_flag = flag != 0; }

// The callbacks run inside GLU: nothing may leave them by an exception.
void TessVertex(void* record, void* data) {
  auto* d = static_cast<TessData*>(data);
  if (record == nullptr || d->out_of_memory) return;
  try {
    const int64_t index = d->find(static_cast<const double*>(record));
    const std::vector<double>& entry = d->table[static_cast<size_t>(index)];
    d->extent.widen(entry[2], entry[0], entry[1]);
    d->indices.push_back(index);
    d->flags.push_back(d->edge_flag ? 1 : 0);
  } catch (const std::bad_alloc&) {
    d->out_of_memory = true;
  }
}

void TessCombine(GLdouble coords[3], void* vertex_data[4], GLfloat weights[4], void** out, void* data) {
  auto* d = static_cast<TessData*>(data);
  *out = nullptr;
  if (d->out_of_memory) return;
  try {
  const size_t size = 6 + static_cast<size_t>(d->colours);
  std::vector<double> record(size, 0.0);
  for (int j = 0; j < 3; ++j) record[j] = coords[j];
  for (size_t j = 3; j < size; ++j) {
    double sum = 0;
    for (int k = 3; k >= 0; --k)  // w0·a0 + (w1·a1 + (w2·a2 + w3·a3))
      if (vertex_data[k] != nullptr) sum = weights[k] * static_cast<const double*>(vertex_data[k])[j] + sum;
    record[j] = sum;
  }
  const int64_t index = d->add(std::move(record));
  *out = d->table[static_cast<size_t>(index)].data();
  } catch (const std::bad_alloc&) {
    d->out_of_memory = true;
  }
}

void TessError(GLenum error, void* data) {
  const auto* text = reinterpret_cast<const char*>(gluErrorString(error));
  try {
    static_cast<TessData*>(data)->glu_errors.emplace_back(text != nullptr ? text : "GLU error");
  } catch (const std::bad_alloc&) {
    static_cast<TessData*>(data)->out_of_memory = true;
  }
}

// The computed normal of column i: (next - cur) x (prev - cur) of the positions rounded to
// single precision, unit length, (0, 0, 0) when degenerate. Positions in OpenGL order. The
// differences and the product are taken in double, so no finite float overflows on the way.
void computed_normal(const std::vector<const double*>& positions, size_t i, double* normal) {
  const size_t m = positions.size();
  const double* cur = positions[i];
  const double* prev = positions[i == 0 ? m - 1 : i - 1];
  const double* next = positions[i + 1 == m ? 0 : i + 1];
  auto single = [](double x) { return static_cast<double>(static_cast<float>(x)); };
  double u[3], v[3];
  for (int j = 0; j < 3; ++j) {
    u[j] = single(prev[j]) - single(cur[j]);
    v[j] = single(next[j]) - single(cur[j]);
  }
  const double n[3] = {v[1] * u[2] - v[2] * u[1], v[2] * u[0] - v[0] * u[2], v[0] * u[1] - v[1] * u[0]};
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  for (int j = 0; j < 3; ++j) normal[j] = length == 0 ? 0.0 : single(n[j] / length);
}

// The contours of a polygon: a single contour matrix or the nested ones of a column.
bool contours_of(const sAnyval* polygon, ts::gc_vector<const sMatrix*>& out) {
  const sMatrix* p = matrix_of(polygon);
  if (p == nullptr) return false;
  if (p->data.dims[1] != 1) {
    out.push_back(p);
    return true;
  }
  if (p->data.dims[0] > 0 && p->data.rvp == nullptr) return false;
  for (int k = 0; k < p->data.dims[0]; ++k) out.push_back(matrix_of(embedded_value(p->data.rvp[k])));
  return true;
}

aMatrix* array_of(ItsAllocator* gc, const std::vector<std::vector<double>>& table, size_t from, size_t per) {
  aMatrix* m = MakeArray(gc, static_cast<int64_t>(table.size() * per));
  double* out = m->data.rvp;
  for (const std::vector<double>& record : table)
    for (size_t j = 0; j < per; ++j) *out++ = record[from + j];
  return m;
}

}  // namespace

Tessellator NewPolygonTessellator() {
  Tessellator tess(gluNewTess());
  if (!tess) return tess;
  GLUtesselator* t = tess.get();
  gluTessCallback(t, GLU_TESS_BEGIN_DATA, reinterpret_cast<GluCallback>(&TessBegin));
  gluTessCallback(t, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<GluCallback>(&TessEdgeFlag));
  gluTessCallback(t, GLU_TESS_VERTEX_DATA, reinterpret_cast<GluCallback>(&TessVertex));
  gluTessCallback(t, GLU_TESS_END_DATA, reinterpret_cast<GluCallback>(&TessEnd));
  gluTessCallback(t, GLU_TESS_ERROR_DATA, reinterpret_cast<GluCallback>(&TessError));
  gluTessCallback(t, GLU_TESS_COMBINE_DATA, reinterpret_cast<GluCallback>(&TessCombine));
  gluTessProperty(t, GLU_TESS_WINDING_RULE, kWindingNonzero);
  return tess;
}

bool IsPolygonDescription(const sAnyval* value) {
  const sMatrix* p = matrix_of(value);
  if (p == nullptr) return false;
  if (p->data.dims[1] != 1) return contour_rows(p->data.dims[0]) && p->data.dims[1] >= 2;
  if (p->data.dims[0] > 0 && p->data.rvp == nullptr) return false;
  for (int k = 0; k < p->data.dims[0]; ++k) {
    const sMatrix* c = matrix_of(embedded_value(p->data.rvp[k]));
    if (c == nullptr || !contour_rows(c->data.dims[0])) return false;
  }
  return true;
}

Anyval* TessellatePolygon(XfnCallContext* ctx, const sCons* chain, const sAnyval* polygon, GLUtesselator* tess,
                          int position) {
  ts::gc_vector<const sMatrix*> contours;
  if (!contours_of(polygon, contours)) return graphics_error(ctx, 29, position);
  for (const sMatrix* c : contours) {
    if (c == nullptr) return graphics_error(ctx, 29, position);
    const int rows = c->data.dims[0], cols = c->data.dims[1];
    if (!((rows == 3 && cols >= 3) || rows == 6 || rows == 7)) return graphics_error(ctx, 29, position);
    if (cols > 0 && c->data.rvp == nullptr) return graphics_error(ctx, 29, position);
    if (rows != contours[0]->data.dims[0] || (c->data.ivp != nullptr) != (contours[0]->data.ivp != nullptr))
      return graphics_error(ctx, 28, position);
  }
  TessData data;
  const int rows = contours.empty() ? 3 : contours[0]->data.dims[0];
  data.colours = rows == 3 ? 0 : rows - 3;
  const size_t size = 6 + static_cast<size_t>(data.colours);
  // The vertex records, contour by contour; only finite values reach GLU and the arrays.
  std::vector<size_t> first_of;
  for (const sMatrix* c : contours) {
    first_of.push_back(data.table.size());
    std::vector<const double*> positions;
    for (int64_t i = 0; i < c->data.dims[1]; ++i) {
      const double* re = c->data.rvp + i * c->_anr;
      std::vector<double> record(size);
      record[0] = re[1];
      record[1] = re[2];
      record[2] = re[0];
      if (c->data.ivp != nullptr) {
        const double* im = c->data.ivp + i * c->_anr;
        record[3] = im[1];
        record[4] = im[2];
        record[5] = im[0];
      }
      for (int j = 0; j < data.colours; ++j) record[6 + j] = re[3 + j];
      for (double x : record)
        if (!std::isfinite(x)) return graphics_error(ctx, 29, position);
      // Normals are computed from positions rounded to single precision.
      if (c->data.ivp == nullptr)
        for (int j = 0; j < 3; ++j)
          if (std::fabs(record[j]) > FLT_MAX) return graphics_error(ctx, 22, 0);
      data.add(std::move(record));
    }
    if (c->data.ivp == nullptr) {
      const size_t first = first_of.back();
      for (size_t k = first; k < data.table.size(); ++k) positions.push_back(data.table[k].data());
      for (size_t k = 0; k < positions.size(); ++k) computed_normal(positions, k, data.table[first + k].data() + 3);
    }
  }
  const size_t given = data.table.size();
  // GLU's own arithmetic on degenerate input must not leave fault flags behind for the caller.
  std::fexcept_t flags;
  std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
  gluTessBeginPolygon(tess, &data);
  for (size_t c = 0; c < contours.size(); ++c) {
    gluTessBeginContour(tess);
    const size_t end = c + 1 < contours.size() ? first_of[c + 1] : given;
    for (size_t k = first_of[c]; k < end; ++k) gluTessVertex(tess, data.table[k].data(), data.table[k].data());
    gluTessEndContour(tess);
  }
  gluTessEndPolygon(tess);
  std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
  if (data.out_of_memory) throw std::bad_alloc();

  ItsAllocator* gc = ctx->gc;
  aMatrix* positions = array_of(gc, data.table, 0, 3);
  aMatrix* normals = array_of(gc, data.table, 3, 3);
  aMatrix* colours = data.colours > 0 ? array_of(gc, data.table, 6, static_cast<size_t>(data.colours)) : nullptr;
  NodeChain out(gc, chain);
  out.add(MakeExtent(gc, data.extent));
  auto enable = [&](uint32_t state) { out.add(MakeGLCommand(gc, GlEntry::glEnableClientState, {int_word(state)})); };
  auto disable = [&](uint32_t state) { out.add(MakeGLCommand(gc, GlEntry::glDisableClientState, {int_word(state)})); };
  enable(kGlVertexArray);
  out.add(MakeGLCommand(gc, GlEntry::glVertexPointer, {int_word(3), int_word(kGlDouble), int_word(0), array_word(positions)}));
  enable(kGlNormalArray);
  out.add(MakeGLCommand(gc, GlEntry::glNormalPointer, {int_word(kGlDouble), int_word(0), array_word(normals)}));
  if (colours != nullptr) {
    enable(kGlColorArray);
    out.add(MakeGLCommand(gc, GlEntry::glColorPointer,
                          {int_word(data.colours), int_word(kGlDouble), int_word(0), array_word(colours)}));
  }
  out.add(MakeGLCommand(gc, GlEntry::glBegin, {int_word(4)}));
  char in_force = 1;
  for (size_t k = 0; k < data.indices.size(); ++k) {
    if (data.flags[k] != in_force) {
      in_force = data.flags[k];
      out.add(MakeGLCommand(gc, GlEntry::glEdgeFlag, {int_word(in_force)}));
    }
    out.add(MakeGLCommand(gc, GlEntry::glArrayElement, {int_word(static_cast<double>(data.indices[k]))}));
  }
  out.add(MakeGLCommand(gc, GlEntry::glEnd, {}));
  disable(kGlVertexArray);
  disable(kGlNormalArray);
  if (colours != nullptr) disable(kGlColorArray);
  return out.list();
}

}  // namespace graphics
