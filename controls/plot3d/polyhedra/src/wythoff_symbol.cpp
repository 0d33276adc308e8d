// Reading a Wythoff symbol, its symmetry group, density and Euler characteristic, its face
// types and vertex configuration, and the names of the polyhedron and its dual.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "graphics/polyhedra_table.h"
#include "polyhedra/uniform_polyhedron.h"

namespace polyhedra {
namespace symbol_steps {

bool fail(PolyhedronError& err, int message, int line) {
  err = {message, line, "wythoff_symbol.cpp"};
  return false;
}

const char* skip_space(const char* s) {
  while (*s != 0 && std::isspace(static_cast<unsigned char>(*s)) != 0) ++s;
  return s;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Decimal digits at s (at least one); false when the value leaves the int range.
bool read_number(const char*& s, long& value) {
  value = 0;
  for (; is_digit(*s); ++s) {
    value = value * 10 + (*s - '0');
    if (value > std::numeric_limits<int>::max()) return false;
  }
  return true;
}

long numerator_of(double x) { return rational_approximation(x).numerator; }
long denominator_of(double x) { return rational_approximation(x).denominator; }
// num/(num - den): the complementary polygon {n/(n-d)}.
double complement(double x) {
  const Fraction f = rational_approximation(x);
  return static_cast<double>(f.numerator) / static_cast<double>(f.numerator - f.denominator);
}

constexpr int kLastRow = graphics::kPolyhedra - 1;
// Group orders, densities and numerators above this are refused: the vertices of a solid are
// matched against each other, so its size must stay modest.
constexpr int kLargestCount = 4000;

}  // namespace symbol_steps

Fraction rational_approximation(double x) {
  constexpr double kLimit = 2147483647.0;
  if (std::fabs(x) > kLimit) return {1, 0};
  long prev_n = 0, prev_d = 1, cur_n = 1, cur_d = 0;
  double s = x;
  for (;;) {
    const double a_f = std::floor(s);
    const long a = static_cast<long>(a_f);
    const long next_n = a * cur_n + prev_n, next_d = a * cur_d + prev_d;
    prev_n = cur_n;
    prev_d = cur_d;
    cur_n = next_n;
    cur_d = next_d;
    if (cur_d != 0 && static_cast<double>(cur_n) / static_cast<double>(cur_d) == x) break;
    if (s == a_f) break;
    s = 1.0 / (s - a_f);
    if (std::fabs(s) > kLimit) break;
  }
  return {cur_n, cur_d};
}

std::string fraction_text(double x) {
  const Fraction f = rational_approximation(x);
  if (f.denominator == 0) return "infinity";
  if (f.denominator == 1) return std::to_string(f.numerator);
  return std::to_string(f.numerator) + "/" + std::to_string(f.denominator);
}

int positive_mod(int i, int j) {
  int r = i % j;
  if (j > 0 ? r < 0 : r > 0) r += j;
  return r;
}

bool parse_wythoff_symbol(const char* text, UniformPolyhedron& u, PolyhedronError& err) {
  using namespace symbol_steps;
  const char* s = skip_space(text == nullptr ? "" : text);
  if (*s == 0) return fail(err, kEmptySymbol, __LINE__);
  if (*s == '#' || *s == '*') {
    s = skip_space(s + 1);
    if (*s == 0) return fail(err, kNoRowDigit, __LINE__);
    if (!is_digit(*s)) return fail(err, kNotADigit, __LINE__);
    long row = 0;
    if (!read_number(s, row)) return fail(err, kRowAbove80, __LINE__);
    if (row == 0) return fail(err, kZeroRow, __LINE__);
    if (row > graphics::kPolyhedra) return fail(err, kRowAbove80, __LINE__);
    if (*skip_space(s) != 0) return fail(err, kExtraText, __LINE__);
    u.index = static_cast<int>(row - 1);
    s = graphics::polyhedron_row(u.index).wythoff;
  }
  int v[7];
  if (std::sscanf(s, "|%d/%d %d/%d %d %d/%d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]) == 7 && v[0] == 3 &&
      v[1] == 2 && v[2] == 5 && v[3] == 3 && v[4] == 3 && v[5] == 5 && v[6] == 2) {
    u.p = {1.5, 5.0 / 3.0, 3.0, 2.5};
    u.index = kLastRow;
    return true;
  }
  int slots = 0;
  bool bar = false;
  for (;;) {
    s = skip_space(s);
    if (*s == 0) break;
    if (slots == 4) return fail(err, kExtraText, __LINE__);
    if (*s == '|') {
      if (bar) return fail(err, kSecondBar, __LINE__);
      bar = true;
      u.p[slots++] = 0;
      ++s;
      continue;
    }
    if (!is_digit(*s)) return fail(err, kNotADigit, __LINE__);
    long n = 0, d = 1;
    if (!read_number(s, n)) return fail(err, kNotADigit, __LINE__);
    s = skip_space(s);
    if (*s == '/') {
      s = skip_space(s + 1);
      if (*s == 0) return fail(err, kNoRowDigit, __LINE__);
      if (!is_digit(*s)) return fail(err, kNotADigit, __LINE__);
      if (!read_number(s, d)) return fail(err, kNotADigit, __LINE__);
      if (d == 0) return fail(err, kZeroDenominator, __LINE__);
    }
    const double value = static_cast<double>(n) / static_cast<double>(d);
    if (value <= 1) return fail(err, kNumberNotAbove1, __LINE__);
    u.p[slots++] = value;
  }
  if (!bar) return fail(err, kNoBar, __LINE__);
  if (slots < 4) return fail(err, kTooFewSlots, __LINE__);
  return true;
}

bool analyse_wythoff_symbol(UniformPolyhedron& u, PolyhedronError& err) {
  using namespace symbol_steps;
  u.symbol_text = u.index == kLastRow ? "|" : "";
  int k = 2, twos = 0;
  for (int j = 0; j < 4; ++j) {
    if (u.p[j] == 0) {
      u.symbol_text += "|";
      continue;
    }
    if (j > 0 && u.p[j - 1] != 0) u.symbol_text += " ";
    u.symbol_text += fraction_text(u.p[j]);
    if (u.p[j] == 2) {
      ++twos;
      continue;
    }
    const long num = numerator_of(u.p[j]);
    if (num > k) {
      if (k == 4) break;
      k = static_cast<int>(std::min<long>(num, kLargestCount));
    } else if (num < k && num == 4) {
      break;
    }
  }
  if (twos >= 2) {
    // Dihedral: the largest numerator is the base polygon; keep the solid to a size that can
    // be built.
    if (k > kLargestCount / 4) return fail(err, kTooManyVertices, __LINE__);
    u.group_order = 4 * k;
    k = 2;
  } else {
    if (k > 5) return fail(err, kNumeratorAbove5, __LINE__);
    u.group_order = 24 * k / (6 - k);
  }
  u.symmetry_type = k;
  if (u.index == kLastRow) return true;
  const int g = u.group_order;
  long chi = -g, density = -g;
  for (double slot : u.p) {
    if (slot == 0) continue;
    const Fraction f = rational_approximation(slot);
    chi += g / f.numerator;
    density += g / f.numerator * f.denominator;
  }
  u.euler_characteristic = static_cast<int>(chi / 2);
  if (density <= 0) return fail(err, kDensityNotPositive, __LINE__);
  if (density / 4 > kLargestCount) return fail(err, kTooManyVertices, __LINE__);
  u.density = static_cast<int>(density / 4);
  if (u.density <= 0) return fail(err, kDensityNotPositive, __LINE__);
  return true;
}

namespace symbol_steps {

// Swaps face types a and b in every table that refers to them.
void swap_types(UniformPolyhedron& u, int a, int b) {
  std::swap(u.sides[a], u.sides[b]);
  std::swap(u.multiplicity[a], u.multiplicity[b]);
  for (int& c : u.configuration) c = c == a ? b : (c == b ? a : c);
  if (u.even == a) {
    u.even = b;
  } else if (u.even == b) {
    u.even = a;
  }
}

// Type `drop` merges into `into` (or disappears when into < 0); later types move down.
void remove_type(UniformPolyhedron& u, int drop, int into) {
  if (into >= 0) u.multiplicity[into] += u.multiplicity[drop];
  u.sides.erase(u.sides.begin() + drop);
  u.multiplicity.erase(u.multiplicity.begin() + drop);
  for (int& c : u.configuration) {
    if (c == drop) c = into;
    else if (c > drop) --c;
  }
  if (u.even == drop) u.even = into;
  else if (u.even > drop) --u.even;
}

}  // namespace symbol_steps

bool decompose_wythoff_symbol(UniformPolyhedron& u, PolyhedronError& err) {
  using namespace symbol_steps;
  const auto& p = u.p;
  const int g = u.group_order;
  if (p[1] == 0 && u.index != kLastRow) {  // p|q r
    if (numerator_of(p[0]) > kLargestCount) return fail(err, kTooManyVertices, __LINE__);
    u.face_type_count = 2;
    u.valency = static_cast<int>(2 * numerator_of(p[0]));
    u.vertex_count = g / u.valency;
    u.sides = {p[2], p[3]};
    u.multiplicity = {p[0], p[0]};
    u.configuration.resize(static_cast<size_t>(u.valency));
    for (int j = 0; j < u.valency; ++j) u.configuration[static_cast<size_t>(j)] = j % 2;
  } else if (p[2] == 0) {  // p q|r
    u.face_type_count = 3;
    u.valency = 4;
    u.vertex_count = g / 2;
    u.sides = {2 * p[3], p[0], p[1]};
    u.multiplicity = {2, 1, 1};
    u.configuration = {0, 1, 0, 2};
    const Fraction q = rational_approximation(p[1]);
    const double hemi_p = static_cast<double>(q.numerator) / static_cast<double>(q.numerator - q.denominator);
    if (std::fabs(p[0] - hemi_p) < std::numeric_limits<double>::epsilon()) {
      u.hemi = true;
      u.density = 0;
      if (p[0] != 2 && !(p[3] == 3 && (p[0] == 3 || p[1] == 3))) {
        u.one_sided = true;
        u.vertex_count /= 2;
        u.euler_characteristic /= 2;
      }
    }
  } else if (p[0] == 0 || u.index == kLastRow) {  // |p q r; the last row has a fourth number

    u.face_type_count = 4;
    u.valency = 6;
    u.vertex_count = g / 2;
    u.sides = {3, p[1], p[2], p[3]};
    u.multiplicity = {3, 1, 1, 1};
    u.configuration = {0, 1, 0, 2, 0, 3};
    u.snub = {1, 0, 1, 0, 1, 0};
  } else {  // p q r|
    u.face_type_count = 3;
    u.valency = 3;
    u.vertex_count = g;
    u.sides = {2 * p[0], 2 * p[1], 2 * p[2]};
    u.multiplicity = {1, 1, 1};
    u.configuration = {0, 1, 2};
    for (int j = 0; j < 3; ++j) {
      const Fraction f = rational_approximation(p[j]);
      if (f.denominator % 2 != 0) continue;
      u.vertex_count /= 2;
      const double a = p[(j + 1) % 3], b = p[(j + 2) % 3];
      if (a != b) {
        u.even = j;
        u.one_sided = true;
        u.density = 0;
        u.euler_characteristic -= static_cast<int>(g / f.numerator / 2);
      } else {
        u.density /= 2;
      }
    }
  }
  // Sort by sides, descending, digons last.
  auto before = [](double a, double b) { return a != 2 && (b == 2 || a > b); };
  int n = u.face_type_count;
  for (int last = n - 1; last > 0;) {
    int swapped = 0;
    for (int i = 0; i < last; ++i) {
      if (before(u.sides[static_cast<size_t>(i + 1)], u.sides[static_cast<size_t>(i)])) {
        swap_types(u, i, i + 1);
        swapped = i;
      }
    }
    last = swapped;
  }
  for (int i = 1; i < n;) {
    const double s = u.sides[static_cast<size_t>(i)];
    if (s != 2 && s == u.sides[static_cast<size_t>(i - 1)]) {
      remove_type(u, i, i - 1);
      --n;
    } else {
      ++i;
    }
  }
  int kept = 0;
  while (kept < n && u.sides[static_cast<size_t>(kept)] != 2) ++kept;
  kept = std::max(kept, 1);
  std::vector<int> configuration, snub;
  for (size_t j = 0; j < u.configuration.size(); ++j) {
    if (u.configuration[j] >= kept) continue;
    configuration.push_back(u.configuration[j]);
    if (!u.snub.empty()) snub.push_back(u.snub[j]);
  }
  u.configuration = configuration;
  u.snub = snub;
  u.sides.resize(static_cast<size_t>(kept));
  u.multiplicity.resize(static_cast<size_t>(kept));
  if (u.even >= kept) u.even = -1;
  u.face_type_count = kept;
  u.valency = static_cast<int>(configuration.size());
  return true;
}

bool name_uniform_polyhedron(UniformPolyhedron& u, PolyhedronError&) {
  using namespace symbol_steps;
  if (u.index >= 0) {
    const graphics::Polyhedron& row = graphics::polyhedron_row(u.index);
    u.name = row.name;
    u.dual_name = row.dual;
    return true;
  }
  const auto& p = u.p;
  if (u.symmetry_type == 2) {
    auto named = [&u](double gon, const char* noun, const char* dual_noun) {
      if (gon < 2) gon = complement(gon);
      u.gon = gon;
      const std::string g = fraction_text(gon);
      u.name = g + "-gonal " + noun;
      u.dual_name = g + "-gonal " + dual_noun;
    };
    const double n0 = u.sides[0];
    if (p[0] != 0 && p[3] != 0 && (p[2] != 0 || p[3] != 2)) {
      if (p[1] != 0 || p[0] == 2) {
        named(n0, "dihedron", "hosohedron");
      } else {
        named(u.multiplicity[0], "hosohedron", "dihedron");
      }
    } else if (p[0] != 0 && u.face_type_count != 1) {
      named(n0 == 4 ? u.sides[1] : n0, "prism", "dipyramid");
    } else if (p[0] != 0) {
      u.name = "cube";
      u.dual_name = "octahedron";
    } else if (u.face_type_count != 1) {
      double gon = n0 == 3 ? u.sides[1] : n0;
      if (gon < 2) gon = complement(gon);
      const bool crossed = (n0 == 3 ? u.sides[1] : n0) < 2;
      named(gon, crossed ? "crossed antiprism" : "antiprism", crossed ? "concave deltohedron" : "deltohedron");
    } else {
      u.name = "octahedron";
      u.dual_name = "cube";
    }
    return true;
  }
  static const char* const kGroup[] = {"tetr", "oct", "icos"};
  std::string start = std::string(kGroup[u.symmetry_type - 3]) + "ahedral ";
  start += u.one_sided ? "one-sided " : (u.density == 1 ? "convex " : "nonconvex ");
  u.name = start + "isogonal polyhedron";
  u.dual_name = start + "isohedral polyhedron";
  return true;
}

int lookup_polyhedron_name(const char* text, bool dual_requested, std::string& symbol) {
  if (text == nullptr) return 0;
  auto same = [text](const char* name) {
    size_t i = 0;
    for (; text[i] != 0 && name[i] != 0; ++i) {
      if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(name[i])))
        return false;
    }
    return text[i] == 0 && name[i] == 0;
  };
  for (int r = 0; r < graphics::kPolyhedra; ++r) {
    const graphics::Polyhedron& row = graphics::polyhedron_row(r);
    int found = 0;
    if (same(row.name)) {
      found = dual_requested ? -1 : 1;
    } else if (same(row.dual)) {
      found = dual_requested ? 1 : -1;
    }
    if (found != 0) {
      symbol = "#" + std::to_string(r + 1);
      return found;
    }
  }
  return 0;
}

}  // namespace polyhedra
