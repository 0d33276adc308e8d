// The matrix product: each element's inner sum carried as a double-double (or an offset sum
// that rounds as it does), the same for any register tiling and on any processor, at least as
// accurate as an extended-precision sum, and the extended sum (bit for bit as before) for an
// element beyond the double range on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "arithmetic_product.h"
#include "compensated_product.h"
#include "offset_sum_kernels.h"

namespace {

using xfn_detail::PlanePair;
using xfn_detail::ProductKernel;
namespace os = xfn_detail::offset_sum;

// The vector levels this processor runs (the portable kernels run everywhere).
std::vector<ProductKernel> vector_levels() {
  std::vector<ProductKernel> levels;
  for (const ProductKernel level : {ProductKernel::Avx2, ProductKernel::Avx512})
    if (xfn_detail::product_kernel_available(level)) levels.push_back(level);
  return levels;
}

const char* level_name(ProductKernel level) {
  return level == ProductKernel::Avx512 ? "AVX-512" : level == ProductKernel::Avx2 ? "AVX2" : "portable";
}

// One element's sum of products, term by term in order: the running sum's rounding error kept
// by two-sum, whose part (prod - z) joins the product's exact error in one rounding,
// fl(x y - z) by the fused multiply-add; both parts added to a second word; then added to c,
// the rounding error of that addition kept for the last step.
void reference_product(double* c, int64_t ldc, const double* a, int64_t lda, const double* b, int64_t ldb, int m,
                       int k, int n, bool subtract) {
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < m; ++i) {
      double hi = 0, lo = 0;
      for (int p = 0; p < k; ++p) {
        const double x = a[i + p * lda], y = b[p + j * ldb];
        const double prod = x * y;
        const double sum = hi + prod, z = sum - hi;
        lo += (hi - (sum - z)) + std::fma(x, y, -z);
        hi = sum;
      }
      if (subtract) hi = -hi, lo = -lo;
      double& x = c[i + j * ldc];
      const double s = x + hi, z = s - x;
      x = s + (((x - (s - z)) + (hi - z)) + lo);
    }
}

TEST(ProductOrder, TilesGiveThePerElementCompensatedSumBitForBit) {
  std::mt19937 engine(5);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  auto plane = [&](int64_t count) {
    std::vector<double> v(static_cast<size_t>(count));
    for (double& x : v) x = u(engine) * (1 << (engine() % 20));
    return v;
  };
  for (int m : {1, 2, 3, 7, 8, 9, 20}) {
    for (int k : {1, 5, 20, 21, 41}) {
      for (int n : {1, 2, 3, 5, 8}) {
        const std::vector<double> ar = plane(m * k), ai = plane(m * k), br = plane(k * n), bi = plane(k * n);
        std::vector<double> cr(static_cast<size_t>(m * n), 0.0), ci = cr;
        xfn_detail::complex_product(cr.data(), ci.data(), m, PlanePair{ar.data(), ai.data(), m},
                                    PlanePair{br.data(), bi.data(), k}, m, k, n);
        std::vector<double> er(static_cast<size_t>(m * n), 0.0), ei = er;
        reference_product(er.data(), m, ar.data(), m, br.data(), k, m, k, n, false);
        reference_product(er.data(), m, ai.data(), m, bi.data(), k, m, k, n, true);
        reference_product(ei.data(), m, ar.data(), m, bi.data(), k, m, k, n, false);
        reference_product(ei.data(), m, ai.data(), m, br.data(), k, m, k, n, false);
        EXPECT_EQ(std::memcmp(cr.data(), er.data(), cr.size() * sizeof(double)), 0) << m << " x " << k << " x " << n;
        EXPECT_EQ(std::memcmp(ci.data(), ei.data(), ci.size() * sizeof(double)), 0) << m << " x " << k << " x " << n;
      }
    }
  }
}

