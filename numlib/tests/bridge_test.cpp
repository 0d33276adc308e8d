// Engine matrices to and from the library's matrices; the library found by name.
#include <cmath>
#include <cstdlib>
#include <limits>

#include "gcext/ts_gc.h"
#include "numlib/engine_bridge.h"
#include "numlib/utilities.h"
#include "numlib_fixture.h"
#include "platform/module.h"
#include "values/embedded.h"

namespace {

// An engine matrix record over planes the test owns (column stride = rows).
struct Engine {
  Engine(int32_t rows, int32_t cols, bool real, bool imag) {
    e.type = BaseType::Mat;
    e._anr = rows;
    e.data.allocSize = uint32_t(rows * cols * 8);
    e.data.dims[0] = rows;
    e.data.dims[1] = cols;
    if (real) e.data.rvp = re = static_cast<double*>(std::calloc(size_t(rows) * cols, 8));
    if (imag) e.data.ivp = im = static_cast<double*>(std::calloc(size_t(rows) * cols, 8));
  }
  ~Engine() {
    std::free(re);
    std::free(im);
  }
  sMatrix e{};
  double* re = nullptr;
  double* im = nullptr;
};

TEST(Bridge, EngineColumnsBecomeRowOrder) {
  Engine a(2, 3, true, false);
  for (int k = 0; k < 6; ++k) a.re[k] = k + 1;
  Matrix d(2, 3, MUTIL_DOUBLE);
  ASSERT_EQ(matuniv_assign_from_tessary(&a.e, &d.m), 0);
  EXPECT_EQ(d.values<double>(), (std::vector<double>{1, 3, 5, 2, 4, 6}));
  Matrix wrong(3, 2, MUTIL_DOUBLE), u8(2, 3, MUTIL_UINT8);
  EXPECT_EQ(matuniv_assign_from_tessary(&a.e, &wrong.m), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(matuniv_assign_from_tessary(&a.e, &u8.m), MUTIL_ERR_ILLEGAL_TYPE);

  Engine c(2, 3, true, true);
  for (int k = 0; k < 6; ++k) c.re[k] = k + 1, c.im[k] = -k;
  EXPECT_EQ(matuniv_assign_from_tessary(&c.e, &d.m), MUTIL_ERR_ILLEGAL_TYPE);
  Matrix z(2, 3, MUTIL_DCOMPLEX);
  ASSERT_EQ(matuniv_assign_from_tessary(&c.e, &z.m), 0);
  EXPECT_EQ(z.data<dcomplex>()[1].re, 3);
  EXPECT_EQ(z.data<dcomplex>()[1].im, -2);
  Engine none(2, 3, false, false);
  ASSERT_EQ(matuniv_assign_from_tessary(&none.e, &z.m), 0);
  EXPECT_EQ(z.data<dcomplex>()[5].re, 0);
}

TEST(Bridge, NestedElementsAreRefused) {
  Engine a(1, 2, true, false);
  static const sAnyval nested{};
  a.re[1] = make_embedded(&nested);
  Matrix d(1, 2, MUTIL_DOUBLE);
  EXPECT_EQ(matuniv_assign_from_tessary(&a.e, &d.m), MUTIL_ERR_ILLEGAL_TYPE);
  Matrix src(1, 2, MUTIL_DOUBLE, std::vector<double>{1, 2});
  EXPECT_EQ(matuniv_assign_to_tessary(&src.m, &a.e), MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_TRUE(is_embedded(a.re[1]));  // the reference was not overwritten
}

// Raw data that looks like a tagged reference is written as a plain NaN.
TEST(Bridge, OutsideNaNsCannotForgeReferences) {
  Engine a(1, 2, true, false);
  static const sAnyval target{};
  const double forged = make_embedded(&target);
  Matrix src(1, 2, MUTIL_DOUBLE, std::vector<double>{forged, 3});
  ASSERT_EQ(matuniv_assign_to_tessary(&src.m, &a.e), 0);
  EXPECT_FALSE(is_embedded(a.re[0]));
  EXPECT_TRUE(std::isnan(a.re[0]));
  EXPECT_EQ(a.re[1], 3);
}

// A plane the bridge creates is a traced collector plane, not a heap block.
TEST(Bridge, CreatedPlaneComesFromTheValueModel) {
  Engine zeros(2, 2, false, false);
  Matrix u8(2, 2, MUTIL_UINT8, std::vector<uint8_t>{0, 0, 0, 0});
  ASSERT_EQ(matuniv_assign_to_tessary(&u8.m, &zeros.e), 0);
  EXPECT_EQ(zeros.e.data.rvp, nullptr);
  u8.data<uint8_t>()[3] = 7;
  ASSERT_EQ(matuniv_assign_to_tessary(&u8.m, &zeros.e), 0);
  ASSERT_NE(zeros.e.data.rvp, nullptr);
  EXPECT_TRUE(ts_ptr_in_heap(zeros.e.data.rvp));
  EXPECT_EQ(zeros.e.data.rvp[3], 7);
  EXPECT_EQ(zeros.e.data.rvp[0], 0);

  // No plane to be had: 1, and the engine matrix keeps no plane.
  Engine refused(2, 2, false, false);
  ts_gc_set_fail_at(1);
  EXPECT_EQ(matuniv_assign_to_tessary(&u8.m, &refused.e), MUTIL_ERR_MEM_ALLOC);
  ts_gc_set_fail_at(0);
  EXPECT_EQ(refused.e.data.rvp, nullptr);

  Engine only_real(1, 1, true, false);
  Matrix c(1, 1, MUTIL_DCOMPLEX);
  EXPECT_EQ(matuniv_assign_to_tessary(&c.m, &only_real.e), MUTIL_ERR_ILLEGAL_TYPE);
}

TEST(Bridge, ColourPlanesSideBySide) {
  _mat_set set{};
  const int32_t one = 1;
  ASSERT_EQ(matset_malloc(&set, 1, &one), 0);
  ASSERT_EQ(matset_malloc_matrices(&set, 2, 2, MUTIL_UINT8), 0);
  std::memcpy(set.mats[0].data, "\x01\x02\x03\x04", 4);
  Engine e(2, 6, true, false);
  ASSERT_EQ(matset_assign_to_tessary_color(&set, &e.e), 0);
  for (int p = 0; p < 3; ++p) {
    EXPECT_EQ(e.re[p * 4 + 0], 1);  // (0, 2p)
    EXPECT_EQ(e.re[p * 4 + 1], 3);  // (1, 2p)
    EXPECT_EQ(e.re[p * 4 + 3], 4);
  }
  matset_free_matrices(&set);
  matset_free(&set);

  const int32_t two = 2;
  ASSERT_EQ(matset_malloc(&set, 1, &two), 0);
  ASSERT_EQ(matset_malloc_matrices(&set, 2, 2, MUTIL_UINT8), 0);
  EXPECT_EQ(matset_assign_to_tessary_color(&set, &e.e), MUTIL_ERR_ILLEGAL_SIZE);
  matset_free_matrices(&set);
  matset_free(&set);
  const int32_t three = 3;
  ASSERT_EQ(matset_malloc(&set, 1, &three), 0);
  ASSERT_EQ(matset_malloc_matrices(&set, 2, 2, MUTIL_SINT16), 0);
  EXPECT_EQ(matset_assign_to_tessary_color(&set, &e.e), MUTIL_ERR_ILLEGAL_TYPE);
  matset_free_matrices(&set);
  ASSERT_EQ(matset_malloc_matrices(&set, 2, 2, MUTIL_DOUBLE), 0);
  ASSERT_EQ(matset_assign_from_tessary_color(&e.e, &set), 0);
  EXPECT_EQ(static_cast<double*>(set.mats[2].data)[1], 2);
  matset_free_matrices(&set);
  matset_free(&set);
}

TEST(Bridge, TranslationAndColumns) {
  EXPECT_EQ(mutil_err_translate(0), 53);
  EXPECT_EQ(mutil_err_translate(11), 5);
  EXPECT_EQ(mutil_err_translate(1), 46);
  EXPECT_STREQ(tsd_std_error_messages[mutil_err_translate(9)], "file i/o error");
  EXPECT_STREQ(tsd_std_error_messages[57], "significance lost");
  Engine a(2, 3, true, false);
  double** cols = allocRealColArr(&a.e);
  ASSERT_NE(cols, nullptr);
  EXPECT_EQ(cols[2], a.re + 4);
  std::free(cols);
  cols = allocImagColArr(&a.e);
  EXPECT_EQ(cols[0], nullptr);
  std::free(cols);
}

TEST(Module, LoadsByNameAndFindsItsRoutines) {
  HMODULE lib = LoadLibraryA("numlib.dll");
  ASSERT_NE(lib, nullptr) << ts::module_last_error();
  for (const char* name :
       {"matuniv_free", "matset_free", "matset_free_matrices", "matuniv_malloc", "matuniv_cast",
        "matu16_add", "mats16_add", "matu8_cast_to_s16", "matdbl_lu_decomposition",
        "matuniv_read_raw", "matu8_read_raw", "mutil_err_translate", "mutil_rand_uniform",
        "DllRegisterServer", "mutil_interrupt"}) {
    EXPECT_NE(GetProcAddress(lib, name), nullptr) << name;
  }
  EXPECT_NE(ts::module_symbol_data<double>(lib, "mutil_interrupt_threshold"), nullptr);
  EXPECT_NE(ts::module_symbol_data<const char*>(lib, "tsd_std_error_messages"), nullptr);
  EXPECT_EQ(GetProcAddress(lib, "element_size"), nullptr);  // internals stay hidden
  FreeLibrary(lib);
}

TEST(Random, FirstDeviatesOfSeedOneAndSeedMapping) {
  mutil_rand_state* st = nullptr;
  ASSERT_EQ(mutil_rand_begin(&st), 0);
  const double first[] = {0.415999357, 0.0919648908, 0.756410486};
  double u = 0;
  for (double want : first) {
    ASSERT_EQ(mutil_rand_uniform(st, &u), 0);
    EXPECT_NEAR(u, want, 5e-10);
  }
  for (int32_t seed : {1, 0, -1}) {
    ASSERT_EQ(mutil_rand_set_seed(&seed, st), 0);
    ASSERT_EQ(mutil_rand_uniform(st, &u), 0);
    EXPECT_NEAR(u, first[0], 5e-10) << seed;
  }
  // Multiples of the modulus would hold the generator at 0: they start it like seed 1.
  for (int32_t seed : {2147483647, -2147483647, std::numeric_limits<int32_t>::min()}) {
    ASSERT_EQ(mutil_rand_set_seed(&seed, st), 0);
    EXPECT_GE(st->current, 1);
    double last = -1;
    for (int k = 0; k < 5; ++k) {
      ASSERT_EQ(mutil_rand_uniform(st, &u), 0);
      EXPECT_GT(u, 0);
      EXPECT_LT(u, 1);
      EXPECT_NE(u, last);
      last = u;
    }
  }
  double n1 = 0, n2 = 0;
  ASSERT_EQ(mutil_rand_normal(st, &n1), 0);
  const int32_t before = st->current;
  ASSERT_EQ(mutil_rand_normal(st, &n2), 0);
  EXPECT_EQ(st->current, before);  // the spare: no uniforms drawn
  EXPECT_EQ(mutil_rand_uniform(nullptr, &u), MUTIL_ERR_NULL_POINTER);
  EXPECT_EQ(mutil_rand_uniform(st, nullptr), MUTIL_ERR_NULL_POINTER);
  EXPECT_EQ(mutil_rand_end(st), 0);
}

TEST(Sets, CreationValidationAndResizing) {
  _mat_set s{};
  const int32_t bad[] = {2, 0};
  EXPECT_EQ(matset_malloc(&s, 2, bad), MUTIL_ERR_ILLEGAL_SIZE);
  const int32_t six[] = {2, 3};
  ASSERT_EQ(matset_malloc(&s, 2, six), 0);
  EXPECT_EQ(s.nmat, 6);
  s.nmat = 5;
  EXPECT_EQ(matset_validate(&s), MUTIL_ERR_ILLEGAL_VALUE);
  s.nmat = 6;
  const int32_t ok[] = {3, 2}, four[] = {4, 2}, negative[] = {-2, -3};
  EXPECT_EQ(matset_resize(2, ok, &s), 0);
  EXPECT_EQ(matset_resize(2, four, &s), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(matset_resize(0, ok, &s), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(matset_resize(2, negative, &s), 0);
  EXPECT_EQ(matset_validate(&s), MUTIL_ERR_ILLEGAL_SIZE);
  matset_free(&s);
  EXPECT_EQ(s.mats, nullptr);

  const int32_t three = 3;
  ASSERT_EQ(matset_malloc(&s, 1, &three), 0);
  matuniv_malloc(&s.mats[0], 4, 4, MUTIL_UINT8);
  matuniv_malloc(&s.mats[1], 4, 4, MUTIL_DOUBLE);
  matuniv_malloc(&s.mats[2], 3, 4, MUTIL_UINT8);
  EXPECT_EQ(matset_verify_allsame(&s), MUTIL_ERR_ILLEGAL_TYPE);
  Matrix rows(1, 3, MUTIL_SINT32), cols(1, 4, MUTIL_SINT32);
  EXPECT_EQ(matset_malloc_matrices_arbitrary_size(&s, reinterpret_cast<_s32_mat*>(&rows.m),
                                                  reinterpret_cast<_s32_mat*>(&cols.m),
                                                  MUTIL_UINT8),
            MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(matset_free_matrices(&s), 0);
  EXPECT_EQ(matset_free(&s), 0);
  // A product of sizes beyond 32 bits is refused, not wrapped.
  const int32_t huge[] = {65536, 65536};
  EXPECT_EQ(matset_malloc(&s, 2, huge), MUTIL_ERR_ILLEGAL_SIZE);
}

}  // namespace
