// tsVectorize forms: typed workers against dispatchers, two-array forms and string forms.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "matrix_helpers_test_support.h"
#include "values/vectorize.h"

namespace {

using helpers_test::ArrayTest;
using helpers_test::as_matrix;
using helpers_test::imags;
using helpers_test::reals;
using helpers_test::same_bits;
using helpers_test::thrown_key;
using V = std::vector<double>;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Kernels that keep every operand visible in the result (operand k weighs 10^(k-1)) and give
// complex results for some real operands.
void k_1(scalar_val& out, const scalar_val& a) { out = {a.rp - a.ip, a.rp < 0 ? 1.5 : a.ip}; }
void k_2(scalar_val& out, const scalar_val& a, const scalar_val& b) {
  out = {a.rp + 10 * b.rp, a.ip + 10 * b.ip + (a.rp < 0 ? 1 : 0)};
}
void k_3(scalar_val& out, const scalar_val& a, const scalar_val& b, const scalar_val& c) {
  out = {a.rp + 10 * b.rp + 100 * c.rp, a.ip + 10 * b.ip + 100 * c.ip};
}
void k_4(scalar_val& out, const scalar_val& a, const scalar_val& b, const scalar_val& c,
         const scalar_val& d) {
  out = {a.rp + 10 * b.rp + 100 * c.rp + 1000 * d.rp, a.ip + 10 * b.ip + 100 * c.ip + 1000 * d.ip};
}

// Same shape, same planes present, same bits.
void expect_same(const sMatrix* a, const sMatrix* b) {
  ASSERT_EQ(a->type, b->type);
  ASSERT_EQ(a->data.dims[0], b->data.dims[0]);
  ASSERT_EQ(a->data.dims[1], b->data.dims[1]);
  EXPECT_EQ(a->data.ivp != nullptr, b->data.ivp != nullptr);
  EXPECT_TRUE(same_bits(reals(a), reals(b)));
  EXPECT_TRUE(same_bits(imags(a), imags(b)));
}

enum class Kind { Real, Imag, Cplx };

class FormsTest : public ArrayTest {
 protected:
  struct Input {
    const char* name;
    aMatrix* array;
    Kind kind;
  };

  // Vector (one column) or array inputs of every class, with strides beyond the row count.
  std::vector<Input> inputs(bool vector) {
    const int cols = vector ? 1 : 2;
    const V re = vector ? V{1, -2, 3} : V{1, -2, 3, 4, -5, 6};
    const V im = vector ? V{0, 2, -1} : V{0, 2, -1, 0, 0, 7};
    const V zero(re.size(), 0.0);
    V nan_im = zero;
    nan_im[1] = NaN;
    return {
        {"real", mat(3, cols, re, {}, 4), Kind::Real},
        {"real, zero imaginary plane", mat(3, cols, re, zero, 5), Kind::Real},
        {"real, NaN imaginary element", mat(3, cols, re, nan_im), Kind::Real},
        {"imaginary", mat(3, cols, {}, im, 4), Kind::Imag},
        {"complex", mat(3, cols, re, im), Kind::Cplx},
    };
  }

  // Runs the typed call (with the array as typed view TA and scalars as TS) and the untyped
  // call (aVector or aMatrix, aComplex), expecting the same result.
  template <class TA, class TS, class Typed, class Untyped>
  void compare(Typed typed, Untyped untyped, aMatrix* array, aComplex* scalar) {
    using Plain = std::conditional_t<std::is_base_of_v<aVector, TA>, aVector, aMatrix>;
    const sMatrix* a = as_matrix(typed(static_cast<TA*>(array), static_cast<TS*>(scalar)));
    const sMatrix* b = as_matrix(untyped(static_cast<Plain*>(array), scalar));
    expect_same(a, b);
  }

