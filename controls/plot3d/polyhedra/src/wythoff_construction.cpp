// Wythoff's construction: the fundamental angles of the Schwarz triangle, the element counts,
// the vertices by successive rotations on the unit sphere and the faces traced through the
// adjacency of the rotations.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

#include "graphics/polyhedra_table.h"
#include "polyhedra/point_math.h"
#include "polyhedra/uniform_polyhedron.h"

namespace polyhedra {
namespace construction_steps {

constexpr double kPi = std::numbers::pi;
constexpr int kLastRow = graphics::kPolyhedra - 1;
constexpr long kLargestCount = 4000;

bool fail(PolyhedronError& err, int message, int line) {
  err = {message, line, "wythoff_construction.cpp"};
  return false;
}

double complement_of(double x) {
  const Fraction f = rational_approximation(x);
  return static_cast<double>(f.numerator) / static_cast<double>(f.numerator - f.denominator);
}

size_t at(int i) { return static_cast<size_t>(i); }

}  // namespace construction_steps

bool solve_fundamental_angles(UniformPolyhedron& u, bool trace, PolyhedronError& err) {
  using namespace construction_steps;
  const int n = u.face_type_count;
  auto& g = u.angles;
  g.assign(at(n), 0.0);
  if (n == 1) {
    g[0] = kPi / u.multiplicity[0];
    return true;
  }
  for (int i = 0; i < n; ++i) g[at(i)] = kPi / 2 - kPi / u.sides[at(i)];
  errno = 0;
  if (trace) std::fprintf(stderr, "Solving %s\n", u.symbol_text.c_str());
  // Newton's method converges in a handful of steps; the bound only stops a runaway.
  for (int iteration = 0; iteration < 1000; ++iteration) {
    double delta = kPi, sigma = 0;
    for (int i = 0; i < n; ++i) delta -= u.multiplicity[at(i)] * g[at(i)];
    if (trace) {
      for (int i = 0; i < n; ++i) std::fprintf(stderr, "%-20.15f", g[at(i)]);
      std::printf("(%g)\n", delta);
    }
    if (std::fabs(delta) < 11 * std::numeric_limits<double>::epsilon()) return true;
    for (int i = 0; i < n; ++i) sigma += u.multiplicity[at(i)] * std::tan(g[at(i)]);
    g[0] += delta * std::tan(g[0]) / sigma;
    if (g[0] < 0 || g[0] > kPi) return fail(err, kAngleOutOfRange, __LINE__);
    const double cosa = std::cos(kPi / u.sides[0]) / std::sin(g[0]);
    for (int k = 1; k < n; ++k) g[at(k)] = std::asin(std::cos(kPi / u.sides[at(k)]) / cosa);
    bool finite = true;
    for (double angle : g) finite = finite && std::isfinite(angle);
    if (errno != 0 || !finite) return fail(err, 0, __LINE__);
  }
  return fail(err, kAngleOutOfRange, __LINE__);
}

bool apply_symbol_exceptions(UniformPolyhedron& u, PolyhedronError&) {
  using namespace construction_steps;
  if (u.even != -1) {
    const int e = u.even;
    std::vector<double> n, g;
    for (int i = 0; i < u.face_type_count; ++i) {
      if (i == e) continue;
      n.push_back(u.sides[at(i)]);
      g.push_back(u.angles[at(i)]);
    }
    n.resize(2);
    g.resize(2);
    u.face_type_count = u.valency = 4;
    u.sides = {n[0], n[1], complement_of(n[1]), complement_of(n[0])};
    u.angles = {g[0], g[1], -g[1], -g[0]};
    u.multiplicity = {1, 1, 1, 1};
    u.configuration = {0, 1, 3, 2};
  }
  if (u.index == kLastRow) {
    u.face_type_count = 5;
    u.valency = 8;
    u.hemi = true;
    u.density = 0;
    u.sides.resize(3);
    u.angles.resize(3);
    u.sides = {4, u.sides[0], u.sides[1], u.sides[2], complement_of(u.sides[0])};
    u.angles = {kPi / 2, u.angles[0], u.angles[1], u.angles[2], -u.angles[0]};
    u.multiplicity = {4, 1, 1, 1, 1};
    u.configuration.resize(8);
    for (int j : {1, 3, 5}) ++u.configuration[at(j)];
    u.configuration[6] = 0;
    u.configuration[7] = 4;
    u.snub.resize(8);
    u.snub[6] = 1;
    u.snub[7] = 0;
  }
  return true;
}

bool count_polyhedron_elements(UniformPolyhedron& u, PolyhedronError& err) {
  using namespace construction_steps;
  u.edge_count = u.face_count = 0;
  u.faces_of_type.assign(at(u.face_type_count), 0);
  for (int i = 0; i < u.face_type_count; ++i) {
    const long a = rational_approximation(u.multiplicity[at(i)]).numerator;
    const long b = rational_approximation(u.sides[at(i)]).numerator;
    // Symbols that name no solid can leave a face type without sides.
    if (a <= 0 || b <= 0 || a * u.vertex_count > kLargestCount * 8) return fail(err, kTooManyFaces, __LINE__);
    u.edge_count += static_cast<int>(a * u.vertex_count);
    u.faces_of_type[at(i)] = static_cast<int>(a * u.vertex_count / b);
    u.face_count += u.faces_of_type[at(i)];
  }
  u.edge_count /= 2;
  if (u.density != 0 && u.angles[0] > kPi / 2) u.density = u.faces_of_type[0] - u.density;
  if (u.index == kLastRow) u.euler_characteristic = u.face_count + u.vertex_count - u.edge_count;
  return true;
}

bool build_vertex_configuration(UniformPolyhedron& u, PolyhedronError&) {
  using namespace construction_steps;
  std::string text = "(";
  for (int j = 0; j < u.valency; ++j) {
    if (j > 0) text += ".";
    text += fraction_text(u.sides[at(u.configuration[at(j)])]);
  }
  text += ")";
  const Fraction m = rational_approximation(u.multiplicity[0]);
  if (m.denominator != 1) text += "/" + std::to_string(m.denominator);
  u.configuration_text = text;
  return true;
}

bool generate_vertices(UniformPolyhedron& u, PolyhedronError& err) {
  using namespace construction_steps;
  const int m = u.valency, v_count = u.vertex_count;
  const bool snub = !u.snub.empty();
  if (v_count < 2 || m < 2 || u.face_count < 1) return fail(err, kTooManyVertices, __LINE__);
  u.vertices.assign(at(v_count), Point{});
  u.adjacency.assign(at(m), std::vector<int>(at(v_count), 0));
  u.first_rotation.assign(at(v_count), 0);
  auto& adj = u.adjacency;
  auto& fr = u.first_rotation;
  const double cosa = std::cos(kPi / u.sides[0]) / std::sin(u.angles[0]);
  u.vertices[0] = {0, 0, 1};
  adj[0][0] = 1;
  u.vertices[1] = {2 * cosa * std::sqrt(1 - cosa * cosa), 0, 2 * cosa * cosa - 1};
  if (!snub) {
    fr[1] = 0;
    adj[0][1] = -1;
    adj[at(m - 1)][1] = 0;
  } else {
    fr[1] = u.snub[at(m - 1)] != 0 ? 0 : m - 1;
    adj[0][1] = 0;
  }
  int known = 2;
  for (int i = 0; i < known; ++i) {
    const bool backwards = adj[0][at(i)] == -1;
    const double sign = backwards ? -1 : 1;
    int k = fr[at(i)];
    for (int step = 0; step < m - 1; ++step) {
      const int j = backwards ? m - 2 - step : 1 + step;
      const int prev = adj[at(backwards ? j + 1 : j - 1)][at(i)];
      const Point c = rotate_about_axis(u.vertices[at(prev)], u.vertices[at(i)],
                                        sign * 2 * u.angles[at(u.configuration[at(k)])]);
      int found = -1;
      for (int l = 0; l < known && found < 0; ++l) {
        if (same_point(u.vertices[at(l)], c, 0.03)) found = l;
      }
      const int before = k;
      k = (k + 1) % m;
      if (found < 0) {
        if (known == v_count) return fail(err, kTooManyVertices, __LINE__);
        found = known++;
        u.vertices[at(found)] = c;
        if (!snub) {
          fr[at(found)] = k;
          if (!backwards) {
            adj[0][at(found)] = -1;
            adj[at(m - 1)][at(found)] = i;
          } else {
            adj[0][at(found)] = i;
          }
        } else {
          int first = before;
          if (u.snub[at(first)] != 0) {
            first = k;
            if (u.snub[at(first)] == 0) first = (first + 1) % m;
          }
          fr[at(found)] = first;
          adj[0][at(found)] = i;
        }
      }
      adj[at(j)][at(i)] = found;
    }
  }
  return true;
}

bool generate_faces(UniformPolyhedron& u, PolyhedronError& err) {
  using namespace construction_steps;
  const int m = u.valency, v_count = u.vertex_count, f_count = u.face_count;
  u.face_poles.assign(at(f_count), Point{});
  u.face_type.assign(at(f_count), 0);
  u.incidence.assign(at(m), std::vector<int>(at(v_count), -1));
  auto& adj = u.adjacency;
  auto& inc = u.incidence;
  const auto& fr = u.first_rotation;
  const int h = u.hemi ? 1 : 0;
  u.min_inradius = 1 / std::fabs(std::tan(kPi / u.sides[at(h)]) * std::tan(u.angles[at(h)]));
  int next_face = 0;
  for (int i = 0; i < v_count; ++i) {
    for (int j = 0; j < m; ++j) {
      if (inc[at(j)][at(i)] != -1) continue;
      if (next_face == f_count) return fail(err, kTooManyFaces, __LINE__);
      const int f = next_face++;
      inc[at(j)][at(i)] = f;
      u.face_poles[at(f)] = face_pole(u.min_inradius, u.vertices[at(i)], u.vertices[at(adj[at(j)][at(i)])],
                                      u.vertices[at(adj[at((j + 1) % m)][at(i)])]);
      const int offset = adj[0][at(i)] < adj[at(m - 1)][at(i)] ? j : -2 - j;
      u.face_type[at(f)] = u.configuration[at(positive_mod(fr[at(i)] + offset, m))];
      const int parity = positive_mod(j + fr[at(i)], 2);
      int prev = i, cur = adj[at(j)][at(i)];
      // A face has at most one corner per vertex of the polyhedron.
      for (int guard = 0; cur != i; ++guard) {
        if (guard > v_count) return fail(err, kTooManyFaces, __LINE__);
        int l = 0;
        while (l < m && adj[at(l)][at(cur)] != prev) ++l;
        if (l == m) return fail(err, kTooManyFaces, __LINE__);
        int next;
        if (u.one_sided && positive_mod(l + fr[at(cur)], 2) == parity) {
          inc[at(l)][at(cur)] = f;
          next = adj[at((l + 1) % m)][at(cur)];
        } else {
          const int before = (l + m - 1) % m;
          inc[at(before)][at(cur)] = f;
          next = adj[at(before)][at(cur)];
        }
        prev = cur;
        cur = next;
      }
    }
  }
  u.first_rotation.clear();
  u.configuration.clear();
  u.snub.clear();
  return true;
}

bool build_edge_lists(UniformPolyhedron& u, PolyhedronError&) {
  using namespace construction_steps;
  const int m = u.valency;
  u.edges.clear();
  u.dual_edges.clear();
  u.anti.clear();
  for (int i = 0; i < u.vertex_count; ++i) {
    for (int j = 0; j < m; ++j) {
      const int other = u.adjacency[at(j)][at(i)];
      if (i >= other) continue;
      u.edges.push_back({i, other});
      int first = u.incidence[at((j + m - 1) % m)][at(i)], second = u.incidence[at(j)][at(i)];
      if (u.hemi && u.face_type[at(second)] != 0) std::swap(first, second);
      u.dual_edges.push_back({first, second});
      if (u.hemi) u.anti.push_back(dot(u.face_poles[at(first)], u.face_poles[at(second)]) > 0 ? 1 : 0);
    }
  }
  return true;
}

std::unique_ptr<UniformPolyhedron> solve_uniform_polyhedron(const std::string& symbol, const SolveOptions& options,
                                                            PolyhedronError& err) {
  auto u = std::make_unique<UniformPolyhedron>();
  const bool named = parse_wythoff_symbol(symbol.c_str(), *u, err) && analyse_wythoff_symbol(*u, err) &&
                     decompose_wythoff_symbol(*u, err) && name_uniform_polyhedron(*u, err);
  if (!named) return nullptr;
  if (options.names_only) return u;
  if (!solve_fundamental_angles(*u, options.trace, err) || !apply_symbol_exceptions(*u, err) ||
      !count_polyhedron_elements(*u, err) || !build_vertex_configuration(*u, err))
    return nullptr;
  if (!options.coordinates && !options.edge_lists) return u;
  if (!generate_vertices(*u, err) || !generate_faces(*u, err)) return nullptr;
  if (options.edge_lists && !build_edge_lists(*u, err)) return nullptr;
  return u;
}

}  // namespace polyhedra