// An element depends on its row and column alone: the same bits as the product of that row and
// column by themselves, wherever the element falls in the tiles, whichever sum it takes (rows
// of well-scaled terms, rows whose terms cancel, rows beyond the offset sums' range).
TEST(ProductOrder, EachElementIsItsRowTimesItsColumnAlone) {
  std::mt19937_64 engine(23);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (const int k : {3, 64, 65, 150}) {
    const int m = 11, n = 5;
    std::vector<double> a(static_cast<size_t>(m * k)), b(static_cast<size_t>(k * n));
    for (int j = 0; j < n; ++j)  // odd rows repeat the even ones
      for (int p = 0; p < k; ++p) b[p + j * k] = p % 2 ? b[p - 1 + j * k] : u(engine);
    for (int i = 0; i < m; ++i)
      for (int p = 0; p < k; ++p) {
        double& x = a[i + p * m];
        if (i % 3 == 0)
          x = u(engine);  // offset sums
        else if (i % 3 == 1)  // pairs cancelling to 2^-40
          x = p % 2 ? -a[i + (p - 1) * m] * (1 + 0x1p-40) : std::ldexp(u(engine), 30);
        else  // beyond the offsets' range
          x = std::ldexp(u(engine), p % 2 ? -500 : 500);
      }
    std::vector<double> c(static_cast<size_t>(m * n), 0.0);
    EXPECT_TRUE(xfn_detail::compensated_product(c.data(), m, a.data(), m, b.data(), k, m, k, n, false).empty());
    for (int i = 0; i < m; ++i)
      for (int j = 0; j < n; ++j) {
        std::vector<double> row(static_cast<size_t>(k));
        for (int p = 0; p < k; ++p) row[p] = a[i + p * m];
        double alone = 0;
        EXPECT_TRUE(xfn_detail::compensated_product(&alone, 1, row.data(), 1, b.data() + j * k, k, 1, k, 1, false).empty());
        EXPECT_EQ(std::memcmp(&alone, &c[i + j * m], sizeof alone), 0) << "k " << k << " (" << i << ", " << j << ")";
      }
  }
}

// Sums the offset blocks cannot give to within a small part of their last place take the
// double-double sum term by term: the same bits as before. The table holds sums cancelling far
// below their terms, terms spanning more than the offsets' range and a row of tiny terms.
TEST(ProductOrder, SumsTheOffsetsCannotCarryKeepTheDoubleDoubleBits) {
  struct Case {
    const char* what;
    int spread;      // exponents of the terms: -spread .. spread
    int base;        // added to every exponent
    bool cancelling; // each even term cancelled by the next but for a small remainder
  };
  const Case cases[] = {
      {"cancelling to 2^-40 of the terms", 4, 0, true},
      {"cancelling, terms of many sizes", 60, 0, true},
      {"terms spanning 2^+-450", 450, 0, false},
      {"tiny terms", 4, -700, false},
  };
  std::mt19937_64 engine(29);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (const Case& t : cases) {
    const int m = 9, k = 130, n = 3;
    std::vector<double> a(static_cast<size_t>(m * k)), b(static_cast<size_t>(k * n));
    const auto term = [&] {
      return std::ldexp(u(engine), t.base + static_cast<int>(engine() % (2 * t.spread + 1)) - t.spread);
    };
    for (double& x : b) x = u(engine);
    for (int p = 0; p < k; ++p)
      for (int j = 0; j < n; ++j)
        if (t.cancelling && p % 2) b[p + j * k] = b[p - 1 + j * k] + std::ldexp(u(engine), -40);
    for (int p = 0; p < k; ++p)
      for (int i = 0; i < m; ++i) a[i + p * m] = t.cancelling && p % 2 ? -a[i + (p - 1) * m] : term();
    std::vector<double> c(static_cast<size_t>(m * n), 0.0), expected = c;
    EXPECT_TRUE(xfn_detail::compensated_product(c.data(), m, a.data(), m, b.data(), k, m, k, n, false).empty());
    reference_product(expected.data(), m, a.data(), m, b.data(), k, m, k, n, false);
    EXPECT_EQ(std::memcmp(c.data(), expected.data(), c.size() * sizeof(double)), 0) << t.what;
  }
}

