// erf and erfc of real arrays: the loops (one and four elements at a time) give every bit the
// element-by-element functions gave before the loops existed, and the entries take them for
// real vectors only.
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "erf_real.h"
#include "named_entry.h"
#include "xfn/erf.h"

namespace {

using xfn_detail::erf_real;
using xfn_detail::erfc_real;
using xfn_detail::erfc_real_loop;
using xfn_detail::LoopWidth;

using Doubles = std::vector<double>;

// The widths this processor runs.
std::vector<LoopWidth> widths() {
  if (xfn_detail::widest_loop() == LoopWidth::Four) return {LoopWidth::One, LoopWidth::Four};
  return {LoopWidth::One};
}

const char* name_of(LoopWidth w) { return w == LoopWidth::Four ? "four at a time" : "one at a time"; }

Doubles erfc_loop(const Doubles& x, LoopWidth w) {
  Doubles y(x.size(), -1);
  erfc_real_loop(y.data(), x.data(), static_cast<int64_t>(x.size()), w);
  return y;
}

// Index of the first element whose bits differ, -1 for none.
int64_t first_difference(const Doubles& a, const Doubles& b) {
  if (a.size() != b.size()) return 0;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::bit_cast<uint64_t>(a[i]) != std::bit_cast<uint64_t>(b[i])) return static_cast<int64_t>(i);
  return -1;
}

// The FNV-1a hash of the results' bits.
uint64_t hash_of(const Doubles& y) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (double v : y) {
    const uint64_t b = std::bit_cast<uint64_t>(v);
    for (int k = 0; k < 8; ++k) {
      h ^= (b >> (8 * k)) & 255;
      h *= 0x100000001b3ull;
    }
  }
  return h;
}

// Arguments everywhere: 2^17 evenly over [-7, 28), every binade from the smallest subnormal
// to the largest double in eighths, both signs; four neighbours either side of each piece's
// ends and of the thresholds; zeros, infinities, NaNs, the extremes.
Doubles sweep_points() {
  Doubles x;
  constexpr int DENSE = 1 << 17;
  for (int i = 0; i < DENSE; ++i) x.push_back(-7 + 35.0 * i / DENSE);
  for (int e = -1074; e <= 1023; ++e)
    for (int j = 0; j < 8; ++j) {
      const double m = std::ldexp(1 + j / 8.0, e);
      x.push_back(m);
      x.push_back(-m);
    }
  Doubles edges = {0x1p-600, 0.25, 6, 27.3, 26.3, 26.5, 26.6};
  for (int b = -2; b <= 5; ++b)
    for (int p = 0; p < 16; ++p) edges.push_back(std::ldexp(1 + p / 16.0, b));
  for (double e : edges)
    for (double s : {1.0, -1.0}) {
      double lo = s * e, hi = s * e;
      x.push_back(lo);
      for (int k = 0; k < 4; ++k) {
        lo = std::nextafter(lo, -INFINITY);
        hi = std::nextafter(hi, INFINITY);
        x.push_back(lo);
        x.push_back(hi);
      }
    }
  using L = std::numeric_limits<double>;
  for (double v : {0.0, -0.0, L::infinity(), -L::infinity(), L::quiet_NaN(), -L::quiet_NaN(),
                   L::max(), -L::max(), L::denorm_min(), -L::denorm_min()})
    x.push_back(v);
  return x;
}

// The sweep's hashes from the element-by-element functions as they were before the loops.
constexpr size_t SWEEP_SIZE = 167080;
constexpr uint64_t ERFC_SWEEP_HASH = 0x54b056dd70a11893ull;
constexpr uint64_t ERF_SWEEP_HASH = 0xaa96e04b44cb94c6ull;

struct Edge {
  double x, erfc, erf;
};

