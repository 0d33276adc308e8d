// Region growing: blocks fitted by polynomials and merged greedily, cheapest boundary (merge
// cost per unit of boundary length) first, with the region graph kept as maximal boundaries.
#include <algorithm>
#include <limits>
#include <new>
#include <set>
#include <tuple>
#include <vector>

#include "img_erg_fit.h"
#include "img_support.h"
#include "numlib/image_regions.h"
#include "numlib/matrix_set.h"

namespace numlib {
namespace {

using namespace erg;

struct Vertex {
  int degree = 0;
  bool loop = false;
};

struct Segment {
  char kind = 0;  // 'h' or 'v'
  int from = -1, to = -1;
  int next = -1;
};

struct Boundary {
  uint32_t length = 0;
  double cost = 0;
  bool closed = false, alive = false;
  int side[2] = {-1, -1};
  int end[2] = {-1, -1};
  int first = -1, last = -1;  // segment chain
  uint64_t order = 0;         // position among equal costs
};

// Link 2b + s of boundary b sits in the list of region side[s].
struct Link {
  int prev = -1, next = -1;
};

struct Region {
  int parent = 0;
  int head = -1, tail = -1;
};

class Growth {
 public:
  Growth(const _mat_set* planes, const double* weights, int degree, bool tensor, int bh, int bw,
         mutil_interrupt_context* ctx)
      : planes_(planes), weights_(weights), degree_(degree), tensor_(tensor), bh_(bh), bw_(bw),
        work_(ctx) {
    nrow_ = planes->mats[0].nrow;
    ncol_ = planes->mats[0].ncol;
    np_ = planes->nmat;
    nb_ = basis_count(degree, tensor);
    R_ = nrow_ / bh;
    C_ = ncol_ / bw;
  }

  _mutil_errcode run(int target, double scale) {
    try {
      if (const _mutil_errcode e = start()) return e;
      const double n = double(nrow_) * ncol_, cell = double(bh_) * bw_;
      if (work_.add(std::floor(80 * n / cell) + 70)) return MUTIL_ERR_INTERRUPT;
      while (live_ > target && min_cost_ < scale) {
        if (const _mutil_errcode e = merge()) return e;
        if (set_.empty()) return MUTIL_ERR_ACCESS_BOUNDS;
        if (work_.add(std::floor(120 * n / cell) + 100)) return MUTIL_ERR_INTERRUPT;
      }
      return resolve_labels();
    } catch (const std::bad_alloc&) {
      return MUTIL_ERR_MEM_ALLOC;
    }
  }

  int regions() const { return live_; }
  double final_scale() const { return min_cost_; }
  _mutil_errcode write(_mat_set* approximation, _univ_mat* boundaries, _univ_mat* labels,
                       _mat_set* coefficients);

 private:
  int vertex(int gr, int gc) const { return gr * (C_ + 1) + gc; }
  int block_of(int r, int c) const { return (r / bh_) * C_ + c / bw_; }
  double* gram(int b) { return &gram_[size_t(b) * nb_ * nb_]; }
  double* moments(int b) { return &moments_[size_t(b) * np_ * nb_]; }
  double* coef(int b) { return &coef_[size_t(b) * np_ * nb_]; }
  void phi_at(int r, int c, double* phi) const {
    basis_values(double(c) / ncol_ - 0.5, double(r) / nrow_ - 0.5, degree_, tensor_, phi);
  }

  _mutil_errcode start();
  _mutil_errcode fit(int b);
  _mutil_errcode cost(int b, double* out);
  _mutil_errcode merge();
  _mutil_errcode resolve_labels();
  void append(int region, int link);
  void unlink(int region, int link);
  void enter(int b);
  void leave(int b);
  void drop(int b);
  int find_region(int b);
  _mutil_errcode join(int x, int y, int v);
  _mutil_errcode join_at(int v, int exclude, int a, int b);

