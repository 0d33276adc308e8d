// The universal dispatch of every family over the element-type codes: which codes each serves
// (5 for the others), a null record (2), and a shape mismatch (4) in each served type.
#include <algorithm>
#include <functional>
#include <string>

#include "numlib/arithmetic.h"
#include "numlib/assign.h"
#include "numlib/cast.h"
#include "numlib/compare.h"
#include "numlib/image_points.h"
#include "numlib/matrix_io.h"
#include "numlib/signal.h"
#include "numlib/sort.h"
#include "numlib/sums.h"
#include "numlib/tiling.h"
#include "numlib_fixture.h"
#include "typed.h"

namespace {

using Unary = std::function<_mutil_errcode(const _univ_mat*, _univ_mat*)>;

struct Family {
  const char* name;
  Unary call;
  std::vector<int32_t> served;  // codes answered with 0 on a 2 x 2 input and output
};

std::vector<Family> families() {
  return {
      {"assign", [](auto a, auto b) { return matuniv_assign(a, nullptr, b); }, {0, 2, 3, 4, 5, 6, 7}},
      {"transpose", [](auto a, auto b) { return matuniv_transpose(a, nullptr, b); },
       {0, 2, 3, 4, 5, 6, 7, 8}},
      {"flip", [](auto a, auto b) { return matuniv_flip_left_right(a, nullptr, b); },
       {0, 2, 3, 4, 5, 6, 7, 8}},
      {"add", [](auto a, auto b) { return matuniv_add(a, a, nullptr, b); }, {0, 2, 3, 4, 5, 6, 7}},
      {"multiply", [](auto a, auto b) { return matuniv_multiply(a, a, nullptr, b); },
       {0, 2, 3, 4, 5, 6, 7}},
      {"abs", [](auto a, auto b) { return matuniv_abs(a, nullptr, b); }, {0, 2, 3, 4, 5, 6, 7}},
      {"cumulative", [](auto a, auto b) { return matuniv_cumulative_sum(a, nullptr, b); },
       {0, 2, 3, 4, 5, 6, 7}},
      {"min", [](auto a, auto b) { return matuniv_min(a, a, nullptr, b); }, {0, 2, 3, 4, 5, 6, 7}},
      {"bit_not", [](auto a, auto b) { return matuniv_bit_not(a, nullptr, b); }, {0, 2, 4}},
      {"cast", [](auto a, auto b) { return matuniv_cast(a, 1, nullptr, b); }, {0, 2, 3, 4, 5, 6, 7}},
      {"tile", [](auto a, auto b) { return matuniv_tile(a, 1, 2, nullptr, b); },
       {0, 2, 3, 4, 5, 6, 7, 8}},
      {"permute-sort", [](auto a, auto b) { return matuniv_sort(a, nullptr, b); },
       {0, 2, 3, 4, 5, 6, 7}},
  };
}

_univ_mat make(int32_t type, int32_t rows, int32_t cols) {
  _univ_mat m{};
  if (type == MUTIL_SINT8) {
    static uint8_t storage[64];
    matuniv_wrap_data(&m, storage, rows, cols, type);
  } else {
    EXPECT_EQ(matuniv_malloc(&m, rows, cols, type), 0);
    static const size_t SIZES[] = {1, 1, 2, 2, 4, 4, 4, 8, 16};
    std::memset(m.data, 0, size_t(m.nelem) * SIZES[type]);
  }
  return m;
}

void release(_univ_mat& m) {
  if (m.type != MUTIL_SINT8) matuniv_free(&m);
}

TEST(Dispatch, CodesServedByEachFamily) {
  for (const Family& f : families()) {
    SCOPED_TRACE(f.name);
    for (int32_t t = 0; t <= 8; ++t) {
      SCOPED_TRACE(t);
      _univ_mat a = make(t, 2, 2), b = make(t, 2, 2);
      const bool served = std::find(f.served.begin(), f.served.end(), t) != f.served.end();
      EXPECT_EQ(f.call(&a, &b), served ? 0 : MUTIL_ERR_ILLEGAL_TYPE);
      EXPECT_EQ(f.call(nullptr, &b), MUTIL_ERR_NULL_POINTER);
      if (served && std::string(f.name) != "transpose" && std::string(f.name) != "tile" &&
          std::string(f.name) != "permute-sort") {
        _univ_mat odd = make(t, 1, 3);
        EXPECT_EQ(f.call(&a, &odd), MUTIL_ERR_ILLEGAL_SIZE);
        release(odd);
      }
      release(a);
      release(b);
    }
  }
}

// Routines whose universal form dispatches over the type list of their typed entries: the
// served codes are answered something other than 5 (a constant image may be refused otherwise).
TEST(Dispatch, ImageAndSignalRoutinesServeTheTypesOfTheirTypedEntries) {
  using Call = std::function<_mutil_errcode(_univ_mat*)>;
  struct Routine {
    const char* name;
    Call call;
    std::vector<int32_t> served;
  };
  const std::vector<Routine> routines = {
      {"window level",
       [](_univ_mat* a) {
         _univ_mat out = make(MUTIL_UINT8, 2, 2);
         const _mutil_errcode e = imguniv_map_window_level(a, 0, 1, nullptr, &out);
         release(out);
         return e;
       },
       {0, 2, 4, 5, 7}},
      {"invert",
       [](_univ_mat* a) {
         _univ_mat out = make(a->type, 2, 2);
         const _mutil_errcode e = imguniv_map_invert(a, nullptr, &out);
         release(out);
         return e;
       },
       {0, 2, 7}},
      {"automatic threshold",
       [](_univ_mat* a) {
         _univ_mat out = make(a->type, 2, 2);
         double threshold = 0;
         const _mutil_errcode e = imguniv_threshold_auto(a, 0, 1, nullptr, &out, &threshold);
         release(out);
         return e;
       },
       {0, 2, 7}},
      {"quantile filter",
       [](_univ_mat* a) {
         _univ_mat mask = make(MUTIL_UINT8, 1, 1), out = make(a->type, 2, 2);
         static_cast<uint8_t*>(mask.data)[0] = 1;
         const _mutil_errcode e = imguniv_filter_quantile(a, &mask, 0, 0, 0.5, nullptr, &out);
         release(mask);
         release(out);
         return e;
       },
       {0, 2, 5, 7}},
      {"histogram",
       [](_univ_mat* a) {
         _univ_mat bins = make(MUTIL_UINT32, 4, 1);
         const _mutil_errcode e = matuniv_histogram(a, 0, 4, 1, nullptr, &bins);
         release(bins);
         return e;
       },
       {0, 2, 5, 7}},
      {"convolve",
       [](_univ_mat* a) {
         _univ_mat kernel = make(a->type, 1, 1), out = make(a->type, 2, 2);
         const _mutil_errcode e = siguniv_convolve(a, &kernel, 1, 1, 1, 1, 0, nullptr, &out);
         release(kernel);
         release(out);
         return e;
       },
       {0, 2, 4, 5, 7, 8}},
  };
  for (const Routine& r : routines) {
    SCOPED_TRACE(r.name);
    for (int32_t t = 0; t <= 8; ++t) {
      SCOPED_TRACE(t);
      _univ_mat a = make(t, 2, 2);
      const bool served = std::find(r.served.begin(), r.served.end(), t) != r.served.end();
      const _mutil_errcode e = r.call(&a);
      if (served) EXPECT_NE(e, MUTIL_ERR_ILLEGAL_TYPE);
      else EXPECT_EQ(e, MUTIL_ERR_ILLEGAL_TYPE);
      release(a);
    }
  }
}

// A record without storage is 2; one whose counts disagree is 4, in every served type.
TEST(Dispatch, RunningOutOfMemoryIsAnErrorCodeAndOtherAnswersPassThrough) {
  EXPECT_EQ(numlib::memory_guarded([]() -> _mutil_errcode { throw std::bad_alloc(); }), MUTIL_ERR_MEM_ALLOC);
  EXPECT_EQ(numlib::memory_guarded([] { return MUTIL_ERR_ILLEGAL_SIZE; }), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(numlib::memory_guarded([] { return MUTIL_ERR_OK; }), MUTIL_ERR_OK);
}

// Records are checked left to right: the first faulty one decides the code.
TEST(Dispatch, ValidatingSeveralRecordsAnswersTheFirstFault) {
  double cells[4] = {};
  _dbl_mat good{2, 2, 4, cells};
  _dbl_mat no_storage{2, 2, 4, nullptr};
  _dbl_mat miscounted{2, 2, 3, cells};
  EXPECT_EQ(numlib::validate_all(&good, &good, &good), MUTIL_ERR_OK);
  EXPECT_EQ(numlib::validate_all(&good, &no_storage, &miscounted), MUTIL_ERR_NULL_POINTER);
  EXPECT_EQ(numlib::validate_all(&good, &miscounted, &no_storage), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(numlib::validate_all(&good, static_cast<const _dbl_mat*>(nullptr)), MUTIL_ERR_NULL_POINTER);
}

// A universal form over doubles: any null record answers 2 before any record of another type 5.
TEST(Dispatch, DoubleOnlyFormsRefuseNullThenOtherTypes) {
  _univ_mat d{}, s{};
  d.type = MUTIL_DOUBLE;
  s.type = MUTIL_SINT32;
  const _univ_mat* none = nullptr;
  EXPECT_EQ(numlib::require_doubles(&d, &d), MUTIL_ERR_OK);
  EXPECT_EQ(numlib::require_doubles(&d, &s), MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(numlib::require_doubles(&s, &d, none), MUTIL_ERR_NULL_POINTER);
  EXPECT_EQ(numlib::require_doubles(none), MUTIL_ERR_NULL_POINTER);
}

TEST(Dispatch, ValidationOrderInEveryType) {
  for (int32_t t : {0, 2, 3, 4, 5, 6, 7}) {
    SCOPED_TRACE(t);
    _univ_mat a = make(t, 2, 2), b = make(t, 2, 2);
    _univ_mat empty = a;
    empty.data = nullptr;
    EXPECT_EQ(matuniv_add(&empty, &a, nullptr, &b), MUTIL_ERR_NULL_POINTER);
    _univ_mat wrong = a;
    wrong.nelem = 3;
    EXPECT_EQ(matuniv_add(&a, &wrong, nullptr, &b), MUTIL_ERR_ILLEGAL_SIZE);
    _univ_mat zero = a;
    zero.nrow = 0;
    zero.data = nullptr;
    EXPECT_EQ(matuniv_assign(&zero, nullptr, &b), MUTIL_ERR_ILLEGAL_SIZE);
    release(a);
    release(b);
  }
}

}  // namespace