// A tile whose offset sums fail in some columns only: those take the double-double sums, the
// others (their neighbours too) keep the offset sums, on every level the processor runs. Columns
// 3 and 10 span more than the offsets' range, column 6 cancels to 2^-40 of its terms in every
// row, the rest are well scaled.
TEST(ProductOrder, ColumnsTheOffsetsCannotCarryTakeTheDoubleDoubleAlone) {
  std::mt19937_64 engine(31);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const int m = 11, k = 130, n = 13;
  std::vector<double> a(static_cast<size_t>(m * k)), b(static_cast<size_t>(k * n));
  for (int p = 0; p < k; ++p)
    for (int i = 0; i < m; ++i) a[i + p * m] = p % 2 ? a[i + (p - 1) * m] : u(engine);
  for (int j = 0; j < n; ++j)
    for (int p = 0; p < k; ++p) {
      double& y = b[p + j * k];
      if (j == 3 || j == 10)
        y = std::ldexp(u(engine), p % 2 ? -450 : 450);
      else if (j == 6)
        y = p % 2 ? -b[p - 1 + j * k] * (1 + 0x1p-40) : u(engine);
      else
        y = u(engine);
    }
  std::vector<double> expected(static_cast<size_t>(m * n), 0.0);
  reference_product(expected.data(), m, a.data(), m, b.data(), k, m, k, n, false);
  std::vector<ProductKernel> levels = vector_levels();
  levels.push_back(ProductKernel::Portable);
  for (const ProductKernel level : levels) {
    std::vector<double> c(static_cast<size_t>(m * n), 0.0);
    EXPECT_TRUE(xfn_detail::compensated_product(c.data(), m, a.data(), m, b.data(), k, m, k, n, false, level).empty());
    for (int j = 0; j < n; ++j)
      EXPECT_EQ(std::memcmp(c.data() + j * m, expected.data() + j * m, m * sizeof(double)), 0)
          << level_name(level) << ", column " << j;
  }
}

// No inner terms: each element of c stays as it was.
TEST(ProductOrder, AnEmptyInnerDimensionAddsNothing) {
  std::vector<double> c = {1.5, -2.0, 3.25, 7.0};
  const double none = 0;
  EXPECT_TRUE(xfn_detail::compensated_product(c.data(), 2, &none, 2, &none, 1, 2, 0, 2, false).empty());
  EXPECT_EQ(c, (std::vector<double>{1.5, -2.0, 3.25, 7.0}));
}

// The offsets are powers of two at least each block's largest magnitude.
TEST(ProductOrder, ScalesArePowersOfTwoAtLeastTheValue) {
  using xfn_detail::offset_sum::scale_above;
  const double tiny = std::numeric_limits<double>::denorm_min();
  const struct {
    double x, scale;
  } cases[] = {{0.0, 0.0}, {1.0, 1.0}, {-1.0, 1.0}, {1.5, 2.0}, {3.0, 4.0}, {0x1.fffffffffffffp-2, 0.5},
               {tiny, 0x1p-1022}, {0x1p-1022, 0x1p-1022}, {std::numeric_limits<double>::max(), HUGE_VAL}};
  for (const auto& t : cases) EXPECT_EQ(scale_above(t.x), t.scale) << t.x;
}

// Every vector level and the portable kernels agree to the bit, also where terms are far
// larger or smaller than the running sum and where they cancel (the double-double sums), on
// whole tiles and on the edges.
TEST(ProductOrder, PortableKernelGivesTheVectorKernelsBits) {
  std::mt19937_64 engine(17);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (const ProductKernel level : vector_levels()) {
    SCOPED_TRACE(level_name(level));
    for (int m : {1, 8, 13, 16, 17}) {
      for (int k : {1, 7, 64, 130}) {
        for (int n : {1, 5, 6, 8, 11, 12, 13, 16}) {
          std::vector<double> a(static_cast<size_t>(m * k)), b(static_cast<size_t>(k * n));
          for (double& x : a) x = std::ldexp(u(engine), static_cast<int>(engine() % 160) - 80);
          for (double& x : b) x = std::ldexp(u(engine), static_cast<int>(engine() % 160) - 80);
          for (int p = 1; p < k; p += 3)  // a term that cancels the one before it in every row
            for (int i = 0; i < m; ++i) a[i + p * m] = -a[i + (p - 1) * m];
          // Subtracting from the rounded product leaves its remainder: the second words' bits.
          std::vector<double> vector(static_cast<size_t>(m * n), 0.0);
          xfn_detail::compensated_product(vector.data(), m, a.data(), m, b.data(), k, m, k, n, false, level);
          for (double& x : vector) x = -x;
          std::vector<double> portable = vector;
          xfn_detail::compensated_product(vector.data(), m, a.data(), m, b.data(), k, m, k, n, false, level);
          xfn_detail::compensated_product(portable.data(), m, a.data(), m, b.data(), k, m, k, n, false,
                                          ProductKernel::Portable);
          EXPECT_EQ(std::memcmp(vector.data(), portable.data(), vector.size() * sizeof(double)), 0)
              << m << " x " << k << " x " << n;
        }
      }
    }
  }
}