  const _mat_set* planes_;
  const double* weights_;
  int degree_;
  bool tensor_;
  int bh_, bw_;
  Work work_;
  int nrow_ = 0, ncol_ = 0, np_ = 0, nb_ = 0, R_ = 0, C_ = 0;
  int live_ = 0;
  double min_cost_ = 0;
  uint64_t entered_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Segment> segments_;
  std::vector<Boundary> bounds_;
  std::vector<Link> links_;
  std::vector<Region> regions_;
  std::vector<double> gram_, moments_, coef_;
  std::vector<double> diag_, fac_, inv_, tmp_, va_, vb_;
  std::vector<int> label_;  // per block, after the merging
  std::set<std::tuple<double, uint64_t, int>> set_;
};

void Growth::append(int region, int link) {
  Region& g = regions_[size_t(region)];
  links_[size_t(link)] = {g.tail, -1};
  if (g.tail >= 0) links_[size_t(g.tail)].next = link;
  else g.head = link;
  g.tail = link;
}

void Growth::unlink(int region, int link) {
  Region& g = regions_[size_t(region)];
  const Link l = links_[size_t(link)];
  if (l.prev >= 0) links_[size_t(l.prev)].next = l.next;
  else g.head = l.next;
  if (l.next >= 0) links_[size_t(l.next)].prev = l.prev;
  else g.tail = l.prev;
  links_[size_t(link)] = {};
}

void Growth::enter(int b) {
  Boundary& x = bounds_[size_t(b)];
  x.order = entered_++;
  set_.emplace(x.cost, x.order, b);
}

void Growth::leave(int b) {
  const Boundary& x = bounds_[size_t(b)];
  set_.erase({x.cost, x.order, b});
}

// Takes a boundary out of both side lists and the ordered set.
void Growth::drop(int b) {
  Boundary& x = bounds_[size_t(b)];
  leave(b);
  unlink(x.side[0], 2 * b);
  unlink(x.side[1], 2 * b + 1);
  x.alive = false;
}

_mutil_errcode Growth::fit(int b) {
  fac_.assign(gram(b), gram(b) + nb_ * nb_);
  if (!cholesky(fac_.data(), nb_, diag_.data())) return MUTIL_ERR_SINGULAR_MATRIX;
  for (int p = 0; p < np_; ++p)
    cholesky_solve(fac_.data(), nb_, diag_.data(), moments(b) + p * nb_, coef(b) + p * nb_);
  return MUTIL_ERR_OK;
}

_mutil_errcode Growth::cost(int b, double* out) {
  const Boundary& x = bounds_[size_t(b)];
  const int A = x.side[0], B = x.side[1];
  const int n = nb_;
  const double *ga = gram(A), *gb = gram(B);
  for (int k = 0; k < n * n; ++k) fac_[size_t(k)] = ga[k] + gb[k];
  if (!cholesky(fac_.data(), n, diag_.data())) return MUTIL_ERR_SINGULAR_MATRIX;
  cholesky_inverse(fac_.data(), n, diag_.data(), tmp_.data(), inv_.data());
  double total = 0;
  for (int p = 0; p < np_; ++p) {
    const double *ca = coef(A) + p * n, *cb = coef(B) + p * n;
    // va = delta^T G_A; vb = va S^-1; va = vb G_B; q = va . delta
    for (int j = 0; j < n; ++j) {
      double s = 0;
      for (int i = 0; i < n; ++i) s += (ca[i] - cb[i]) * ga[i * n + j];
      va_[size_t(j)] = s;
    }
    for (int j = 0; j < n; ++j) {
      double s = 0;
      for (int i = 0; i < n; ++i) s += va_[size_t(i)] * inv_[size_t(i * n + j)];
      vb_[size_t(j)] = s;
    }
    double q = 0;
    for (int j = 0; j < n; ++j) {
      double s = 0;
      for (int i = 0; i < n; ++i) s += vb_[size_t(i)] * gb[i * n + j];
      q += s * (ca[j] - cb[j]);
    }
    total += weights_[p] * q;
  }
  double c = total / x.length;
  if (c < 0 && std::fabs(c) < 1e-9) c = 0;
  if (c <= -1e-9) return MUTIL_ERR_ROUNDOFF;
  *out = c;
  return MUTIL_ERR_OK;
}

_mutil_errcode Growth::start() {
  const int blocks = R_ * C_;
  live_ = blocks;
  vertices_.assign(size_t(R_ + 1) * (C_ + 1), {});
  for (int gr = 0; gr <= R_; ++gr) {
    for (int gc = 0; gc <= C_; ++gc) {
      const bool row_edge = gr == 0 || gr == R_, col_edge = gc == 0 || gc == C_;
      vertices_[size_t(vertex(gr, gc))].degree = row_edge && col_edge ? 0 : (row_edge || col_edge ? 1 : 4);
    }
  }
  const int edges = (R_ + 1) * C_ + R_ * (C_ + 1);
  segments_.assign(size_t(edges), {});
  bounds_.assign(size_t(edges), {});
  links_.assign(size_t(edges) * 2, {});
  regions_.assign(size_t(blocks), {});
  gram_.assign(size_t(blocks) * nb_ * nb_, 0.0);
  moments_.assign(size_t(blocks) * np_ * nb_, 0.0);
  coef_.assign(size_t(blocks) * np_ * nb_, 0.0);
  diag_.assign(size_t(nb_), 0.0);
  fac_.assign(size_t(nb_) * nb_, 0.0);
  inv_ = tmp_ = fac_;
  va_ = vb_ = diag_;
  std::vector<double> phi(static_cast<size_t>(nb_));
  for (int r = 0; r < nrow_; ++r) {
    for (int c = 0; c < ncol_; ++c) {
      const int b = block_of(r, c);
      phi_at(r, c, phi.data());
      double* g = gram(b);
      for (int i = 0; i < nb_; ++i)
        for (int j = 0; j < nb_; ++j) g[i * nb_ + j] += phi[size_t(i)] * phi[size_t(j)];
      for (int p = 0; p < np_; ++p) {
        const double u = element_as_double(&planes_->mats[p], int64_t(r) * ncol_ + c);
        double* m = moments(b) + p * nb_;
        for (int i = 0; i < nb_; ++i) m[i] += u * phi[size_t(i)];
      }
    }
  }
  for (int b = 0; b < blocks; ++b) {
    if (const _mutil_errcode e = fit(b)) return e;
    regions_[size_t(b)].parent = b;
  }
  auto make = [&](int index, char kind, int length, int from, int to, int a, int b) {
    segments_[size_t(index)] = {kind, from, to, -1};
    Boundary& x = bounds_[size_t(index)];
    x.length = uint32_t(length);
    x.side[0] = a;
    x.side[1] = b;
    x.end[0] = from;
    x.end[1] = to;
    x.first = x.last = index;
    x.alive = true;
    append(a, 2 * index);
    append(b, 2 * index + 1);
    return cost(index, &x.cost);
  };
  for (int line = 1; line < R_; ++line)
    for (int bc = 0; bc < C_; ++bc)
      if (const _mutil_errcode e = make(line * C_ + bc, 'h', bw_, vertex(line, bc),
                                        vertex(line, bc + 1), (line - 1) * C_ + bc, line * C_ + bc))
        return e;
  for (int br = 0; br < R_; ++br)
    for (int line = 1; line < C_; ++line)
      if (const _mutil_errcode e =
              make((R_ + 1) * C_ + br * (C_ + 1) + line, 'v', bh_, vertex(br, line),
                   vertex(br + 1, line), br * C_ + line - 1, br * C_ + line))
        return e;
  for (int b = 0; b < edges; ++b)
    if (bounds_[size_t(b)].alive) enter(b);
  min_cost_ = set_.empty() ? 0 : std::get<0>(*set_.begin());
  return MUTIL_ERR_OK;
}

// Boundary x absorbs boundary y at their common end v.
_mutil_errcode Growth::join(int x, int y, int v) {
  if (x == y) return MUTIL_ERR_ILLEGAL_ADDRESS;
  Boundary& X = bounds_[size_t(x)];
  Boundary& Y = bounds_[size_t(y)];
  const int xi = X.end[0] == v ? 0 : (X.end[1] == v ? 1 : -1);
  const int yi = Y.end[0] == v ? 0 : (Y.end[1] == v ? 1 : -1);
  if (xi < 0 || yi < 0) return MUTIL_ERR_ILLEGAL_VALUE;
  segments_[size_t(X.last)].next = Y.first;
  X.last = Y.last;
  X.length += Y.length;
  X.end[xi] = Y.end[1 - yi];
  drop(y);
  if (X.end[0] == X.end[1]) {
    X.closed = true;
    Vertex& w = vertices_[size_t(X.end[0])];
    w.loop = true;
    --w.degree;
  }
  return MUTIL_ERR_OK;
}

// Joins the two live boundaries other than exclude that end at v, looked up in the lists of
// regions a and then b (b may be -1): the first found absorbs the second.
_mutil_errcode Growth::join_at(int v, int exclude, int a, int b) {
  const Vertex& w = vertices_[size_t(v)];
  if (w.degree != 2 || w.loop) return MUTIL_ERR_OK;
  int found[2] = {-1, -1}, n = 0;
  for (int region : {a, b}) {
    if (region < 0) continue;
    for (int l = regions_[size_t(region)].head; l >= 0; l = links_[size_t(l)].next) {
      const int k = l / 2;
      const Boundary& x = bounds_[size_t(k)];
      if (k == exclude || !x.alive || (x.end[0] != v && x.end[1] != v)) continue;
      if (n > 0 && found[0] == k) continue;
      if (n == 2) {
        if (found[1] != k) return MUTIL_ERR_ILLEGAL_VALUE;
        continue;
      }
      found[n++] = k;
    }
  }
  if (n != 2) return MUTIL_ERR_ILLEGAL_VALUE;
  return join(found[0], found[1], v);
}

_mutil_errcode Growth::merge() {
  const int beta = std::get<2>(*set_.begin());
  Boundary& bt = bounds_[size_t(beta)];
  if (bt.side[0] > bt.side[1]) {
    std::swap(bt.side[0], bt.side[1]);
    // Keep each link in the list of its side.
    std::swap(links_[size_t(2 * beta)], links_[size_t(2 * beta + 1)]);
    for (int s = 0; s < 2; ++s) {
      const Link& l = links_[size_t(2 * beta + s)];
      Region& g = regions_[size_t(bt.side[s])];
      if (l.prev >= 0) links_[size_t(l.prev)].next = 2 * beta + s;
      else g.head = 2 * beta + s;
      if (l.next >= 0) links_[size_t(l.next)].prev = 2 * beta + s;
      else g.tail = 2 * beta + s;
    }
  }
  const int A = bt.side[0], B = bt.side[1];
  regions_[size_t(B)].parent = A;
  for (int k = 0; k < nb_ * nb_; ++k) gram(A)[k] += gram(B)[k];
  for (int k = 0; k < np_ * nb_; ++k) moments(A)[k] += moments(B)[k];
  if (const _mutil_errcode e = fit(A)) return e;

  // Ends of the merged boundary.
  if (bt.end[0] != bt.end[1]) {
    if (bt.closed) return MUTIL_ERR_ILLEGAL_ADDRESS;
    for (int e : {bt.end[0], bt.end[1]}) --vertices_[size_t(e)].degree;
    for (int e : {bt.end[0], bt.end[1]})
      if (const _mutil_errcode err = join_at(e, beta, A, B)) return err;
  } else {
    if (!bt.closed) return MUTIL_ERR_ILLEGAL_ADDRESS;
    Vertex& w = vertices_[size_t(bt.end[0])];
    --w.degree;
    w.loop = false;
    if (const _mutil_errcode err = join_at(bt.end[0], beta, A, B)) return err;
  }
  // Every other boundary of B now borders A; those with A on both sides are dissolved.
  drop(beta);
  std::vector<int> collected;
  for (int l = regions_[size_t(B)].head; l >= 0;) {
    const int next = links_[size_t(l)].next;
    const int k = l / 2, s = l % 2;
    Boundary& x = bounds_[size_t(k)];
    x.side[s] = A;
    append(A, l);
    if (x.side[0] == A && x.side[1] == A) collected.push_back(k);
    l = next;
  }
  regions_[size_t(B)].head = regions_[size_t(B)].tail = -1;
  for (int k : collected) {
    Boundary& x = bounds_[size_t(k)];
    if (!x.alive) continue;
    if (x.closed || x.end[0] == x.end[1]) return MUTIL_ERR_ILLEGAL_VALUE;
    for (int e : {x.end[0], x.end[1]}) --vertices_[size_t(e)].degree;
    for (int e : {x.end[0], x.end[1]})
      if (const _mutil_errcode err = join_at(e, k, A, -1)) return err;
    drop(k);
  }
  for (int l = regions_[size_t(A)].head; l >= 0; l = links_[size_t(l)].next) {
    const int k = l / 2;
    leave(k);
    if (const _mutil_errcode e = cost(k, &bounds_[size_t(k)].cost)) return e;
    enter(k);
  }
  --live_;
  if (!set_.empty()) min_cost_ = std::get<0>(*set_.begin());
  return MUTIL_ERR_OK;
}

int Growth::find_region(int b) {
  int root = b;
  while (regions_[size_t(root)].parent != root) root = regions_[size_t(root)].parent;
  while (regions_[size_t(b)].parent != root) {
    const int next = regions_[size_t(b)].parent;
    regions_[size_t(b)].parent = root;
    b = next;
  }
  return root;
}

// Labels 1, 2 ... by the regions' first blocks in row order (each region's root).
_mutil_errcode Growth::resolve_labels() {
  const int blocks = R_ * C_;
  for (const Region& g : regions_)
    if (g.parent < 0 || g.parent >= blocks) return MUTIL_ERR_ACCESS_BOUNDS;
  label_.assign(size_t(blocks), 0);
  int next = 0;
  for (int b = 0; b < blocks; ++b) {
    const int root = find_region(b);
    if (root == b) label_[size_t(b)] = ++next;
  }
  if (next != live_) return MUTIL_ERR_ACCESS_BOUNDS;
  for (int b = 0; b < blocks; ++b) label_[size_t(b)] = label_[size_t(find_region(b))];
  return MUTIL_ERR_OK;
}

// A rounded value saturated into an integer element type.
template <class T>
T saturate(double v) {
  const double r = std::floor(v + 0.5);
  if (std::isnan(r)) return T{};
  if (r <= double(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (r >= double(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(r);
}

void store_approximation(_univ_mat* m, int64_t k, double v) {
  switch (m->type) {
    case MUTIL_UINT8: static_cast<uint8_t*>(m->data)[k] = saturate<uint8_t>(v); break;
    case MUTIL_SINT8: static_cast<int8_t*>(m->data)[k] = saturate<int8_t>(v); break;
    case MUTIL_UINT16: static_cast<uint16_t*>(m->data)[k] = saturate<uint16_t>(v); break;
    case MUTIL_SINT16: static_cast<int16_t*>(m->data)[k] = saturate<int16_t>(v); break;
    case MUTIL_UINT32: static_cast<uint32_t*>(m->data)[k] = saturate<uint32_t>(v); break;
    case MUTIL_SINT32: static_cast<int32_t*>(m->data)[k] = saturate<int32_t>(v); break;
    case MUTIL_FLOAT: static_cast<float*>(m->data)[k] = static_cast<float>(v); break;
    case MUTIL_DOUBLE: static_cast<double*>(m->data)[k] = v; break;
    default: break;
  }
}

_mutil_errcode Growth::write(_mat_set* approximation, _univ_mat* boundaries, _univ_mat* labels,
                             _mat_set* coefficients) {
  try {
    std::vector<int> root_of_label(size_t(live_) + 1, 0);
    for (int b = 0; b < R_ * C_; ++b) root_of_label[size_t(label_[size_t(b)])] = find_region(b);
    if (approximation) {
      std::vector<double> phi(static_cast<size_t>(nb_));
      for (int r = 0; r < nrow_; ++r) {
        for (int c = 0; c < ncol_; ++c) {
          phi_at(r, c, phi.data());
          const int region = find_region(block_of(r, c));
          for (int p = 0; p < np_; ++p) {
            const double* k = coef(region) + p * nb_;
            double v = 0;
            for (int i = 0; i < nb_; ++i) v += k[i] * phi[size_t(i)];
            store_approximation(&approximation->mats[p], int64_t(r) * ncol_ + c, v);
          }
        }
      }
    }
    if (boundaries) {
      if (set_.empty()) return MUTIL_ERR_NULL_POINTER;
      auto* map = static_cast<uint8_t*>(boundaries->data);
      std::fill(map, map + int64_t(nrow_) * ncol_, uint8_t{0});
      for (const auto& entry : set_) {
        for (int s = bounds_[size_t(std::get<2>(entry))].first; s >= 0;
             s = segments_[size_t(s)].next) {
          const Segment& g = segments_[size_t(s)];
          const int r0 = (g.from / (C_ + 1)) * bh_, c0 = (g.from % (C_ + 1)) * bw_;
          const int r1 = (g.to / (C_ + 1)) * bh_, c1 = (g.to % (C_ + 1)) * bw_;
          for (int r = std::min(r0, nrow_ - 1); r <= std::min(r1, nrow_ - 1); ++r)
            for (int c = std::min(c0, ncol_ - 1); c <= std::min(c1, ncol_ - 1); ++c)
              map[int64_t(r) * ncol_ + c] = 1;
        }
      }
    }
    if (labels) {
      auto* out = static_cast<int32_t*>(labels->data);
      for (int r = 0; r < nrow_; ++r)
        for (int c = 0; c < ncol_; ++c)
          out[int64_t(r) * ncol_ + c] = label_[size_t(block_of(r, c))];
    }
    if (coefficients) {
      const int32_t dims[1] = {np_};
      if (const _mutil_errcode e = matset_malloc(coefficients, 1, dims)) return e;
      if (const _mutil_errcode e =
              matset_malloc_matrices(coefficients, live_, nb_, MUTIL_DOUBLE)) {
        matset_free(coefficients);
        return e;
      }
      for (int p = 0; p < np_; ++p) {
        auto* m = static_cast<double*>(coefficients->mats[p].data);
        for (int i = 0; i < live_; ++i)
          for (int k = 0; k < nb_; ++k)
            m[i * nb_ + k] = coef(root_of_label[size_t(i) + 1])[p * nb_ + k];
      }
    }
    return MUTIL_ERR_OK;
  } catch (const std::bad_alloc&) {
    return MUTIL_ERR_MEM_ALLOC;
  }
}

_mutil_errcode validate_growth(const _mat_set* planes, const _univ_mat* weights, int degree,
                               int bh, int bw, int target, double scale,
                               const _mat_set* approximation, const _univ_mat* boundaries,
                               const _univ_mat* labels, const _mat_set* coefficients) {
  if (!planes || !weights) return MUTIL_ERR_NULL_POINTER;
  if (!approximation && !boundaries && !labels && !coefficients) return MUTIL_ERR_NULL_POINTER;
  if (const _mutil_errcode e = matset_verify_allsame(planes)) return e;
  if (planes->mats[0].type == MUTIL_DCOMPLEX) return MUTIL_ERR_ILLEGAL_TYPE;
  if (weights->type != MUTIL_DOUBLE) return MUTIL_ERR_ILLEGAL_TYPE;
  if (const _mutil_errcode e = matuniv_validate(weights)) return e;
  if (weights->nelem != planes->nmat) return MUTIL_ERR_ILLEGAL_VALUE;
  const auto* w = static_cast<const double*>(weights->data);
  double s = 0;
  for (int i = 0; i < weights->nelem; ++i) {
    if (!(w[i] >= 0)) return MUTIL_ERR_ILLEGAL_VALUE;
    s += w[i];
  }
  if (std::fabs(s - 1) > 1e-10 * (std::fabs(s) + 1)) return MUTIL_ERR_ILLEGAL_VALUE;
  if (approximation)
    if (const _mutil_errcode e = matset_verify_aresame(planes, approximation)) return e;
  const _univ_mat& first = planes->mats[0];
  if (boundaries) {
    if (const _mutil_errcode e = matuniv_validate(boundaries)) return e;
    if (boundaries->type != MUTIL_UINT8) return MUTIL_ERR_ILLEGAL_TYPE;
  }
  if (labels) {
    if (const _mutil_errcode e = matuniv_validate(labels)) return e;
    if (labels->type != MUTIL_SINT32) return MUTIL_ERR_ILLEGAL_TYPE;
  }
  if ((boundaries && !same_shape(boundaries, &first)) || (labels && !same_shape(labels, &first)))
    return MUTIL_ERR_ILLEGAL_SIZE;
  if (!(scale >= 0)) return MUTIL_ERR_ILLEGAL_VALUE;
  if (target <= 1 || degree < 0) return MUTIL_ERR_ILLEGAL_VALUE;
  // The grid cells must hold at least degree + 1 pixels each way.
  if (bw < int64_t{degree} + 1 || bh < int64_t{degree} + 1) return MUTIL_ERR_ILLEGAL_SIZE;
  if (first.ncol % bw != 0 || first.nrow % bh != 0) return MUTIL_ERR_ILLEGAL_SIZE;
  if (int64_t{first.ncol / bw} * (first.nrow / bh) < 2) return MUTIL_ERR_ILLEGAL_SIZE;
  return MUTIL_ERR_OK;
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode imgset_region_grow_klm(const _mat_set* planes, const _univ_mat* weights,
                                      int32_t degree, uint8_t basis, int32_t block_rows,
                                      int32_t block_cols, int32_t target_regions, double scale,
                                      mutil_interrupt_context* ctx, _mat_set* approximation,
                                      _univ_mat* boundaries, _univ_mat* labels,
                                      _mat_set* coefficients, int32_t* region_count,
                                      double* final_scale) {
  if (const _mutil_errcode e =
          validate_growth(planes, weights, degree, block_rows, block_cols, target_regions, scale,
                          approximation, boundaries, labels, coefficients))
    return e;
  // Work storage grows with the blocks and the basis: keep both within the size limit.
  const int64_t blocks = int64_t{planes->mats[0].nrow / block_rows} *
                         (planes->mats[0].ncol / block_cols);
  const int64_t nb = int64_t{basis != 0 ? (int64_t{degree} + 1) * (degree + 1) : 2 * int64_t{degree} + 1};
  if (nb > 4096 || blocks * nb * nb * 8 > INT32_MAX) return MUTIL_ERR_ILLEGAL_SIZE;
  Growth growth(planes, static_cast<const double*>(weights->data), degree, basis != 0, block_rows,
                block_cols, ctx);
  if (const _mutil_errcode e = growth.run(target_regions, scale)) return e;
  if (region_count) *region_count = growth.regions();
  if (final_scale) *final_scale = growth.final_scale();
  return growth.write(approximation, boundaries, labels, coefficients);
}

_mutil_errcode imguniv_region_grow_klm(const _univ_mat* image, int32_t degree, uint8_t basis,
                                       int32_t block_rows, int32_t block_cols,
                                       int32_t target_regions, double scale,
                                       mutil_interrupt_context* ctx, _univ_mat* approximation,
                                       _univ_mat* boundaries, _univ_mat* labels,
                                       _univ_mat* coefficients, int32_t* region_count,
                                       double* final_scale) {
  if (!image) return MUTIL_ERR_NULL_POINTER;
  const int32_t one = 1;
  _mat_set planes{}, approx{}, coef{};
  double weight = 1.0;
  _univ_mat w{1, 1, 1, &weight, MUTIL_DOUBLE};
  auto release = [&] {
    matset_free(&planes);
    matset_free(&approx);
  };
  if (const _mutil_errcode e = matset_malloc(&planes, 1, &one)) return e;
  if (const _mutil_errcode e =
          matuniv_wrap_data(&planes.mats[0], image->data, image->nrow, image->ncol, image->type)) {
    release();
    return e;
  }
  if (approximation) {
    if (const _mutil_errcode e = matset_malloc(&approx, 1, &one)) {
      release();
      return e;
    }
    if (const _mutil_errcode e = matuniv_wrap_data(&approx.mats[0], approximation->data,
                                                   approximation->nrow, approximation->ncol,
                                                   approximation->type)) {
      release();
      return e;
    }
  }
  const _mutil_errcode e = imgset_region_grow_klm(
      &planes, &w, degree, basis, block_rows, block_cols, target_regions, scale, ctx,
      approximation ? &approx : nullptr, boundaries, labels, coefficients ? &coef : nullptr,
      region_count, final_scale);
  release();
  if (e || !coefficients) return e;
  const _univ_mat first = coef.mats[0];
  const _mutil_errcode w_err =
      matuniv_wrap_data(coefficients, first.data, first.nrow, first.ncol, MUTIL_DOUBLE);
  if (w_err) matset_free_matrices(&coef);
  matset_free(&coef);
  return w_err;
}

}  // extern "C"