// Bits of the element-by-element functions before the loops, at the ends of the methods:
// zeros, where the series ends (1/4), where erf is 1 and erfc 2 (6), the last normal results
// (about 26.2) and the subnormal ones, where erfc vanishes (27.3), subnormal and huge
// arguments.
const Edge EDGES[] = {
    {0x0p+0, 0x1p+0, 0x0p+0},
    {-0x0p+0, 0x1p+0, -0x0p+0},
    {0x1p-600, 0x1p+0, 0x1.20dd750429b6dp-600},
    {0x1.b7cdfd9d7bdbbp-34, 0x1.ffffffff07ddep-1, 0x1.f044332d68161p-34},
    {-0x1.b7cdfd9d7bdbbp-34, 0x1.000000007c111p+0, -0x1.f044332d68161p-34},
    {0x1.999999999999ap-4, 0x1.c66b42bb60999p-1, 0x1.cca5ea24fb334p-4},
    {-0x1.999999999999ap-4, 0x1.1cca5ea24fb33p+0, -0x1.cca5ea24fb334p-4},
    {0x1.fffffffffffffp-3, 0x1.728558ee694fcp-1, 0x1.1af54e232d608p-2},
    {0x1p-2, 0x1.728558ee694fcp-1, 0x1.1af54e232d609p-2},
    {-0x1p-2, 0x1.46bd5388cb582p+0, -0x1.1af54e232d609p-2},
    {0x1p-1, 0x1.eb02147ce245cp-2, 0x1.0a7ef5c18edd2p-1},
    {0x1p+0, 0x1.4226162fbddd5p-3, 0x1.af767a741088bp-1},
    {-0x1p+0, 0x1.d7bb3d3a08445p+0, -0x1.af767a741088bp-1},
    {0x1p+1, 0x1.328f5ec350e67p-8, 0x1.fd9ae142795e3p-1},
    {-0x1.8p+1, 0x1.fffe8d6209afdp+0, -0x1.fffd1ac4135f9p-1},
    {0x1.7ffffffffffffp+2, 0x1.8cf81557d2102p-56, 0x1p+0},
    {-0x1.7ffffffffffffp+2, 0x1p+1, -0x1p+0},
    {0x1.8p+2, 0x1.8cf81557d20b6p-56, 0x1p+0},
    {-0x1.8p+2, 0x1p+1, -0x1p+0},
    {0x1.4p+3, 0x1.7d8a7f2a8a2dp-149, 0x1p+0},
    {0x1.ap+4, 0x1.284bfe1cdea24p-981, 0x1p+0},
    {0x1.a8p+4, 0x1.3df6725a60cf5p-1019, 0x1p+0},
    {0x1.a99999999999ap+4, 0x0.0c860a467b1a5p-1022, 0x1p+0},
    {0x1.bp+4, 0x0.0000000019e0fp-1022, 0x1p+0},
    {0x1.b333333333333p+4, 0x0.0000000000002p-1022, 0x1p+0},
    {0x1.b4cccccccccccp+4, 0x0p+0, 0x1p+0},
    {0x1.b4ccccccccccdp+4, 0x0p+0, 0x1p+0},
    {0x0.0000000000001p-1022, 0x1p+0, 0x0.0000000000001p-1022},
    {-0x0.0000000000001p-1022, 0x1p+0, -0x0.0000000000001p-1022},
    {0x1.7e43c8800759cp+996, 0x0p+0, 0x1p+0},
    {-0x1.7e43c8800759cp+996, 0x1p+1, -0x1p+0},
    {INFINITY, 0x0p+0, 0x1p+0},
    {-INFINITY, 0x1p+1, -0x1p+0},
};

TEST(ErfLoops, EdgePointsKeepTheirBitsInEveryLane) {
  for (const Edge& e : EDGES) {
    EXPECT_EQ(std::bit_cast<uint64_t>(erfc_real(e.x)), std::bit_cast<uint64_t>(e.erfc)) << "erfc(" << e.x << ")";
    EXPECT_EQ(std::bit_cast<uint64_t>(erf_real(e.x)), std::bit_cast<uint64_t>(e.erf)) << "erf(" << e.x << ")";
  }
  // Each point in each lane of a group whose other lanes lie in the pieces (a group computed
  // at once when the point does too).
  for (LoopWidth w : widths())
    for (const Edge& e : EDGES)
      for (int lane = 0; lane < 4; ++lane) {
        Doubles x = {1.5, -2.5, 20, 0.75, 3};
        x[static_cast<size_t>(lane)] = e.x;
        const Doubles y = erfc_loop(x, w);
        EXPECT_EQ(std::bit_cast<uint64_t>(y[static_cast<size_t>(lane)]), std::bit_cast<uint64_t>(e.erfc))
            << name_of(w) << ": erfc(" << e.x << ") in lane " << lane;
        EXPECT_EQ(y[4], erfc_real(3)) << name_of(w);
      }
  Doubles in = {NAN, -NAN, 1, 2};
  for (LoopWidth w : widths()) {
    const Doubles y = erfc_loop(in, w);
    EXPECT_TRUE(std::isnan(y[0]) && std::isnan(y[1])) << name_of(w);
  }
}