// The offset sums' rule element by element: each block of terms on top of its offset (the
// row's scale times the column's), the running sum rounded once a step (s = fl(sum + a b)), the
// step's error a b - (s - sum) rounded once into the block's errors; the block's sum less its
// offset then added to the element's double-double by two-sum, its errors to the second word.
void reference_offset_tile(const os::Operands& in, os::Sums& out) {
  for (int c = 0; c < os::TILE_COLS; ++c)
    for (int r = 0; r < os::TILE_ROWS; ++r) {
      double hi = 0, lo = 0, offsets = 0, magnitude = 0;
      for (int p0 = 0, block = 0; p0 < in.k; p0 += os::BLOCK, ++block) {
        const double offset = in.row_scales[block * os::TILE_ROWS + r] * in.column_scales[c][block];
        double sum = offset, errors = 0;
        for (int p = p0; p < std::min(in.k, p0 + os::BLOCK); ++p) {
          const double x = in.packed[p * os::TILE_ROWS + r], y = in.columns[c][p];
          const double s = std::fma(x, y, sum);
          errors += std::fma(x, y, -(s - sum));
          sum = s;
        }
        const double d = sum - offset;
        offsets += offset;
        magnitude += std::fabs(d);
        const double s = hi + d, z = s - hi;
        lo += ((hi - (s - z)) + (d - z)) + errors;
        hi = s;
      }
      const int at = c * os::TILE_ROWS + r;
      out.hi[at] = hi;
      out.lo[at] = lo;
      out.offsets[at] = offsets;
      out.magnitude[at] = magnitude;
    }
}

// One tile's operands as the product packs them: a's rows by p, b's columns, and their scales
// by block (the columns' 4 BLOCK times their largest magnitude).
struct Tile {
  int k;
  std::vector<double> packed, row_scales, columns[os::TILE_COLS], column_scales[os::TILE_COLS];

  explicit Tile(int k_) : k(k_), packed(static_cast<size_t>(k_) * os::TILE_ROWS) {
    for (auto& column : columns) column.resize(static_cast<size_t>(k_));
  }
  double& a(int r, int p) { return packed[static_cast<size_t>(p) * os::TILE_ROWS + r]; }
  os::Operands operands() {
    const int blocks = (k + os::BLOCK - 1) / os::BLOCK;
    row_scales.assign(static_cast<size_t>(blocks) * os::TILE_ROWS, 0.0);
    os::Operands in{packed.data(), row_scales.data(), {}, {}, k};
    for (int block = 0; block < blocks; ++block)
      for (int p = block * os::BLOCK; p < std::min(k, (block + 1) * os::BLOCK); ++p)
        for (int r = 0; r < os::TILE_ROWS; ++r) {
          double& scale = row_scales[block * os::TILE_ROWS + r];
          scale = std::max(scale, os::scale_above(a(r, p)));
        }
    for (int c = 0; c < os::TILE_COLS; ++c) {
      column_scales[c].assign(static_cast<size_t>(blocks), 0.0);
      for (int p = 0; p < k; ++p) {
        double& scale = column_scales[c][p / os::BLOCK];
        scale = std::max(scale, os::scale_above(columns[c][p]) * (4 * os::BLOCK));
      }
      in.columns[c] = columns[c].data();
      in.column_scales[c] = column_scales[c].data();
    }
    return in;
  }
};

