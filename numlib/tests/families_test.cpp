// Assignment, casts, arithmetic and sums: the edge cases of each family, the universal
// dispatch over the element types, and interruption (11) where each routine polls.
#include <cmath>
#include <limits>

#include "numlib/arithmetic.h"
#include "numlib/assign.h"
#include "numlib/cast.h"
#include "numlib/sums.h"
#include "numlib_fixture.h"

namespace {

_univ_scalar scalar_u8(uint8_t v) {
  _univ_scalar s{};
  s.value.u8 = v;
  s.type = MUTIL_UINT8;
  return s;
}
template <class T>
_univ_scalar scalar(int32_t type, T v) {
  _univ_scalar s{};
  std::memcpy(&s.value, &v, sizeof v);
  s.type = type;
  return s;
}

TEST(Assign, ServedTypesOfEachRoutine) {
  // Copies serve 0 and 2 to 7; blocks, extraction and transposition complex too.
  for (int32_t t : {0, 1, 2, 3, 4, 5, 6, 7, 8}) {
    SCOPED_TRACE(t);
    const bool has_record = t != MUTIL_SINT8;
    _univ_mat a{}, b{};
    if (has_record) {
      ASSERT_EQ(matuniv_malloc(&a, 2, 2, t), 0);
      ASSERT_EQ(matuniv_malloc(&b, 2, 2, t), 0);
    } else {
      static double storage[8];
      matuniv_wrap_data(&a, storage, 2, 2, t);
      matuniv_wrap_data(&b, storage + 4, 2, 2, t);
    }
    const int copy = has_record && t != MUTIL_DCOMPLEX ? 0 : MUTIL_ERR_ILLEGAL_TYPE;
    EXPECT_EQ(matuniv_assign(&a, nullptr, &b), copy);
    EXPECT_EQ(matuniv_transpose(&a, nullptr, &b), has_record ? 0 : MUTIL_ERR_ILLEGAL_TYPE);
    EXPECT_EQ(matuniv_extract(&a, 0, 0, nullptr, &b), has_record ? 0 : MUTIL_ERR_ILLEGAL_TYPE);
    EXPECT_EQ(matuniv_flip_up_down(&a, nullptr, &b), has_record ? 0 : MUTIL_ERR_ILLEGAL_TYPE);
    if (has_record) {
      matuniv_free(&a);
      matuniv_free(&b);
    }
  }
  Matrix u8(1, 1, MUTIL_UINT8), u16(1, 1, MUTIL_UINT16);
  EXPECT_EQ(matuniv_assign(&u8.m, nullptr, &u16.m), MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(matuniv_assign_scalar(scalar<uint16_t>(MUTIL_UINT16, 3), nullptr, &u8.m),
            MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(matuniv_assign(nullptr, nullptr, &u8.m), MUTIL_ERR_NULL_POINTER);
}

TEST(Assign, BlocksShiftsAndMirrors) {
  Matrix a(2, 2, MUTIL_DOUBLE, std::vector<double>{1, 2, 3, 4});
  Matrix pad(3, 4, MUTIL_DOUBLE, std::vector<double>(12, 9));
  ASSERT_EQ(matuniv_assign_zeropad(&a.m, nullptr, &pad.m), 0);
  EXPECT_EQ(pad.values<double>(), (std::vector<double>{1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 0, 0}));
  Matrix narrow(1, 4, MUTIL_DOUBLE);
  EXPECT_EQ(matuniv_assign_zeropad(&a.m, nullptr, &narrow.m), MUTIL_ERR_ILLEGAL_SIZE);

  Matrix out(3, 4, MUTIL_DOUBLE);
  EXPECT_EQ(matuniv_assign_submat(&a.m, 1, 3, nullptr, &out.m), MUTIL_ERR_ILLEGAL_SIZE);
  ASSERT_EQ(matuniv_assign_submat(&a.m, 1, 2, nullptr, &out.m), 0);
  EXPECT_EQ(out.values<double>(), (std::vector<double>{0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 3, 4}));
  EXPECT_EQ(matuniv_assign_submat(&a.m, 0, 0, nullptr, &a.m), MUTIL_ERR_ILLEGAL_ADDRESS);

  std::vector<double> sixteen(16);
  for (int k = 0; k < 16; ++k) sixteen[k] = k;
  Matrix big(4, 4, MUTIL_DOUBLE, sixteen), block(2, 2, MUTIL_DOUBLE);
  ASSERT_EQ(matuniv_extract(&big.m, 2, 2, nullptr, &block.m), 0);
  EXPECT_EQ(block.values<double>(), (std::vector<double>{10, 11, 14, 15}));
  EXPECT_EQ(matuniv_extract(&big.m, 3, 2, nullptr, &block.m), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(matuniv_extract(&big.m, 0, 0, nullptr, &big.m), MUTIL_ERR_ILLEGAL_ADDRESS);

  Matrix row(1, 5, MUTIL_UINT16, std::vector<uint16_t>{1, 2, 3, 4, 5});
  ASSERT_EQ(matuniv_transpose(&row.m, nullptr, &row.m), 0);
  EXPECT_EQ(row.m.nrow, 5);
  EXPECT_EQ(row.m.ncol, 1);
  Matrix wide(2, 3, MUTIL_UINT16), tall(3, 2, MUTIL_UINT16);
  EXPECT_EQ(matuniv_transpose(&wide.m, nullptr, &wide.m), MUTIL_ERR_ILLEGAL_SIZE);
  wide.data<uint16_t>()[1] = 7;  // (0, 1)
  ASSERT_EQ(matuniv_transpose(&wide.m, nullptr, &tall.m), 0);
  EXPECT_EQ(tall.data<uint16_t>()[2], 7);  // (1, 0)

  Matrix nine(3, 3, MUTIL_SINT32, std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9});
  Matrix shifted(3, 3, MUTIL_SINT32);
  ASSERT_EQ(matuniv_translate(&nine.m, 1, -1, scalar<int32_t>(MUTIL_SINT32, 0), nullptr,
                              &shifted.m),
            0);
  EXPECT_EQ(shifted.values<int32_t>(), (std::vector<int32_t>{0, 0, 0, 2, 3, 0, 5, 6, 0}));
  ASSERT_EQ(matuniv_translate(&nine.m, 3, 0, scalar<int32_t>(MUTIL_SINT32, -4), nullptr,
                              &shifted.m),
            0);
  EXPECT_EQ(shifted.values<int32_t>(), std::vector<int32_t>(9, -4));
  EXPECT_EQ(matuniv_translate(&nine.m, 1, 0, scalar<int32_t>(MUTIL_SINT32, 0), nullptr, &nine.m),
            MUTIL_ERR_ILLEGAL_SIZE);

  Matrix three(1, 3, MUTIL_FLOAT, std::vector<float>{1, 2, 3}), mirrored(1, 3, MUTIL_FLOAT);
  ASSERT_EQ(matuniv_flip_left_right(&three.m, nullptr, &mirrored.m), 0);
  EXPECT_EQ(mirrored.values<float>(), (std::vector<float>{3, 2, 1}));
  ASSERT_EQ(matuniv_flip_left_right(&three.m, nullptr, &three.m), 0);
  EXPECT_EQ(three.values<float>(), (std::vector<float>{3, 2, 1}));
  Matrix rows(3, 1, MUTIL_UINT8, std::vector<uint8_t>{1, 2, 3});
  ASSERT_EQ(matuniv_flip_up_down(&rows.m, nullptr, &rows.m), 0);
  EXPECT_EQ(rows.values<uint8_t>(), (std::vector<uint8_t>{3, 2, 1}));
}

TEST(Casts, DispatchRefusalsAndPartialFailure) {
  Matrix c1(1, 1, MUTIL_DCOMPLEX), c2(1, 1, MUTIL_DCOMPLEX), d(1, 1, MUTIL_DOUBLE),
      u8(1, 1, MUTIL_UINT8), f(1, 1, MUTIL_FLOAT);
  EXPECT_EQ(matuniv_cast(&c1.m, 0, nullptr, &c2.m), MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(matuniv_cast(&u8.m, 0, nullptr, &c1.m), MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(matuniv_cast(&c1.m, 0, nullptr, &u8.m), MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(matuniv_cast(&c1.m, 0, nullptr, &f.m), MUTIL_ERR_ILLEGAL_TYPE);

  // Complex to double: a non-zero imaginary part overflows unless clipped; NaN counts as 0.
  for (const auto& [im, clip, code] :
       {std::tuple{0.0, 0, 0}, std::tuple{2.0, 0, 10}, std::tuple{2.0, 1, 0},
        std::tuple{std::nan(""), 0, 0}}) {
    c1.data<dcomplex>()[0] = {1.0, im};
    d.data<double>()[0] = -5;
    EXPECT_EQ(matuniv_cast(&c1.m, uint8_t(clip), nullptr, &d.m), code);
    EXPECT_EQ(d.data<double>()[0], code ? -5.0 : 1.0);
  }

  Matrix src(1, 4, MUTIL_DOUBLE, std::vector<double>{1.4, 2.5, 300, 4});
  Matrix dst(1, 4, MUTIL_UINT8, std::vector<uint8_t>{9, 9, 9, 9});
  EXPECT_EQ(matuniv_cast(&src.m, 0, nullptr, &dst.m), MUTIL_ERR_OVERFLOW);
  EXPECT_EQ(dst.values<uint8_t>(), (std::vector<uint8_t>{1, 3, 9, 9}));
  Matrix other(2, 2, MUTIL_UINT8);
  EXPECT_EQ(matuniv_cast(&src.m, 1, nullptr, &other.m), MUTIL_ERR_ILLEGAL_SIZE);

  Matrix re(1, 2, MUTIL_DOUBLE, std::vector<double>{1, 2}), both(1, 2, MUTIL_DCOMPLEX);
  ASSERT_EQ(matdbl_to_complex(nullptr, reinterpret_cast<_dbl_mat*>(&re.m), nullptr,
                              reinterpret_cast<_cpx_mat*>(&both.m)),
            0);
  EXPECT_EQ(both.data<dcomplex>()[1].re, 0);
  EXPECT_EQ(both.data<dcomplex>()[1].im, 2);
  EXPECT_EQ(matdbl_to_complex(nullptr, nullptr, nullptr, reinterpret_cast<_cpx_mat*>(&both.m)),
            MUTIL_ERR_NULL_POINTER);
}

TEST(Arithmetic, ConversionOfOperandsAndScalarRules) {
  Matrix a(1, 1, MUTIL_UINT8, std::vector<uint8_t>{200}), b(1, 1, MUTIL_UINT8,
                                                            std::vector<uint8_t>{100});
  Matrix out8(1, 1, MUTIL_UINT8), outd(1, 1, MUTIL_DOUBLE);
  ASSERT_EQ(matuniv_add(&a.m, &b.m, nullptr, &out8.m), 0);
  EXPECT_EQ(out8.data<uint8_t>()[0], 44);
  Matrix d(1, 1, MUTIL_DOUBLE, std::vector<double>{0.5});
  EXPECT_EQ(matuniv_add(&a.m, &d.m, nullptr, &out8.m), MUTIL_ERR_ILLEGAL_TYPE);
  ASSERT_EQ(matuniv_add(&a.m, &d.m, nullptr, &outd.m), 0);
  EXPECT_EQ(outd.data<double>()[0], 200.5);
  Matrix big16(1, 1, MUTIL_UINT16, std::vector<uint16_t>{40000}), s16(1, 1, MUTIL_SINT16);
  EXPECT_EQ(matuniv_add(&big16.m, &big16.m, nullptr, &s16.m), MUTIL_ERR_OVERFLOW);

  EXPECT_EQ(matuniv_add_scalar(&a.m, scalar<double>(MUTIL_DOUBLE, 1), nullptr, &out8.m), 5);
  EXPECT_EQ(matuniv_add_scalar(&a.m, scalar<uint16_t>(MUTIL_UINT16, 255), nullptr, &out8.m), 0);
  EXPECT_EQ(out8.data<uint8_t>()[0], 199);
  EXPECT_EQ(matuniv_add_scalar(&a.m, scalar<uint16_t>(MUTIL_UINT16, 256), nullptr, &out8.m), 5);
  Matrix s(1, 1, MUTIL_SINT16, std::vector<int16_t>{1});
  EXPECT_EQ(matuniv_add_scalar(&s.m, scalar<int16_t>(MUTIL_SINT16, -32768), nullptr, &s.m), 0);
  EXPECT_EQ(matuniv_add_scalar(&s.m, scalar<int32_t>(MUTIL_SINT32, -32768), nullptr, &s.m), 5);
  EXPECT_EQ(matuniv_multiply_scalar(&a.m, scalar_u8(2), nullptr, &out8.m), 0);
  EXPECT_EQ(out8.data<uint8_t>()[0], 144);

  Matrix m(2, 3, MUTIL_DOUBLE, std::vector<double>{1, 2, 3, 4, 5, 6});
  Matrix n(3, 4, MUTIL_DOUBLE, std::vector<double>{1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1});
  Matrix p(2, 4, MUTIL_DOUBLE), wrong(3, 4, MUTIL_DOUBLE);
  ASSERT_EQ(matuniv_multiply(&m.m, &n.m, nullptr, &p.m), 0);
  EXPECT_EQ(p.values<double>(), (std::vector<double>{1, 2, 3, 6, 4, 5, 6, 15}));
  EXPECT_EQ(matuniv_multiply(&m.m, &n.m, nullptr, &wrong.m), MUTIL_ERR_ILLEGAL_SIZE);
  Matrix sq(2, 2, MUTIL_DOUBLE, std::vector<double>{1, 2, 3, 4});
  EXPECT_EQ(matuniv_multiply(&sq.m, &sq.m, nullptr, &sq.m), MUTIL_ERR_ILLEGAL_ADDRESS);

  Matrix neg(1, 2, MUTIL_SINT16, std::vector<int16_t>{-32768, -5}), u16(1, 2, MUTIL_UINT16);
  EXPECT_EQ(matuniv_abs(&u16.m, nullptr, &neg.m), MUTIL_ERR_ILLEGAL_TYPE);
  ASSERT_EQ(matuniv_abs(&neg.m, nullptr, &neg.m), 0);
  EXPECT_EQ(neg.values<int16_t>(), (std::vector<int16_t>{-32768, 5}));

  Matrix r(1, 3, MUTIL_UINT8, std::vector<uint8_t>{10, 20, 30});
  ASSERT_EQ(matuniv_rescale(&r.m, scalar_u8(0), scalar_u8(100), nullptr, &r.m), 0);
  EXPECT_EQ(r.values<uint8_t>(), (std::vector<uint8_t>{0, 50, 100}));
  EXPECT_EQ(matuniv_rescale(&r.m, scalar_u8(100), scalar_u8(0), nullptr, &r.m), 6);
  EXPECT_EQ(matuniv_rescale(&r.m, scalar<double>(MUTIL_DOUBLE, 0), scalar_u8(1), nullptr, &r.m), 5);
  Matrix flat(1, 2, MUTIL_UINT8, std::vector<uint8_t>{7, 7});
  ASSERT_EQ(matuniv_rescale(&flat.m, scalar_u8(3), scalar_u8(9), nullptr, &flat.m), 0);
  EXPECT_EQ(flat.values<uint8_t>(), (std::vector<uint8_t>{3, 3}));
}

TEST(Sums, GoverningTypeAndRobustRanges) {
  Matrix a(1, 2, MUTIL_UINT8, std::vector<uint8_t>{200, 100});
  _univ_scalar s{};
  s.type = MUTIL_UINT8;
  ASSERT_EQ(matuniv_sum(&a.m, nullptr, &s), 0);
  EXPECT_EQ(s.value.u8, 44);
  s.type = MUTIL_DOUBLE;
  ASSERT_EQ(matuniv_sum(&a.m, nullptr, &s), 0);
  EXPECT_EQ(s.value.dbl, 300);
  Matrix d(1, 1, MUTIL_DOUBLE), m1(1, 1, MUTIL_SINT16, std::vector<int16_t>{-1});
  s.type = MUTIL_SINT32;
  EXPECT_EQ(matuniv_sum(&d.m, nullptr, &s), 5);
  s.type = MUTIL_UINT8;
  EXPECT_EQ(matuniv_sum(&m1.m, nullptr, &s), 10);
  s.type = MUTIL_DCOMPLEX;
  EXPECT_EQ(matuniv_sum(&a.m, nullptr, &s), 5);

  Matrix c(2, 2, MUTIL_SINT32, std::vector<int32_t>{1, 2, 3, 4}), line(1, 4, MUTIL_SINT32);
  EXPECT_EQ(matuniv_cumulative_sum(&c.m, nullptr, &line.m), MUTIL_ERR_ILLEGAL_SIZE);
  ASSERT_EQ(matuniv_cumulative_sum(&c.m, nullptr, &c.m), 0);
  EXPECT_EQ(c.values<int32_t>(), (std::vector<int32_t>{1, 3, 6, 10}));

  Matrix u(1, 4, MUTIL_UINT8, std::vector<uint8_t>{0, 5, 9, 250});
  _univ_scalar lo{}, hi{};
  struct Case {
    double low, high;
    int code, min, max;
  };
  for (const Case& k : {Case{3.2, 7.8, 0, 5, 5}, Case{-5, 300, 0, 0, 250}, Case{10, 20, 6, 0, 0},
                        Case{0, 0, 6, 0, 0}, Case{300, 400, 6, 0, 0}}) {
    SCOPED_TRACE(k.low);
    ASSERT_EQ(matuniv_range_robust(&u.m, k.low, k.high, nullptr, &lo, &hi), k.code);
    if (k.code == 0) {
      EXPECT_EQ(lo.value.u8, k.min);
      EXPECT_EQ(hi.value.u8, k.max);
      EXPECT_EQ(lo.type, MUTIL_UINT8);
    }
  }
  Matrix sm(1, 1, MUTIL_SINT16, std::vector<int16_t>{-32768});
  EXPECT_EQ(matuniv_range_robust(&sm.m, -40000, 0, nullptr, &lo, &hi), 6);
  Matrix big(1, 2, MUTIL_UINT32, std::vector<uint32_t>{1, 4000000000u});
  ASSERT_EQ(matuniv_range(&big.m, nullptr, &lo, &hi), 0);
  EXPECT_EQ(lo.value.u32, 1u);
  EXPECT_EQ(hi.value.u32, 4000000000u);
  // NaNs are passed over by the ranges.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Matrix withnan(1, 3, MUTIL_DOUBLE, std::vector<double>{nan, 2, -1});
  ASSERT_EQ(matuniv_range(&withnan.m, nullptr, &lo, &hi), 0);
  EXPECT_EQ(lo.value.dbl, -1);
  EXPECT_EQ(hi.value.dbl, 2);
}

// Every polling routine answers 11 when the engine asks to stop, each after its work.
// Rows sum into a column and columns into a row, each in its own type; any other shape is 4.
TEST(Sums, RowAndColumnSumsAndTheirShapes) {
  const std::vector<int16_t> cells{1, 2, 3, -4, 5, 6};
  Matrix a(2, 3, MUTIL_SINT16, cells);
  Matrix rows(2, 1, MUTIL_SINT16), cols(1, 3, MUTIL_SINT16);
  EXPECT_EQ(matuniv_sum_rows(&a.m, nullptr, &rows.m), 0);
  EXPECT_EQ(rows.values<int16_t>(), (std::vector<int16_t>{6, 7}));
  EXPECT_EQ(matuniv_sum_cols(&a.m, nullptr, &cols.m), 0);
  EXPECT_EQ(cols.values<int16_t>(), (std::vector<int16_t>{-3, 7, 9}));
  EXPECT_EQ(mats16_sum_rows(reinterpret_cast<const _s16_mat*>(&a.m), nullptr,
                            reinterpret_cast<_s16_mat*>(&rows.m)),
            0);
  EXPECT_EQ(rows.values<int16_t>(), (std::vector<int16_t>{6, 7}));
  Matrix row2(1, 2, MUTIL_SINT16), col3(3, 1, MUTIL_SINT16), wide(2, 2, MUTIL_SINT16);
  for (Matrix* wrong : {&row2, &col3, &wide}) {
    EXPECT_EQ(matuniv_sum_rows(&a.m, nullptr, &wrong->m), MUTIL_ERR_ILLEGAL_SIZE);
    EXPECT_EQ(matuniv_sum_cols(&a.m, nullptr, &wrong->m), MUTIL_ERR_ILLEGAL_SIZE);
  }
}

TEST(Interruption, StopAnswers11) {
  StopContext stop;
  XfnCallContext* ctx = &stop.ctx;
  Matrix a(2, 2, MUTIL_DOUBLE, std::vector<double>{1, 2, 3, 4}), b(2, 2, MUTIL_DOUBLE);
  Matrix u(2, 2, MUTIL_UINT8), col(2, 1, MUTIL_DOUBLE);
  _univ_scalar s{};
  s.type = MUTIL_DOUBLE;
  _univ_scalar lo{}, hi{};
  EXPECT_EQ(matuniv_assign(&a.m, ctx, &b.m), 11);
  EXPECT_EQ(b.values<double>(), a.values<double>());  // complete before the poll
  EXPECT_EQ(matuniv_transpose(&a.m, ctx, &b.m), 11);
  EXPECT_EQ(matuniv_add(&a.m, &a.m, ctx, &b.m), 11);
  EXPECT_EQ(b.values<double>(), (std::vector<double>{2, 4, 6, 8}));
  EXPECT_EQ(matuniv_multiply(&a.m, &a.m, ctx, &b.m), 11);
  EXPECT_EQ(matuniv_cast(&a.m, 1, ctx, &u.m), 11);
  EXPECT_EQ(matuniv_sum(&a.m, ctx, &s), 11);
  EXPECT_EQ(matuniv_sum_rows(&a.m, ctx, &col.m), 11);
  EXPECT_EQ(matuniv_range(&a.m, ctx, &lo, &hi), 11);
  EXPECT_EQ(matuniv_assign_scalar(s, ctx, &b.m), 11);
  EXPECT_EQ(matuniv_flip_left_right(&a.m, ctx, &b.m), 11);
  EXPECT_EQ(stop.engine.polls, 10);
}

}  // namespace
