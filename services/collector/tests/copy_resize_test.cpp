// cp and gcResizeMatrix.
#include <gc/gc.h>

#include <cstring>

#include "collector_fixture.h"
#include "gcext/ts_gc.h"
#include "values/embedded.h"

using gctest::collect;
using gctest::WeakRef;

namespace {

sMatrix* as_matrix(sAnyval* v) { return reinterpret_cast<sMatrix*>(v); }
sAnyval* as_value(sMatrix* m) { return reinterpret_cast<sAnyval*>(m); }

TEST_F(CollectorTest, CpOfAnythingButAMatIsRefused) {
  sString* s = nullptr;
  ASSERT_EQ(alloc()->mkString(&s, "text"), S_OK);
  sMatrix* united = numbered(1, 1, 1, false);
  united->type = UMat;
  for (sAnyval* v : {reinterpret_cast<sAnyval*>(s), as_value(united),
                     static_cast<sAnyval*>(nullptr), reinterpret_cast<sAnyval*>(0x10)}) {
    sAnyval* out = reinterpret_cast<sAnyval*>(1);
    EXPECT_EQ(alloc()->cp(v, &out, 0), S_FALSE);
    EXPECT_EQ(out, nullptr);
  }
}

// A 2 x 3 matrix with stride 5: element (i, j) of the source lives at i + 5 j.
class CopyTest : public CollectorTest {
 protected:
  void SetUp() override {
    CollectorTest::SetUp();
    source_ = numbered(2, 3, 5, true);
    source_->_flags = MATRIX_HAS_EMBEDDED | MATRIX_SHARED;
    source_->_copy_on_write_info = 3;
  }
  sMatrix* copy(int32_t should_compact) {
    sAnyval* out = nullptr;
    EXPECT_EQ(alloc()->cp(as_value(source_), &out, should_compact), S_OK);
    return as_matrix(out);
  }
  sMatrix* source_ = nullptr;
};

TEST_F(CopyTest, PlainCopyKeepsSizeAndStride) {
  sMatrix* m = copy(0);
  EXPECT_EQ(m->data.allocSize, 120u);
  EXPECT_EQ(m->_anr, 5);
  EXPECT_EQ(m->data.dims[0], 2);
  EXPECT_EQ(m->data.dims[1], 3);
  EXPECT_EQ(m->_flags, MATRIX_HAS_EMBEDDED | MATRIX_SHARED);
  EXPECT_EQ(m->_copy_on_write_info, 0);
  ASSERT_NE(m->data.rvp, source_->data.rvp);
  ASSERT_NE(m->data.ivp, source_->data.ivp);
  for (int k = 0; k < 15; ++k) {  // the whole plane, unused rows included
    EXPECT_EQ(m->data.rvp[k], k + 1);
    EXPECT_EQ(m->data.ivp[k], -(k + 1));
  }
}

TEST_F(CopyTest, CompactedCopyPacksTheColumns) {
  sMatrix* m = copy(1);
  EXPECT_EQ(m->data.allocSize, 48u);
  EXPECT_EQ(m->_anr, 2);
  EXPECT_EQ(m->_flags, MATRIX_HAS_EMBEDDED | MATRIX_SHARED);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(m->data.rvp[i + 2 * j], i + 5 * j + 1);
      EXPECT_EQ(m->data.ivp[i + 2 * j], -(i + 5 * j + 1));
    }
  EXPECT_TRUE(ts_ptr_in_heap(m->data.rvp));
}

TEST_F(CopyTest, PackedSourceIsCopiedWholeAndFinaliserFlagIsNotInherited) {
  source_ = numbered(2, 3, 2, false);
  source_->_flags = MATRIX_FINALIZED | MATRIX_HAS_EMBEDDED;
  sMatrix* m = copy(1);
  EXPECT_EQ(m->data.allocSize, 48u);
  EXPECT_EQ(m->_flags, MATRIX_HAS_EMBEDDED);
  EXPECT_EQ(m->data.ivp, nullptr);
  EXPECT_EQ(m->data.rvp[5], 6.0);
}

TEST_F(CopyTest, EmptyPlaneCopiesAsNull) {
  sMatrix* empty = nullptr;
  ASSERT_EQ(alloc()->mkMatrix(&empty, plane(0), nullptr, 0, 0, 0), S_OK);
  sAnyval* out = nullptr;
  ASSERT_EQ(alloc()->cp(as_value(empty), &out, 0), S_OK);
  EXPECT_EQ(as_matrix(out)->data.rvp, nullptr);
}