// Every level's offset tile gives the rule's bits, sums, second words, offsets and magnitudes:
// on random terms, on terms of many sizes, and on terms that each put the running sum just past
// halfway between two doubles, where rounding the product first would round the sum the other
// way (the portable kernel finishes those steps with a fused multiply-add).
TEST(ProductOrder, EveryLevelsOffsetTilesFollowTheRule) {
  using Level = os::TileLevel;
  std::mt19937_64 engine(41);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const double just_above = 1 - 0x1p-26 + 0x1p-52;  // (1 + 2^-26) times it is 1 + 2^-78
  enum Terms { Random, ManySizes, PastHalfway };
  for (const Terms terms : {Random, ManySizes, PastHalfway})
    for (const int k : {1, 2, 63, 64, 65, 200}) {
      Tile tile(k);
      for (int p = 0; p < k; ++p)
        for (int r = 0; r < os::TILE_ROWS; ++r) {
          if (terms == PastHalfway)  // the first term 1, then (1 + 2^-26) times odd multiples of 2^-44
            tile.a(r, p) = p == 0 ? 1.0 : (engine() % 2 ? 1 : -1) * (1 + 0x1p-26);
          else
            tile.a(r, p) = std::ldexp(u(engine), terms == ManySizes ? static_cast<int>(engine() % 60) - 30 : 0);
        }
      for (int c = 0; c < os::TILE_COLS; ++c)
        for (int p = 0; p < k; ++p) {
          double& y = tile.columns[c][p];
          if (terms == PastHalfway)
            y = p == 0 ? 1.0 : std::ldexp(just_above * static_cast<double>(2 * (engine() % 8) + 1), -44);
          else
            y = std::ldexp(u(engine), terms == ManySizes ? static_cast<int>(engine() % 60) - 30 : 0);
        }
      const os::Operands in = tile.operands();
      os::Sums expected;
      reference_offset_tile(in, expected);
      for (const Level level : {Level::Portable, Level::Avx2, Level::Avx512}) {
        if (level > os::cpu_tile_level()) continue;
        os::Sums sums;
        os::tile_kernels(level).offset(in, sums);
        EXPECT_EQ(std::memcmp(&sums, &expected, sizeof sums), 0)
            << "level " << static_cast<int>(level) << ", terms " << terms << ", k " << k;
      }
    }
}

// A tile at c's edge: the sums of the rows and columns that are c's are the rule's, at every
// level, however few of them the tile holds (the passes over padding alone are left out).
TEST(ProductOrder, TilesAtTheEdgeSumEveryElementOfC) {
  std::mt19937_64 engine(43);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Tile tile(70);
  for (int p = 0; p < tile.k; ++p)
    for (int r = 0; r < os::TILE_ROWS; ++r) tile.a(r, p) = u(engine);
  for (auto& column : tile.columns)
    for (double& y : column) y = u(engine);
  os::Operands full = tile.operands();
  os::Sums expected;
  reference_offset_tile(full, expected);
  for (const os::TileLevel level : {os::TileLevel::Portable, os::TileLevel::Avx2, os::TileLevel::Avx512}) {
    if (level > os::cpu_tile_level()) continue;
    for (const int rows : {1, 4, 5, 8, 9, 12, 15, 16})
      for (int cols = 1; cols <= os::TILE_COLS; ++cols) {
        os::Operands in = full;
        in.rows = rows;
        in.cols = cols;
        os::Sums sums;
        std::memset(&sums, 0xFF, sizeof sums);  // NaNs wherever nothing is written
        os::tile_kernels(level).offset(in, sums);
        for (int c = 0; c < cols; ++c)
          for (int r = 0; r < rows; ++r) {
            const int x = c * os::TILE_ROWS + r;
            const bool same = std::memcmp(&sums.hi[x], &expected.hi[x], sizeof(double)) == 0 &&
                              std::memcmp(&sums.lo[x], &expected.lo[x], sizeof(double)) == 0 &&
                              sums.offsets[x] == expected.offsets[x] &&
                              sums.magnitude[x] == expected.magnitude[x];
            EXPECT_TRUE(same) << "level " << static_cast<int>(level) << ", " << rows << " x " << cols
                              << " tile, element (" << r << ", " << c << ")";
          }
      }
  }
}

// The rule in one case worked by hand: 512 is the offset, 513 the sum after the first term; the
// second term, 2^-44 (1 + 2^-78), puts it just past halfway to 513 + 2^-43. Rounding the product
// first would give 513 and a second word of 2^-44.
TEST(ProductOrder, TheRunningSumRoundsOnceAStep) {
  Tile tile(2);
  for (int r = 0; r < os::TILE_ROWS; ++r) {
    tile.a(r, 0) = 1;
    tile.a(r, 1) = 1 + 0x1p-26;
  }
  for (auto& column : tile.columns) column = {1.0, std::ldexp(1 - 0x1p-26 + 0x1p-52, -44)};
  const os::Operands in = tile.operands();
  for (const os::TileLevel level : {os::TileLevel::Portable, os::TileLevel::Avx2, os::TileLevel::Avx512}) {
    if (level > os::cpu_tile_level()) continue;
    os::Sums sums;
    os::tile_kernels(level).offset(in, sums);
    for (int x = 0; x < os::TILE_ROWS * os::TILE_COLS; ++x) {
      EXPECT_EQ(sums.offsets[x], 512.0);
      EXPECT_EQ(sums.hi[x], 1 + 0x1p-43) << "level " << static_cast<int>(level);
      EXPECT_EQ(sums.lo[x], -0x1p-44) << "level " << static_cast<int>(level);
    }
  }
}

