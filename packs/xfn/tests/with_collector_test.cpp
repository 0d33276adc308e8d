// The element stores and executors over the real collector.
#include <gtest/gtest.h>

#include <cstring>

#include "collector/garbage_collector.h"
#include "gc_testing.h"
#include "gcext/gc_containers.h"
#include "platform/class_table.h"
#include "platform/com_object.h"
#include "testsupport/scoped_home.h"
#include "values/allocator.h"
#include "values/embedded.h"
#include "valueops/executors.h"
#include "valueops/plane_store.h"

namespace {

class WithCollector : public ::testing::Test, public ts::gc_scanned {
 protected:
  void SetUp() override {
    ASSERT_EQ(ts::create_object(PROGID_GarbageCollector, IGarbageCollector::iid,
                                reinterpret_cast<void**>(&gc_)),
              S_OK);
    ASSERT_EQ(gc_.QueryInterface(alloc_), S_OK);
  }

  ts::testing::ScopedHome home_{TS_BUILD_HOME};
  ts::ComPtr<IGarbageCollector> gc_;
  ts::ComPtr<ItsAllocator> alloc_;
};

// Stores a fresh string into the absent plane; the string is then held only through it.
__attribute__((noinline)) void store_string(ItsAllocator* a, double*& plane,
                                            gctest::WeakRef& weak) {
  sString* s = nullptr;
  ASSERT_EQ(a->mkString(&s, "kept by its plane"), S_OK);
  weak.watch(s);
  plane_store_lazy(a, plane, 1, 0, 2, 32, make_embedded(reinterpret_cast<sAnyval*>(s)));
}

TEST_F(WithCollector, LazyPlaneTracesWhatItHolds) {
  double* plane = nullptr;
  gctest::WeakRef weak;
  store_string(alloc_.Get(), plane, weak);
  ASSERT_NE(plane, nullptr);
  gctest::collect();
  ASSERT_TRUE(weak.alive());
  const auto* s = reinterpret_cast<const sString*>(embedded_value(plane[2]));
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s->data.val, "kept by its plane");
  EXPECT_EQ(plane[0], 0.0);
}

TEST_F(WithCollector, RecursiveDivisionOfLargePlanes) {
  // 9000 x 1: planes past 64 KiB come from the ordinary heap, tied to their matrix.
  const int rows = 9000;
  double* re = nullptr;
  ASSERT_EQ(alloc_->mkDblVec(&re, rows), S_OK);
  sString* s = nullptr;
  ASSERT_EQ(alloc_->mkString(&s, "label"), S_OK);
  for (int i = 0; i < rows; ++i) re[i] = 2.0 * i;
  re[17] = make_embedded(reinterpret_cast<sAnyval*>(s));
  sMatrix* m = nullptr;
  ASSERT_EQ(alloc_->mkMatrix(&m, re, nullptr, rows, 1, rows * 8), S_OK);
  sComplex two{Num, {2, 0}};
  auto divide = [](scalar_val& r, const scalar_val& a, const scalar_val& b) {
    r = {a.rp / b.rp, a.ip / b.rp};
  };
  aMatrix* r = ExecuteRecursiveBinaryOp(alloc_.Get(), divide, static_cast<aMatrix*>(m),
                                        static_cast<aComplex*>(&two));
  ASSERT_EQ(r->type, Mat);
  gctest::collect();
  EXPECT_EQ(r->data.rvp[rows - 1], rows - 1.0);
  EXPECT_EQ(embedded_value(r->data.rvp[17]), reinterpret_cast<sAnyval*>(s));
  EXPECT_EQ(r->data.ivp, nullptr);

  // A kernel that gives up half way: the result's planes go back to the collector.
  auto refuse = [](scalar_val& out, const scalar_val& a, const scalar_val&) {
    if (a.rp > 100) throw "1.domain error";
    out = a;
  };
  EXPECT_THROW(ExecuteRecursiveBinaryOp(alloc_.Get(), refuse, static_cast<aMatrix*>(m),
                                        static_cast<aComplex*>(&two)),
               const char*);
}

}  // namespace