// A 2 x 2 matrix (stride 3) whose element (1, 1) is a string; only the matrix refers to it.
__attribute__((noinline)) sMatrix* matrix_with_text(ItsAllocator* a, WeakRef& text,
                                                    WeakRef& matrix) {
  double* re = nullptr;
  a->mkDblVec(&re, 6);
  sString* s = nullptr;
  a->mkString(&s, "embedded");
  text.watch(s);
  re[1 + 3] = make_embedded(reinterpret_cast<sAnyval*>(s));
  sMatrix* m = nullptr;
  a->mkMatrix(&m, re, nullptr, 2, 2, 48);
  m->_flags = MATRIX_HAS_EMBEDDED;
  matrix.watch(m);
  return m;
}

__attribute__((noinline)) sMatrix* copy_of_dropped(ItsAllocator* a, WeakRef& text,
                                                   WeakRef& source, int compact) {
  sAnyval* out = nullptr;
  a->cp(as_value(matrix_with_text(a, text, source)), &out, compact);
  return as_matrix(out);
}

__attribute__((noinline)) std::string text_at(const sMatrix* m, int k) {
  const sAnyval* v = embedded_value(m->data.rvp[k]);
  return v ? reinterpret_cast<const sString*>(v)->data.val : "";
}

sMatrix* volatile kept_copy = nullptr;

TEST_F(CollectorTest, CopiesKeepTheirEmbeddedValuesAlive) {
  for (int compact : {0, 1}) {
    SCOPED_TRACE(compact);
    WeakRef text, source;
    kept_copy = copy_of_dropped(alloc(), text, source, compact);
    collect();
    gctest::churn();
    collect();
    EXPECT_FALSE(source.alive());
    ASSERT_TRUE(text.alive());
    EXPECT_EQ(text_at(kept_copy, compact ? 1 + 2 : 1 + 3), "embedded");
    kept_copy = nullptr;
  }
}

TEST_F(CollectorTest, ResizeInPlaceRebuildsTheStorage) {
  // 1 x 1, stride 1; r = 3, c = 0 gives 4 x 1 with stride 5.
  sMatrix* m = numbered(1, 1, 1, false);
  m->_flags = MATRIX_SHARED;
  m->_copy_on_write_info = 2;
  double* old = m->data.rvp;
  ASSERT_EQ(alloc()->gcResizeMatrix(nullptr, m, 3, 0, 0, 0), S_OK);
  EXPECT_EQ(m->type, Mat);
  EXPECT_EQ(m->data.dims[0], 4);
  EXPECT_EQ(m->data.dims[1], 1);
  EXPECT_EQ(m->_anr, 5);
  EXPECT_EQ(m->data.allocSize, 40u);
  EXPECT_NE(m->data.rvp, old);
  EXPECT_EQ(m->data.ivp, nullptr);
  EXPECT_EQ(m->data.rvp[0], 1.0);
  for (int k = 1; k < 5; ++k) EXPECT_EQ(m->data.rvp[k], 0.0);
  EXPECT_EQ(m->_copy_on_write_info, 0);
  EXPECT_EQ(m->_flags, MATRIX_SHARED);
}

TEST_F(CollectorTest, ResizeWithinStorageChangesOnlyTheShape) {
  sMatrix* m = numbered(2, 3, 4, false);
  m->data.dims[1] = 2;  // room for a third column
  double* storage = m->data.rvp;
  ASSERT_EQ(alloc()->gcResizeMatrix(nullptr, m, 3, 2, 1, 0), S_OK);
  EXPECT_EQ(m->data.dims[0], 4);
  EXPECT_EQ(m->data.dims[1], 3);
  EXPECT_EQ(m->data.rvp, storage);
  EXPECT_EQ(m->_anr, 4);
  EXPECT_EQ(m->data.allocSize, 96u);
  // Asking for the missing imaginary plane needs new storage.
  ASSERT_EQ(alloc()->gcResizeMatrix(nullptr, m, 0, 0, 0, 1), S_OK);
  ASSERT_NE(m->data.ivp, nullptr);
  EXPECT_NE(m->data.rvp, storage);
  EXPECT_EQ(m->data.rvp[1 + 1 * m->_anr], 6.0);
}