  // One pattern over every input class: vec calls tsVectorize, nc tsNcVectorize.
  template <class RealV, class ImagV, class CplxV, class Vec, class Nc>
  void check_pattern(const char* pattern, bool vector, bool has_scalars, Vec vec_call, Nc nc_call) {
    aComplex* real_scalar = num(3, 0);
    aComplex* complex_scalar = num(3, -2);
    for (const Input& in : inputs(vector)) {
      SCOPED_TRACE(testing::Message() << pattern << ", " << in.name);
      for (aComplex* s : {real_scalar, complex_scalar}) {
        if (s == complex_scalar && !has_scalars) continue;
        SCOPED_TRACE(s == real_scalar ? "real scalar" : "complex scalar");
        switch (in.kind) {
          case Kind::Real:
            if (s == real_scalar)
              compare<RealV, aPureReal>(vec_call, vec_call, in.array, s);
            else
              compare<RealV, aComplex>(nc_call, vec_call, in.array, s);
            compare<RealV, aComplex>(nc_call, nc_call, in.array, s);
            break;
          case Kind::Imag:
            compare<ImagV, aComplex>(vec_call, vec_call, in.array, s);
            compare<ImagV, aComplex>(vec_call, nc_call, in.array, s);
            break;
          case Kind::Cplx:
            compare<CplxV, aComplex>(vec_call, vec_call, in.array, s);
            compare<CplxV, aComplex>(vec_call, nc_call, in.array, s);
            break;
        }
      }
    }
  }
};

#define BOTH(EXPR)                 \
  [&](auto* v, auto* s) {          \
    (void)s;                       \
    return tsVectorize EXPR;       \
  },                               \
      [&](auto* v, auto* s) {      \
        (void)s;                   \
        return tsNcVectorize EXPR; \
      }

TEST_F(FormsTest, TypedVectorWorkersMatchTheDispatchers) {
  check_pattern<aRealVec, aImagVec, aCplxVec>("(V)", true, false, BOTH((&ctx, k_1, v)));
  check_pattern<aRealVec, aImagVec, aCplxVec>("(S,V)", true, true, BOTH((&ctx, k_2, s, v)));
  check_pattern<aRealVec, aImagVec, aCplxVec>("(V,S)", true, true, BOTH((&ctx, k_2, v, s)));
  check_pattern<aRealVec, aImagVec, aCplxVec>("(V,S,S)", true, true, BOTH((&ctx, k_3, v, s, s)));
  check_pattern<aRealVec, aImagVec, aCplxVec>("(S,S,S,V)", true, true,
                                              BOTH((&ctx, k_4, s, s, s, v)));
}

TEST_F(FormsTest, TypedArrayWorkersMatchTheDispatchers) {
  check_pattern<aRealMatrix, aImagMatrix, aCplxMatrix>("(M)", false, false, BOTH((&ctx, k_1, v)));
  check_pattern<aRealMatrix, aImagMatrix, aCplxMatrix>("(S,M)", false, true,
                                                       BOTH((&ctx, k_2, s, v)));
  check_pattern<aRealMatrix, aImagMatrix, aCplxMatrix>("(M,S)", false, true,
                                                       BOTH((&ctx, k_2, v, s)));
  check_pattern<aRealMatrix, aImagMatrix, aCplxMatrix>("(M,S,S)", false, true,
                                                       BOTH((&ctx, k_3, v, s, s)));
}

TEST_F(FormsTest, PlanesOfTheResult) {
  // tsVectorize of a real array: real plane only; imaginary and complex arrays: both planes
  // even when the results are real; tsNcVectorize of arrays: both planes.
  aMatrix* real = mat(1, 2, {1, 2}, {});
  EXPECT_EQ(tsVectorize(&ctx, k_1, real)->data.ivp, nullptr);
  EXPECT_NE(tsNcVectorize(&ctx, k_1, real)->data.ivp, nullptr);
  EXPECT_NE(tsVectorize(&ctx, k_1, mat(1, 2, {}, {1, 2}))->data.ivp, nullptr);
  EXPECT_NE(tsVectorize(&ctx, k_1, mat(1, 2, {1, 1}, {1, 0}))->data.ivp, nullptr);
  // The one-operand Nc vector form: only when some imaginary result is non-zero.
  EXPECT_EQ(tsNcVectorize(&ctx, k_1, vec({1, 2}))->data.ivp, nullptr);
  EXPECT_EQ(imags(tsNcVectorize(&ctx, k_1, vec({1, -2}))), (V{0, 1.5}));
}

TEST_F(FormsTest, TwoVectorsElementByElement) {
  aVector* r = vec({1, 2, 3});
  aVector* i = vec({}, {1, 2, 3});
  aVector* c = vec({1, 2, 3}, {4, 5, 6});
  aVector* rr = tsVectorize(&ctx, k_2, static_cast<aRealVec*>(r), static_cast<aRealVec*>(r));
  EXPECT_EQ(reals(rr), (V{11, 22, 33}));
  EXPECT_EQ(rr->data.ivp, nullptr);
  aCplxVec* ri = tsVectorize(&ctx, k_2, static_cast<aRealVec*>(r), static_cast<aImagVec*>(i));
  EXPECT_EQ(reals(ri), (V{1, 2, 3}));
  EXPECT_EQ(imags(ri), (V{10, 20, 30}));
  aCplxVec* ci = tsVectorize(&ctx, k_2, static_cast<aCplxVec*>(c), static_cast<aImagVec*>(i));
  EXPECT_EQ(imags(ci), (V{14, 25, 36}));
  // Real with a complex vector whose results are real: both planes are kept.
  aVector* c0 = vec({1, 2, 3}, {0, 0, 1});
  aCplxVec* rc = tsVectorize(&ctx, k_2, static_cast<aRealVec*>(vec({-1, -2, -3})),
                             static_cast<aCplxVec*>(vec({0, 0, 0}, {0.1, 0.2, 0.3})));
  EXPECT_NE(rc->data.ivp, nullptr);

  // Every typed, half-typed and untyped form over the same inputs agrees.
  struct Side {
    aVector* v;
    Kind kind;
  };
  const Side sides[] = {{r, Kind::Real},
                        {i, Kind::Imag},
                        {c, Kind::Cplx},
                        {vec({1, 2, 3}, {0, 0, 0}), Kind::Real},
                        {c0, Kind::Cplx}};
  const auto typed_call = [&](const Side& a, const Side& b, auto with_b) {
    switch (a.kind) {
      case Kind::Real:
        return with_b(static_cast<aRealVec*>(a.v), b);
      case Kind::Imag:
        return with_b(static_cast<aImagVec*>(a.v), b);
      default:
        return with_b(static_cast<aCplxVec*>(a.v), b);
    }
  };
  for (const Side& a : sides) {
    for (const Side& b : sides) {
      const sMatrix* plain = as_matrix(tsVectorize(&ctx, k_2, a.v, b.v));
      const auto second = [&](auto* first, const Side& s) -> const sMatrix* {
        switch (s.kind) {
          case Kind::Real: {
            auto* t = static_cast<aRealVec*>(s.v);
            expect_same(as_matrix(tsVectorize(&ctx, k_2, a.v, t)), plain);
            return as_matrix(tsVectorize(&ctx, k_2, first, t));
          }
          case Kind::Imag: {
            auto* t = static_cast<aImagVec*>(s.v);
            expect_same(as_matrix(tsVectorize(&ctx, k_2, a.v, t)), plain);
            return as_matrix(tsVectorize(&ctx, k_2, first, t));
          }
          default: {
            auto* t = static_cast<aCplxVec*>(s.v);
            expect_same(as_matrix(tsVectorize(&ctx, k_2, a.v, t)), plain);
            return as_matrix(tsVectorize(&ctx, k_2, first, t));
          }
        }
      };
      const auto half = [&](auto* first, const Side&) -> const sMatrix* {
        return as_matrix(tsVectorize(&ctx, k_2, first, b.v));
      };
      expect_same(typed_call(a, b, second), plain);
      expect_same(typed_call(a, b, half), plain);
    }
  }
}

TEST_F(FormsTest, TwoArraysElementByElement) {
  aMatrix* a = mat(2, 2, {1, 2, 3, 4}, {}, 3);
  aMatrix* b = mat(2, 2, {}, {1, 1, 1, 1});
  aMatrix* c = mat(2, 2, {1, 1, 1, 1}, {2, 2, 2, 2}, 5);
  aMatrix* ab = tsVectorize(&ctx, k_2, a, b);
  EXPECT_EQ(ab->_anr, 2);
  EXPECT_EQ(reals(ab), (V{1, 2, 3, 4}));
  EXPECT_EQ(imags(ab), (V{10, 10, 10, 10}));
  expect_same(
      as_matrix(tsVectorize(&ctx, k_2, static_cast<aRealMatrix*>(a), static_cast<aImagMatrix*>(b))),
      as_matrix(ab));
  expect_same(as_matrix(tsVectorize(&ctx, k_2, a, static_cast<aImagMatrix*>(b))), as_matrix(ab));
  expect_same(as_matrix(tsVectorize(&ctx, k_2, static_cast<aRealMatrix*>(a), b)), as_matrix(ab));
  aMatrix* aa = tsVectorize(&ctx, k_2, a, a);
  EXPECT_EQ(aa->data.ivp, nullptr);
  EXPECT_EQ(reals(aa), (V{11, 22, 33, 44}));
  expect_same(
      as_matrix(tsVectorize(&ctx, k_2, static_cast<aRealMatrix*>(a), static_cast<aRealMatrix*>(a))),
      as_matrix(aa));
  aMatrix* cb = tsVectorize(&ctx, k_2, static_cast<aCplxMatrix*>(c), static_cast<aImagMatrix*>(b));
  EXPECT_EQ(reals(cb), (V{1, 1, 1, 1}));
  EXPECT_EQ(imags(cb), (V{12, 12, 12, 12}));
  expect_same(as_matrix(tsVectorize(&ctx, k_2, c, b)), as_matrix(cb));
}

TEST_F(FormsTest, ShapeMismatchAndNestedElements) {
  EXPECT_EQ(thrown_key([&] {
              tsVectorize(&ctx, k_2, vec({1, 2, 3}), vec({1, 2, 3, 4}));
            }),
            "array size mismatch");
  EXPECT_EQ(thrown_key([&] {
              tsVectorize(&ctx, k_2, static_cast<aRealVec*>(vec({1, 2, 3})),
                          static_cast<aCplxVec*>(vec({1, 2, 3, 4}, {1})));
            }),
            "array size mismatch");
  EXPECT_EQ(thrown_key([&] {
              tsVectorize(&ctx, k_2, mat(2, 3, V(6, 1.0), {}), mat(3, 2, V(6, 1.0), {}));
            }),
            "array size mismatch");
  EXPECT_EQ(thrown_key([&] {
              tsVectorize(&ctx, k_2, static_cast<aRealMatrix*>(mat(2, 3, V(6, 1.0), {})),
                          static_cast<aRealMatrix*>(mat(2, 2, V(4, 1.0), {})));
            }),
            "array size mismatch");

  const double s = str_elem("s");
  EXPECT_EQ(thrown_key([&] {
              tsVectorize(&ctx, k_2, vec({1, s}), vec({1, 2}));
            }),
            "1.may not be nested");
  EXPECT_EQ(thrown_key([&] {
              tsVectorize(&ctx, k_2, vec({1, 2}), vec({1, s}, {1, 1}));
            }),
            "2.may not be nested");
  // The first side's element is tested first.
  EXPECT_EQ(thrown_key([&] { tsVectorize(&ctx, k_2, vec({s}), vec({s})); }), "1.may not be nested");
  EXPECT_EQ(thrown_key([&] {
              tsVectorize(&ctx, k_2, mat(1, 2, {1, 2}, {}), mat(1, 2, {2, s}, {}));
            }),
            "2.may not be nested");
}

// String kernel: the lengths of the two texts, the first as the real part.
void k_len(scalar_val& out, const aString* a, const aString* b) {
  out = {static_cast<double>(std::strlen(a->text())), static_cast<double>(std::strlen(b->text()))};
}
// String kernel with a real result only.
void k_cmp(scalar_val& out, const aString* a, const aString* b) {
  out = {static_cast<double>(std::strcmp(a->text(), b->text()) < 0), 0.0};
}

TEST_F(FormsTest, StringForms) {
  aString* ab = str("ab");
  aVector* strings = vec({str_elem("x"), str_elem("xyz")});
  aVector* first = tsVectorize(&ctx, k_len, ab, strings);
  EXPECT_EQ(reals(first), (V{2, 2}));
  EXPECT_EQ(imags(first), (V{1, 3}));
  aVector* second = tsVectorize(&ctx, k_len, strings, ab);
  EXPECT_EQ(reals(second), (V{1, 3}));
  EXPECT_EQ(imags(second), (V{2, 2}));
  aVector* real = tsVectorize(&ctx, k_cmp, strings, ab);
  EXPECT_EQ(reals(real), (V{0, 0}));
  EXPECT_EQ(real->data.ivp, nullptr);

  aVector* with_number = vec({str_elem("x"), 5});
  EXPECT_EQ(thrown_key([&] { tsVectorize(&ctx, k_len, ab, with_number); }), "2.must be string");
  EXPECT_EQ(thrown_key([&] { tsVectorize(&ctx, k_len, with_number, ab); }), "1.must be string");
  EXPECT_EQ(thrown_key([&] { tsVectorize(&ctx, k_len, ab, vec({array_elem()})); }),
            "2.must be string");
  EXPECT_EQ(tsVectorize(&ctx, k_len, ab, vec({}))->rows(), 0);
}

TEST_F(FormsTest, MixedStringAndNumberForm) {
  aVector* a = vec({str_elem("abc"), 2, str_elem("a")}, {0, 1, 0});
  aVector* b = vec({str_elem("z"), 3, str_elem("bb")}, {0, 4, 0});
  aVector* r = tsVectorize(&ctx, k_2, k_len, a, b);
  EXPECT_EQ(reals(r), (V{3, 32, 1}));
  EXPECT_EQ(imags(r), (V{1, 41, 2}));
  aVector* numbers = tsVectorize(&ctx, k_2, k_len, vec({1}), vec({2}));
  EXPECT_NE(numbers->data.ivp, nullptr);  // both planes, always

  const double s = str_elem("s");
  struct Case {
    V a;
    V b;
    const char* key;
  };
  const Case cases[] = {
      {{array_elem()}, {s}, "1.must be string"}, {{s}, {1}, "2.must be string"},
      {{s}, {array_elem()}, "2.must be string"}, {{1}, {s}, "2.may not be nested"},
      {{1, 2}, {1}, "array size mismatch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(thrown_key([&] { tsVectorize(&ctx, k_2, k_len, vec(c.a), vec(c.b)); }), c.key);
  }
}

}  // namespace