// Whole tiles finish on vectors at every vector level: the same bits and the same elements left
// as the portable code's finishing element by element, also when one element of a tile cancels
// past its bound, overflows, meets an infinite or NaN c, or lies outside the offsets' range
// (the tile then goes element by element).
TEST(ProductOrder, WholeTilesFinishAsElementByElement) {
  struct Twist {
    const char* name;
    int at;  // element of c (column-major, 16 x 16) or of a (16 x k)
    enum { None, Cancel, CInfinite, CNaN, CLarge, ALarge } what;
  };
  const Twist twists[] = {{"plain", 0, Twist::None},
                          {"cancelling", 21, Twist::Cancel},
                          {"c infinite", 9, Twist::CInfinite},
                          {"c NaN", 140, Twist::CNaN},
                          {"c the largest double, its column beyond the offsets", 3, Twist::CLarge},
                          {"a beyond the offsets", 5, Twist::ALarge}};
  constexpr int m = 16, k = 70, n = 16;
  for (const ProductKernel level : vector_levels())
    for (const Twist& t : twists)
      for (bool subtract : {false, true}) {
        std::mt19937_64 engine(31);
        std::uniform_real_distribution<double> u(-1.0, 1.0);
        std::vector<double> a(m * k), b(k * n), c(m * n);
        for (double& x : a) x = std::ldexp(u(engine), static_cast<int>(engine() % 40) - 20);
        for (double& x : b) x = std::ldexp(u(engine), static_cast<int>(engine() % 40) - 20);
        for (double& x : c) x = u(engine);
        const int row = t.at % m, col = t.at / m;
        switch (t.what) {
          case Twist::None: break;
          case Twist::Cancel:  // row `row` times column `col` sums to about 2^-60 of its terms
            for (int p = 1; p < k; p += 2)
              a[row + p * m] = -a[row + (p - 1) * m] * b[p - 1 + col * k] / b[p + col * k];
            a[row + (k - 1) * m] = 0x1p-60;
            break;
          case Twist::CInfinite: c[t.at] = HUGE_VAL; break;
          case Twist::CNaN: c[t.at] = std::numeric_limits<double>::quiet_NaN(); break;
          case Twist::CLarge: c[t.at] = std::numeric_limits<double>::max(); break;
          case Twist::ALarge: a[t.at] = 0x1p450; break;
        }
        if (t.what == Twist::CLarge) {  // a sum that pushes c past the largest double
          for (int p = 0; p < k; ++p) a[row + p * m] = 0x1p300;
          for (int p = 0; p < k; ++p) b[p + col * k] = subtract ? -0x1p600 : 0x1p600;
        }
        std::vector<double> vector = c, portable = c;
        const auto vector_left = xfn_detail::compensated_product(vector.data(), m, a.data(), m, b.data(), k, m,
                                                                 k, n, subtract, level);
        const auto portable_left =
            xfn_detail::compensated_product(portable.data(), m, a.data(), m, b.data(), k, m, k, n,
                                            subtract, ProductKernel::Portable);
        EXPECT_EQ(std::memcmp(vector.data(), portable.data(), vector.size() * sizeof(double)), 0)
            << level_name(level) << ", " << t.name << (subtract ? ", subtracting" : "");
        EXPECT_EQ(vector_left, portable_left) << level_name(level) << ", " << t.name << (subtract ? ", subtracting" : "");
      }
}