TEST(ErfLoops, SweepGivesTheBitsOfTheElementByElementFunctions) {
  const Doubles x = sweep_points();
  ASSERT_EQ(x.size(), SWEEP_SIZE);
  Doubles one_by_one, erf_values(x.size());
  for (double v : x) one_by_one.push_back(erfc_real(v));
  EXPECT_EQ(hash_of(one_by_one), ERFC_SWEEP_HASH);
  xfn_detail::erf_real_loop(erf_values.data(), x.data(), static_cast<int64_t>(x.size()));
  EXPECT_EQ(hash_of(erf_values), ERF_SWEEP_HASH);
  std::feclearexcept(FE_ALL_EXCEPT);
  (void)erfc_loop(x, LoopWidth::One);
  const int flags = std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO);
  for (LoopWidth w : widths())
    // From each offset, so that every argument meets every lane.
    for (size_t from = 0; from < 4; ++from) {
      const Doubles part(x.begin() + static_cast<std::ptrdiff_t>(from), x.end());
      std::feclearexcept(FE_ALL_EXCEPT);
      const Doubles y = erfc_loop(part, w);
      EXPECT_EQ(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO), flags) << name_of(w);
      const int64_t at = first_difference(y, Doubles(one_by_one.begin() + static_cast<std::ptrdiff_t>(from), one_by_one.end()));
      EXPECT_EQ(at, -1) << name_of(w) << " from " << from << ": erfc(" << (at >= 0 ? part[at] : 0)
                        << ") = " << (at >= 0 ? y[at] : 0);
    }
}

// Random arguments in every method's range, mixed in each group.
TEST(ErfLoops, MixedGroupsGiveTheBitsOfTheElementByElementFunction) {
  uint64_t state = 0x9e3779b97f4a7c15ull;
  Doubles x;
  for (int i = 0; i < 20000; ++i) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    const double u = static_cast<double>(state >> 11) * 0x1p-53;
    x.push_back(i % 3 == 0 ? std::ldexp(u, -60 + static_cast<int>(state % 70)) * ((state >> 8) & 1 ? 1 : -1)
                           : -8 + 37 * u);
  }
  Doubles expected;
  for (double v : x) expected.push_back(erfc_real(v));
  for (LoopWidth w : widths()) EXPECT_EQ(first_difference(erfc_loop(x, w), expected), -1) << name_of(w);
}

class ErfVectorEntries : public xfn_test::NamedEntryTest {};

// The entries on real vectors (through the loops, over several blocks) answer what the kernels
// answer element by element; complex vectors and nested elements keep their paths.
TEST_F(ErfVectorEntries, RealVectorsAsTheKernelsElementByElement) {
  Doubles x;
  for (int i = 0; i < 1000; ++i) x.push_back(-7 + 0.035 * i);
  x.insert(x.end(), {0.0, -0.0, 1e-310, INFINITY, -INFINITY, 26.9, 27.3});
  for (const char* name : {"erf", "erfc"}) {
    Anyval* r = call(name, {any(column(x))});
    ASSERT_EQ(r->type, Mat) << name << ": " << xfn_test::key_of(r);
    EXPECT_EQ(reinterpret_cast<const sMatrix*>(r)->data.ivp, nullptr) << name;
    const Doubles got = real_column(r);
    Doubles expected;
    for (double v : x) {
      scalar_val out{};
      (std::string(name) == "erfc" ? erfc_kernel : Cerf_kernel)(out, {v, 0});
      expected.push_back(out.rp);
    }
    EXPECT_EQ(first_difference(got, expected), -1) << name;
    // A NaN element fails the call as a NaN number does.
    x.push_back(NAN);
    EXPECT_EQ(xfn_test::key_of(call(name, {any(column(x))})), xfn_test::key_of(call(name, {number(NAN)})))
        << name;
    x.pop_back();
  }
}

TEST_F(ErfVectorEntries, NestedElementsAndComplexVectorsKeepTheirPaths) {
  Doubles x(600, 0.5);
  aMatrix* nested = column(x);
  embed(nested, 450, 0, text("t"));
  aMatrix* null_ref = column(x);
  null_ref->data.rvp[300] = make_embedded(nullptr);  // reads as 0
  for (const char* name : {"erf", "erfc"}) {
    Anyval* failed = call(name, {any(nested)});
    EXPECT_EQ(xfn_test::key_of(failed), "may not be nested") << name;
    EXPECT_EQ(xfn_test::argno_of(failed), 1) << name;
    Anyval* r = call(name, {any(null_ref)});
    EXPECT_EQ(at(r, 300, 0).rp, std::string(name) == "erfc" ? 1.0 : 0.0) << name;
    EXPECT_EQ(at(r, 299, 0).rp, at(r, 301, 0).rp) << name;
  }
  Anyval* c = call("erfc", {any(matrix({{0.5}, {1}}, {{0}, {1}}))});
  scalar_val second{};
  erfc_kernel(second, {1, 1});
  EXPECT_EQ(at(c, 1, 0).rp, second.rp);
  EXPECT_EQ(at(c, 1, 0).ip, second.ip);
  EXPECT_EQ(at(c, 0, 0).rp, erfc_real(0.5));
}

}  // namespace
