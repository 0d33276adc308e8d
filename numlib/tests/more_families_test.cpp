// Minimum and maximum, equality counts, bitwise operations, threshold, distinct values, block
// tiling, plane interleaving, interpolation, bit compaction, error measures and entropy.
#include <cmath>
#include <limits>

#include "numlib/compare.h"
#include "numlib/tiling.h"
#include "numlib_fixture.h"

namespace {

template <class T>
_univ_scalar scalar(int32_t type, T v) {
  _univ_scalar s{};
  std::memcpy(&s.value, &v, sizeof v);
  s.type = type;
  return s;
}

const double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(Compare, MinMaxAndCounts) {
  Matrix u16a(1, 1, MUTIL_UINT16, std::vector<uint16_t>{65535}),
      u16b(1, 1, MUTIL_UINT16, std::vector<uint16_t>{1}), u16o(1, 1, MUTIL_UINT16);
  ASSERT_EQ(matuniv_min(&u16a.m, &u16b.m, nullptr, &u16o.m), 0);
  EXPECT_EQ(u16o.data<uint16_t>()[0], 1);
  _s16_mat s1{1, 1, 1, reinterpret_cast<int16_t*>(u16a.m.data)},
      s2{1, 1, 1, reinterpret_cast<int16_t*>(u16b.m.data)}, so{1, 1, 1, nullptr};
  int16_t r = 0;
  so.data = &r;
  ASSERT_EQ(mats16_min(&s1, &s2, nullptr, &so), 0);
  EXPECT_EQ(r, -1);

  Matrix d1(1, 2, MUTIL_DOUBLE, std::vector<double>{NaN, 3}), d2(1, 2, MUTIL_DOUBLE,
                                                                std::vector<double>{3, NaN});
  Matrix mx(1, 2, MUTIL_DOUBLE), mn(1, 2, MUTIL_DOUBLE);
  ASSERT_EQ(matuniv_max(&d1.m, &d2.m, nullptr, &mx.m), 0);
  EXPECT_EQ(mx.data<double>()[0], 3);
  EXPECT_TRUE(std::isnan(mx.data<double>()[1]));
  ASSERT_EQ(matuniv_min(&d1.m, &d2.m, nullptr, &mn.m), 0);
  EXPECT_EQ(mn.data<double>()[0], 3);
  Matrix u8(1, 2, MUTIL_UINT8);
  EXPECT_EQ(matuniv_min(&d1.m, &d2.m, nullptr, &u8.m), 5);

  Matrix e1(1, 2, MUTIL_DOUBLE, std::vector<double>{NaN, 1}), e2(1, 2, MUTIL_DOUBLE,
                                                                std::vector<double>{5, 1});
  int32_t count = -1;
  ASSERT_EQ(matuniv_number_equal(&e1.m, &e2.m, nullptr, &count), 0);
  EXPECT_EQ(count, 2);
  Matrix s16(1, 1, MUTIL_SINT16);
  EXPECT_EQ(matuniv_number_equal(&u16a.m, &s16.m, nullptr, &count), 5);

  Matrix bytes(1, 3, MUTIL_UINT8, std::vector<uint8_t>{255, 1, 255});
  EXPECT_EQ(matuniv_number_equal_scalar(&bytes.m, scalar<int32_t>(MUTIL_SINT32, -1), nullptr,
                                        &count),
            5);
  ASSERT_EQ(matuniv_number_equal_scalar(&bytes.m, scalar<int32_t>(MUTIL_SINT32, 255), nullptr,
                                        &count),
            0);
  EXPECT_EQ(count, 2);
  Matrix s32(1, 1, MUTIL_SINT32, std::vector<int32_t>{-32768});
  EXPECT_EQ(matuniv_number_equal_scalar(&s32.m, scalar<double>(MUTIL_DOUBLE, 7), nullptr, &count),
            5);
  ASSERT_EQ(matuniv_number_equal_scalar(&s32.m, scalar<int16_t>(MUTIL_SINT16, -32768), nullptr,
                                        &count),
            0);
  EXPECT_EQ(count, 1);
  Matrix sevens(1, 2, MUTIL_DOUBLE, std::vector<double>{7, 7.5});
  ASSERT_EQ(matuniv_number_equal_scalar(&sevens.m, scalar<int32_t>(MUTIL_SINT32, 7), nullptr,
                                        &count),
            0);
  EXPECT_EQ(count, 1);
}

TEST(Bits, OperationsShiftsAndTypes) {
  Matrix a(1, 1, MUTIL_UINT8, std::vector<uint8_t>{0x81}), o(1, 1, MUTIL_UINT8);
  struct Shift {
    int32_t count;
    uint8_t want;
  };
  for (const Shift& s : {Shift{1, 0x02}, Shift{8, 0}, Shift{32, 0x81}, Shift{-1, 0}}) {
    ASSERT_EQ(matuniv_bit_shift_left(&a.m, s.count, nullptr, &o.m), 0);
    EXPECT_EQ(o.data<uint8_t>()[0], s.want) << s.count;
  }
  Matrix h(1, 1, MUTIL_UINT16, std::vector<uint16_t>{0x8000}), ho(1, 1, MUTIL_UINT16);
  ASSERT_EQ(matuniv_bit_shift_right(&h.m, 15, nullptr, &ho.m), 0);
  EXPECT_EQ(ho.data<uint16_t>()[0], 1);
  Matrix w(1, 1, MUTIL_UINT32, std::vector<uint32_t>{0});
  ASSERT_EQ(matuniv_bit_not(&w.m, nullptr, &w.m), 0);
  EXPECT_EQ(w.data<uint32_t>()[0], 4294967295u);
  ASSERT_EQ(matuniv_bit_not(&w.m, nullptr, &w.m), 0);
  EXPECT_EQ(w.data<uint32_t>()[0], 0u);
  Matrix s(1, 1, MUTIL_SINT16);
  EXPECT_EQ(matuniv_bit_and(&s.m, &s.m, nullptr, &s.m), 5);
  EXPECT_EQ(matuniv_bit_or_scalar(&a.m, scalar<uint16_t>(MUTIL_UINT16, 1), nullptr, &o.m), 5);
  ASSERT_EQ(matuniv_bit_xor_scalar(&a.m, scalar<uint8_t>(MUTIL_UINT8, 0xFF), nullptr, &o.m), 0);
  EXPECT_EQ(o.data<uint8_t>()[0], 0x7E);
  Matrix b(1, 1, MUTIL_UINT8, std::vector<uint8_t>{0x0F});
  ASSERT_EQ(matuniv_bit_or(&a.m, &b.m, nullptr, &o.m), 0);
  EXPECT_EQ(o.data<uint8_t>()[0], 0x8F);
}

TEST(Threshold, BandsAndMixedTypes) {
  Matrix in(1, 4, MUTIL_UINT8, std::vector<uint8_t>{0, 50, 100, 200}), out(1, 4, MUTIL_UINT8);
  ASSERT_EQ(matuniv_threshold(&in.m, 50, 100, scalar<uint8_t>(0, 0), scalar<uint8_t>(0, 255),
                              nullptr, &out.m),
            0);
  EXPECT_EQ(out.values<uint8_t>(), (std::vector<uint8_t>{0, 255, 255, 0}));
  Matrix d(1, 4, MUTIL_DOUBLE);
  ASSERT_EQ(matuniv_threshold(&in.m, 50, 100, scalar<double>(7, 0.0), scalar<double>(7, 1.0),
                              nullptr, &d.m),
            0);
  EXPECT_EQ(d.values<double>(), (std::vector<double>{0, 1, 1, 0}));
  EXPECT_EQ(matuniv_threshold(&in.m, 100, 50, scalar<uint8_t>(0, 0), scalar<uint8_t>(0, 1),
                              nullptr, &out.m),
            6);
  EXPECT_EQ(matuniv_threshold(&in.m, 5, 50, scalar<uint8_t>(0, 0), scalar<uint8_t>(0, 1),
                              nullptr, &d.m),
            5);
  Matrix f(1, 4, MUTIL_FLOAT);
  EXPECT_EQ(matuniv_threshold(&f.m, 5, 50, scalar<float>(6, 0), scalar<float>(6, 1), nullptr,
                              &f.m),
            5);
}

TEST(Unique, SortedAndFirstAppearance) {
  Matrix in(1, 4, MUTIL_SINT16, std::vector<int16_t>{3, 1, 3, 2});
  _univ_mat out{};
  ASSERT_EQ(matuniv_unique(&in.m, 1, nullptr, &out), 0);
  EXPECT_EQ(out.ncol, 3);
  EXPECT_EQ(std::vector<int16_t>(static_cast<int16_t*>(out.data), static_cast<int16_t*>(out.data) + 3),
            (std::vector<int16_t>{1, 2, 3}));
  EXPECT_EQ(matuniv_unique(&in.m, 1, nullptr, &out), 4);  // already has storage
  matuniv_free(&out);
  ASSERT_EQ(matuniv_unique(&in.m, 0, nullptr, &out), 0);
  EXPECT_EQ(std::vector<int16_t>(static_cast<int16_t*>(out.data), static_cast<int16_t*>(out.data) + 3),
            (std::vector<int16_t>{3, 1, 2}));
  matuniv_free(&out);
  // Sorted data of 10^5 values: the unbalanced tree is walked without recursion.
  std::vector<double> rising(100000);
  for (size_t k = 0; k < rising.size(); ++k) rising[k] = double(k % 5000);
  Matrix big(100, 1000, MUTIL_DOUBLE, rising);
  ASSERT_EQ(matuniv_unique(&big.m, 1, nullptr, &out), 0);
  EXPECT_EQ(out.ncol, 5000);
  EXPECT_EQ(static_cast<double*>(out.data)[4999], 4999);
  matuniv_free(&out);
  Matrix c(1, 1, MUTIL_DCOMPLEX);
  EXPECT_EQ(matuniv_unique(&c.m, 1, nullptr, &out), 5);
  EXPECT_EQ(out.type, MUTIL_DCOMPLEX);
}

TEST(Tiling, BlocksAndLeftovers) {
  std::vector<int32_t> v(24);
  for (int k = 0; k < 24; ++k) v[k] = k;
  Matrix in(4, 6, MUTIL_SINT32, v), tiles(4, 6, MUTIL_SINT32), back(4, 6, MUTIL_SINT32);
  ASSERT_EQ(matuniv_tile(&in.m, 2, 3, nullptr, &tiles.m), 0);
  EXPECT_EQ(std::vector<int32_t>(tiles.data<int32_t>(), tiles.data<int32_t>() + 12),
            (std::vector<int32_t>{0, 1, 2, 6, 7, 8, 3, 4, 5, 9, 10, 11}));
  ASSERT_EQ(matuniv_untile(&tiles.m, 2, 3, nullptr, &back.m), 0);
  EXPECT_EQ(back.values<int32_t>(), v);
  EXPECT_EQ(matuniv_tile(&in.m, 0, 3, nullptr, &tiles.m), 6);
  EXPECT_EQ(matuniv_tile(&in.m, 2, 3, nullptr, &in.m), 3);
  Matrix wrong(3, 6, MUTIL_SINT32);
  EXPECT_EQ(matuniv_tile(&in.m, 2, 3, nullptr, &wrong.m), 4);

  // An output that is not a whole number of blocks: the leftover elements are 0.
  Matrix odd(5, 7, MUTIL_SINT32, std::vector<int32_t>(35, -1));
  ASSERT_EQ(matuniv_untile(&tiles.m, 2, 3, nullptr, &odd.m), 0);
  EXPECT_EQ(odd.data<int32_t>()[0], 0);
  EXPECT_EQ(odd.data<int32_t>()[6], 0);       // column 6
  EXPECT_EQ(odd.data<int32_t>()[7 + 5], 11);  // (1, 5)
  for (int j = 0; j < 7; ++j) EXPECT_EQ(odd.data<int32_t>()[28 + j], 0);  // row 4
}

TEST(Tiling, InterleavedPlanesAndInterpolation) {
  _mat_set set{};
  const int32_t three = 3;
  ASSERT_EQ(matset_malloc(&set, 1, &three), 0);
  ASSERT_EQ(matset_malloc_matrices(&set, 2, 2, MUTIL_UINT8), 0);
  for (int p = 0; p < 3; ++p)
    for (int k = 0; k < 4; ++k) static_cast<uint8_t*>(set.mats[p].data)[k] = uint8_t(10 * p + k);
  Matrix rgb(2, 6, MUTIL_UINT8);
  ASSERT_EQ(matset_tile(&set, nullptr, &rgb.m), 0);
  EXPECT_EQ(std::vector<uint8_t>(rgb.data<uint8_t>(), rgb.data<uint8_t>() + 6),
            (std::vector<uint8_t>{0, 10, 20, 1, 11, 21}));
  for (int p = 0; p < 3; ++p) std::memset(set.mats[p].data, 0, 4);
  ASSERT_EQ(matset_untile(&rgb.m, nullptr, &set), 0);
  EXPECT_EQ(static_cast<uint8_t*>(set.mats[2].data)[3], 23);
  Matrix dbl(2, 6, MUTIL_DOUBLE);
  EXPECT_EQ(matset_tile(&set, nullptr, &dbl.m), 5);
  matset_free_matrices(&set);
  matset_free(&set);

  const int32_t five = 5;
  ASSERT_EQ(matset_malloc(&set, 1, &five), 0);
  ASSERT_EQ(matset_malloc_matrices(&set, 1, 1, MUTIL_UINT8), 0);
  Matrix a(1, 1, MUTIL_UINT8, std::vector<uint8_t>{200}), b(1, 1, MUTIL_UINT8,
                                                            std::vector<uint8_t>{100});
  Matrix w(5, 1, MUTIL_DOUBLE, std::vector<double>{0, 0.25, 1, 2, -2});
  ASSERT_EQ(matset_interpolate(&a.m, &b.m, &w.m, nullptr, &set), 0);
  const uint8_t want[] = {100, 125, 200, 255, 0};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(static_cast<uint8_t*>(set.mats[k].data)[0], want[k]);
  Matrix wf(5, 1, MUTIL_FLOAT);
  EXPECT_EQ(matset_interpolate(&a.m, &b.m, &wf.m, nullptr, &set), 5);
  matset_free_matrices(&set);
  matset_free(&set);
}

TEST(BitCompaction, StreamsAndRefusals) {
  struct Case {
    std::vector<uint16_t> codes;
    uint32_t code, word;
    uint8_t msb;
    int32_t out_count;
    std::vector<uint32_t> want;
  };
  for (const Case& c : {
           Case{{5, 3, 6}, 3, 8, 1, 2, {175, 0}},
           Case{{5, 3, 6}, 3, 8, 0, 2, {157, 1}},
           Case{{0xABC, 0x123}, 12, 8, 1, 3, {0xAB, 0xC1, 0x23}},
           Case{{0xABC, 0x123}, 12, 8, 0, 3, {0xBC, 0x3A, 0x12}},
           Case{{1, 0, 1, 1, 0, 0, 0, 1, 1}, 1, 8, 1, 2, {177, 128}},
           Case{{1, 0, 1, 1, 0, 0, 0, 1, 1}, 1, 8, 0, 2, {141, 1}},
           Case{{5, 2}, 3, 1, 0, 6, {1, 0, 1, 0, 1, 0}},
           Case{{200, 17}, 8, 8, 0, 2, {200, 17}},
           Case{{5, 3, 6}, 3, 8, 1, 1, {175}},
           Case{{5, 3, 6}, 3, 8, 0, 3, {157, 1, 0}},
       }) {
    SCOPED_TRACE(c.code * 100 + c.word * 10 + c.msb);
    Matrix src(1, int32_t(c.codes.size()), MUTIL_UINT16, c.codes);
    Matrix dst(1, c.out_count, MUTIL_UINT32);
    ASSERT_EQ(matuniv_bit_compact_fixed_length_code(&src.m, c.code, c.word, c.msb, nullptr,
                                                    &dst.m),
              0);
    EXPECT_EQ(dst.values<uint32_t>(), c.want);
  }
  Matrix eight(1, 1, MUTIL_UINT16, std::vector<uint16_t>{8}), d(1, 2, MUTIL_UINT8);
  EXPECT_EQ(matuniv_bit_compact_fixed_length_code(&eight.m, 3, 8, 1, nullptr, &d.m), 6);
  Matrix neg(1, 1, MUTIL_SINT16, std::vector<int16_t>{-1});
  EXPECT_EQ(matuniv_bit_compact_fixed_length_code(&neg.m, 3, 8, 1, nullptr, &d.m), 6);
  EXPECT_EQ(matuniv_bit_compact_fixed_length_code(&neg.m, 16, 8, 1, nullptr, &d.m), 6);
  EXPECT_EQ(matuniv_bit_compact_fixed_length_code(&eight.m, 16, 8, 1, nullptr, &d.m), 0);
  EXPECT_EQ(matuniv_bit_compact_fixed_length_code(&eight.m, 3, 9, 1, nullptr, &d.m), 6);
  EXPECT_EQ(matuniv_bit_compact_fixed_length_code(&eight.m, 0, 8, 1, nullptr, &d.m), 6);
  Matrix dbl(1, 1, MUTIL_DOUBLE), s16(1, 1, MUTIL_SINT16);
  EXPECT_EQ(matuniv_bit_compact_fixed_length_code(&dbl.m, 3, 8, 1, nullptr, &d.m), 5);
  EXPECT_EQ(matuniv_bit_compact_fixed_length_code(&eight.m, 3, 8, 1, nullptr, &s16.m), 5);
  EXPECT_EQ(matuniv_bit_compact_fixed_length_code(&d.m, 3, 8, 1, nullptr, &d.m), 3);
}

TEST(ErrorMeasures, MseSnrAndEntropy) {
  Matrix a(1, 3, MUTIL_DOUBLE, std::vector<double>{1, 2, 3}), b(1, 3, MUTIL_SINT32,
                                                               std::vector<int32_t>{1, 2, 5});
  double v = 0;
  ASSERT_EQ(matuniv_mean_squared_error(&a.m, &b.m, nullptr, &v), 0);
  EXPECT_DOUBLE_EQ(v, 4.0 / 3);
  Matrix s(1, 4, MUTIL_DOUBLE, std::vector<double>{1, 1, 1, 1}), t(1, 4, MUTIL_DOUBLE,
                                                                  std::vector<double>{1, 1, 1, 0});
  uint8_t infinite = 9;
  ASSERT_EQ(matuniv_signal_to_noise_ratio(&s.m, &t.m, nullptr, &v, &infinite), 0);
  EXPECT_NEAR(v, 6.0206, 1e-4);
  EXPECT_EQ(infinite, 0);
  ASSERT_EQ(matuniv_signal_to_noise_ratio(&s.m, &s.m, nullptr, &v, &infinite), 0);
  EXPECT_EQ(v, 1e37);
  EXPECT_EQ(infinite, 1);

  struct Case {
    std::vector<double> p;
    int code;
    double bits;
  };
  for (const Case& c : {Case{{0.5, 0.5}, 0, 1}, Case{{1, 0, 0}, 0, 0}, Case{{0.5, 0.6}, 6, 0},
                        Case{{0.50000001, 0.5}, 0, 1}, Case{{NaN, 1}, 6, 0}}) {
    Matrix m(1, int32_t(c.p.size()), MUTIL_DOUBLE, c.p);
    ASSERT_EQ(matuniv_entropy(&m.m, nullptr, &v), c.code);
    if (c.code == 0) {
      EXPECT_NEAR(v, c.bits, 1e-6);
    }
  }
  Matrix counts(1, 4, MUTIL_UINT8, std::vector<uint8_t>{2, 2, 0, 4});
  ASSERT_EQ(matuniv_entropy(&counts.m, nullptr, &v), 0);
  EXPECT_DOUBLE_EQ(v, 1.5);
  Matrix negative(1, 2, MUTIL_SINT16, std::vector<int16_t>{3, -1});
  EXPECT_EQ(matuniv_entropy(&negative.m, nullptr, &v), 6);
  // Counts whose total passes 2^31: summed in 64 bits, not wrapped.
  Matrix big(1, 2, MUTIL_UINT32, std::vector<uint32_t>{3000000000u, 3000000000u});
  ASSERT_EQ(matuniv_entropy(&big.m, nullptr, &v), 0);
  EXPECT_DOUBLE_EQ(v, 1.0);
  Matrix c(1, 1, MUTIL_DCOMPLEX);
  EXPECT_EQ(matuniv_entropy(&c.m, nullptr, &v), 5);
}

}  // namespace