struct GrowthCase {
  int32_t rows, cols, stride, r, c;
  int32_t new_rows, new_cols, new_stride;
};

TEST_F(CollectorTest, ResizeIntoANewRecordLeavesTheSourceAlone) {
  for (const GrowthCase& g : {GrowthCase{10, 1, 10, 10, 0, 11, 1, 15},  // grows by half
                              GrowthCase{2, 2, 2, 2, 0, 3, 2, 5},      // at least 5
                              GrowthCase{3, 2, 8, 1, 4, 3, 5, 8},      // columns only
                              GrowthCase{4, 2, 4, 20, 1, 21, 2, 21}}) {
    SCOPED_TRACE(::testing::Message() << g.rows << "x" << g.cols << " to " << g.r << "," << g.c);
    sMatrix* in = numbered(g.rows, g.cols, g.stride, true);
    in->_flags = MATRIX_HAS_EMBEDDED | MATRIX_FINALIZED;
    const sMatrix before = *in;
    sMatrix* out = nullptr;
    ASSERT_EQ(alloc()->gcResizeMatrix(&out, in, g.r, g.c, 0, 0), S_OK);
    EXPECT_EQ(std::memcmp(&before, in, sizeof before), 0);
    EXPECT_EQ(out->data.dims[0], g.new_rows);
    EXPECT_EQ(out->data.dims[1], g.new_cols);
    EXPECT_EQ(out->_anr, g.new_stride);
    EXPECT_EQ(out->data.allocSize, static_cast<uint32_t>(g.new_stride * g.new_cols * 8));
    EXPECT_EQ(out->_flags, MATRIX_HAS_EMBEDDED);
    for (int j = 0; j < g.cols; ++j)
      for (int i = 0; i < g.rows; ++i) {
        EXPECT_EQ(out->data.rvp[i + j * g.new_stride], i + j * g.stride + 1);
        EXPECT_EQ(out->data.ivp[i + j * g.new_stride], -(i + j * g.stride + 1));
      }
  }
}

TEST_F(CollectorTest, ResizeWithStrideZeroRebuilds) {
  // allocSize below 8 x columns gives stride 0: every column reads element 0.
  sMatrix* m = nullptr;
  double* re = plane(1);
  re[0] = 7.0;
  ASSERT_EQ(alloc()->mkMatrix(&m, re, nullptr, 1, 2, 8), S_OK);
  ASSERT_EQ(m->_anr, 0);
  ASSERT_EQ(alloc()->gcResizeMatrix(nullptr, m, 0, 1, 0, 0), S_OK);
  EXPECT_EQ(m->_anr, 5);
  EXPECT_EQ(m->data.allocSize, 80u);
  EXPECT_EQ(m->data.rvp[0], 7.0);
  EXPECT_EQ(m->data.rvp[5], 7.0);
}

TEST_F(CollectorTest, ResizePastTheLimitThrows) {
  sMatrix* m = numbered(1, 1, 1, false);
  EXPECT_EQ(thrown_key([&] { alloc()->gcResizeMatrix(nullptr, m, 1 << 24, 0, 0, 0); }),
            "size too large");
  EXPECT_EQ(thrown_key([&] { alloc()->gcResizeMatrix(nullptr, m, 1 << 20, 1 << 20, 0, 0); }),
            "size too large");
  EXPECT_EQ(m->data.dims[0], 1);  // unchanged
  EXPECT_EQ(m->_anr, 1);
}

TEST_F(CollectorTest, ResizedOutsideMatrixIsCountedOnce) {
  sMatrix* m = numbered(1, 1, 1, false);
  ASSERT_EQ(alloc()->gcResizeMatrix(nullptr, m, 9000, 0, 0, 0), S_OK);
  EXPECT_TRUE(ts_is_outside_plane(m->data.rvp));
  EXPECT_NE(m->_flags & MATRIX_FINALIZED, 0);
  const int32_t counted = collector::AllocatorState::instance().outside_bytes();
  EXPECT_EQ(counted, static_cast<int32_t>(m->data.allocSize));
  // Already finalised: growing again adds nothing to the count.
  ASSERT_EQ(alloc()->gcResizeMatrix(nullptr, m, 20000, 0, 0, 0), S_OK);
  EXPECT_EQ(collector::AllocatorState::instance().outside_bytes(), counted);
}

}  // namespace