// Sums whose terms cancel far below the largest, with an exact answer known by construction:
// pairs of large products that cancel exactly, and small products whose sum is exact. An
// extended sum loses the small terms beside the large ones; the double-double keeps them.
TEST(ProductOrder, IllConditionedSumsAreExactWhereAnExtendedSumIsNot) {
  struct Case {
    std::vector<double> a, b;
    double exact;
  };
  const double big = std::ldexp(1.0, 70);
  const Case cases[] = {
      {{big, 1.0, -big}, {1.0, 1.0, 1.0}, 1.0},
      {{big, 3.0, 1e-10, -big, 0.5}, {big, 1.0, 1.0, big, -1.0}, 2.5 + 1e-10},
      {{1e20, 1.0, -1e20, 1e-5}, {3.0, 1.0, 3.0, 1.0}, 1.0 + 1e-5},
      {{std::ldexp(1.0, 40) + 1, -std::ldexp(1.0, 40)}, {std::ldexp(1.0, 40) - 1, std::ldexp(1.0, 40)}, -1.0},
  };
  int extended_misses = 0;
  for (const Case& t : cases) {
    const int k = static_cast<int>(t.a.size());
    double c = 0;
    xfn_detail::complex_product(&c, nullptr, 1, PlanePair{t.a.data(), nullptr, 1}, PlanePair{t.b.data(), nullptr, k},
                                1, k, 1);
    EXPECT_EQ(c, t.exact);
    long double extended = 0;
    for (int p = 0; p < k; ++p) extended += t.a[p] * static_cast<long double>(t.b[p]);
    if (static_cast<double>(extended) != t.exact) ++extended_misses;
  }
  EXPECT_GE(extended_misses, 3);  // the cases do tell the two apart
}

// Random ill-conditioned dot products (large terms cancelling): the error against a sum in
// twice the precision is never larger than the extended sum's.
TEST(ProductOrder, NeverLessAccurateThanTheExtendedSum) {
  std::mt19937_64 engine(11);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int trial = 0; trial < 200; ++trial) {
    const int k = 2 + static_cast<int>(engine() % 60);
    std::vector<double> a(static_cast<size_t>(k)), b(static_cast<size_t>(k));
    for (int p = 0; p < k / 2; ++p) {
      a[p] = std::ldexp(u(engine), static_cast<int>(engine() % 80));
      b[p] = u(engine);
      a[k - 1 - p] = -a[p];  // cancels the large part ...
      b[k - 1 - p] = b[p] + std::ldexp(u(engine), -40);  // ... all but a small remainder
    }
    double c = 0;
    xfn_detail::complex_product(&c, nullptr, 1, PlanePair{a.data(), nullptr, 1}, PlanePair{b.data(), nullptr, k}, 1,
                                k, 1);
    // The exact sum: each product as two doubles, summed in order as a long double-double.
    long double hi = 0, lo = 0;
    for (int p = 0; p < k; ++p) {
      const double prod = a[p] * b[p], err = std::fma(a[p], b[p], -prod);
      for (const long double term : {static_cast<long double>(prod), static_cast<long double>(err)}) {
        const long double s = hi + term, z = s - hi;
        lo += (hi - (s - z)) + (term - z);
        hi = s;
      }
    }
    const long double exact = hi + lo;
    long double extended = 0;
    for (int p = 0; p < k; p += 20) {
      long double block = 0;
      for (int q = p; q < std::min(k, p + 20); ++q) block += a[q] * static_cast<long double>(b[q]);
      extended = static_cast<double>(extended + block);
    }
    EXPECT_LE(std::fabs(c - exact), std::fabs(extended - exact)) << "trial " << trial;
  }
}

// Elements beyond the double range on the way take the extended sum: a product that overflows
// a double but cancels is 0 as before and raises no fault; one that does not cancel overflows.
TEST(ProductOrder, ElementsBeyondTheDoubleRangeTakeTheExtendedSum) {
  const std::vector<double> a = {1e200, -1e200, 1e300, 1.0};
  const std::vector<double> b = {1e200, 1e200, 1e300, 1.0};
  std::feclearexcept(FE_ALL_EXCEPT);
  double cancelled = 0;
  xfn_detail::complex_product(&cancelled, nullptr, 1, PlanePair{a.data(), nullptr, 1}, PlanePair{b.data(), nullptr, 2},
                              1, 2, 1);
  EXPECT_EQ(cancelled, 0.0);
  EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW | FE_INVALID));
  double overflowed = 0;
  xfn_detail::complex_product(&overflowed, nullptr, 1, PlanePair{a.data() + 2, nullptr, 1},
                              PlanePair{b.data() + 2, nullptr, 2}, 1, 2, 1);
  EXPECT_TRUE(std::isinf(overflowed));
  EXPECT_TRUE(std::fetestexcept(FE_OVERFLOW));
}

}  // namespace
