// The collector object: interfaces, roots, handles, the frame root and the shared heap.
#include <gc/gc.h>

#include <cstdlib>

#include "collector_fixture.h"
#include "gcext/ts_gc.h"
#include "platform/class_table.h"

using gctest::collect;
using gctest::WeakRef;

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object);

namespace {

TEST_F(CollectorTest, AnswersItsTwoInterfacesInOrderAndRefusesOthers) {
  void* unknown = nullptr;
  void* collector = nullptr;
  void* allocator = nullptr;
  ASSERT_EQ(gc()->QueryInterface(IUnknown::iid, &unknown), S_OK);
  ASSERT_EQ(gc()->QueryInterface(IGarbageCollector::iid, &collector), S_OK);
  ASSERT_EQ(gc()->QueryInterface(ItsAllocator::iid, &allocator), S_OK);
  // IUnknown is the IGarbageCollector interface; the allocator leads back to the same object.
  EXPECT_EQ(unknown, collector);
  void* back = nullptr;
  ASSERT_EQ(static_cast<ItsAllocator*>(allocator)->QueryInterface(IUnknown::iid, &back), S_OK);
  EXPECT_EQ(back, unknown);
  for (void* p : {unknown, collector, allocator, back}) static_cast<IUnknown*>(p)->Release();

  void* other = reinterpret_cast<void*>(1);
  EXPECT_EQ(gc()->QueryInterface(IClassFactory::iid, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
}

TEST_F(CollectorTest, FactoryRefusesAggregation) {
  ts::ComPtr<IClassFactory> factory;
  ASSERT_EQ(DllGetClassObject(CLSID_GarbageCollector, IClassFactory::iid,
                              reinterpret_cast<void**>(&factory)),
            S_OK);
  void* object = nullptr;
  EXPECT_EQ(factory->CreateInstance(gc(), IUnknown::iid, &object), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(object, nullptr);
  ASSERT_EQ(factory->CreateInstance(nullptr, ItsAllocator::iid, &object), S_OK);
  static_cast<ItsAllocator*>(object)->Release();
}

TEST_F(CollectorTest, MethodsWithoutEffectAnswerOk) {
  sGlobalsDEQ* globals = nullptr;
  sFrame* frame = nullptr;
  const auto collections = GC_get_gc_no();
  EXPECT_EQ(gc()->set_globals_root(&globals), S_OK);
  EXPECT_EQ(gc()->set_frame_root(&frame), S_OK);
  EXPECT_EQ(gc()->CollectIfNeeded(), S_OK);
  EXPECT_EQ(gc()->Generation(2), S_OK);
  EXPECT_EQ(gc()->Compact(1), S_OK);
  EXPECT_EQ(alloc()->register_array(nullptr), S_OK);
  EXPECT_EQ(alloc()->register_array_size(nullptr, 4), S_OK);
  EXPECT_EQ(alloc()->Write(nullptr, nullptr), S_OK);
  EXPECT_EQ(GC_get_gc_no(), collections);
  sXfnFrame** root = reinterpret_cast<sXfnFrame**>(1);
  EXPECT_EQ(alloc()->get_xfn_frame_root(&root), S_OK);
  EXPECT_EQ(root, nullptr);

  EXPECT_EQ(gc()->Collect(), S_OK);
  EXPECT_GT(GC_get_gc_no(), collections);
}

TEST_F(CollectorTest, FrameRootBelongsToTheObject) {
  sXfnFrame* frame = nullptr;
  sXfnFrame** root = nullptr;
  ASSERT_EQ(gc()->set_xfn_frame_root(&frame), S_OK);
  ASSERT_EQ(alloc()->get_xfn_frame_root(&root), S_OK);
  EXPECT_EQ(root, &frame);

  auto other = ts::make_com<collector::CGarbageCollector>();
  ASSERT_EQ(static_cast<ItsAllocator*>(other.Get())->get_xfn_frame_root(&root), S_OK);
  EXPECT_EQ(root, nullptr);
}

// A string made through the allocator and watched; nothing else refers to it.
__attribute__((noinline)) sAnyval* watched_string(ItsAllocator* a, const char* text,
                                                  WeakRef& ref) {
  sString* s = nullptr;
  EXPECT_EQ(a->mkString(&s, text), S_OK);
  ref.watch(s);
  return reinterpret_cast<sAnyval*>(s);
}

__attribute__((noinline)) std::string text_of(const sAnyval* v) {
  return reinterpret_cast<const sString*>(v)->data.val;
}

TEST_F(CollectorTest, HandleCellKeepsItsValueUntilRemoved) {
  sAnyval** cell = reinterpret_cast<sAnyval**>(1);
  ASSERT_EQ(gc()->AllocHandle(&cell), S_OK);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(*cell, nullptr);
  WeakRef ref;
  *cell = watched_string(alloc(), "held by a handle", ref);
  collect();
  gctest::churn();
  collect();
  ASSERT_TRUE(ref.alive());
  EXPECT_EQ(text_of(*cell), "held by a handle");
  EXPECT_EQ(gc()->RemoveHandle(cell), S_OK);
  cell = nullptr;
  collect();
  EXPECT_FALSE(ref.alive());
}

__attribute__((noinline)) sCons* watched_list(ItsAllocator* a, WeakRef& head_ref) {
  sCons* cons = nullptr;
  EXPECT_EQ(a->mkCons(&cons), S_OK);
  cons->_hd = watched_string(a, "head", head_ref);
  return cons;
}

TEST_F(CollectorTest, ConsHandleCellKeepsItsListUntilRemoved) {
  sCons** cell = nullptr;
  ASSERT_EQ(gc()->AllocConsHandle(&cell), S_OK);
  EXPECT_EQ(*cell, nullptr);
  WeakRef head;
  *cell = watched_list(alloc(), head);
  collect();
  ASSERT_TRUE(head.alive());
  EXPECT_EQ(text_of((*cell)->_hd), "head");
  EXPECT_EQ(gc()->RemoveConsHandle(cell), S_OK);
  cell = nullptr;
  collect();
  EXPECT_FALSE(head.alive());
}

TEST_F(CollectorTest, StackRootIsAddedAndRemovedByItsLimit) {
  constexpr int SLOTS = 4;
  auto** memory = static_cast<sAnyval**>(std::calloc(SLOTS, sizeof(sAnyval*)));  // not scanned
  sAnyval** limit = memory + SLOTS;
  sAnyval** base = limit;
  WeakRef refs[SLOTS];
  ASSERT_EQ(gc()->set_stack_root(&base, &limit), S_OK);
  for (WeakRef& ref : refs) *--base = watched_string(alloc(), "on the stack", ref);
  collect();
  for (const WeakRef& ref : refs) EXPECT_TRUE(ref.alive());

  EXPECT_EQ(gc()->set_stack_root(nullptr, &limit), S_OK);
  collect();
  for (const WeakRef& ref : refs) EXPECT_FALSE(ref.alive());
  EXPECT_EQ(gc()->set_stack_root(nullptr, &limit), S_OK);  // passed on as it is: harmless
  std::free(memory);
}

TEST_F(CollectorTest, TwoObjectsShareOneHeap) {
  auto second = ts::make_com<collector::CGarbageCollector>();
  ItsAllocator* other = second.Get();

  sMatrix* m = numbered(2, 2, 2, false);
  sAnyval* copy = nullptr;
  ASSERT_EQ(other->cp(reinterpret_cast<sAnyval*>(m), &copy, 0), S_OK);
  EXPECT_EQ(reinterpret_cast<sMatrix*>(copy)->data.rvp[3], 4.0);

  ASSERT_EQ(other->gcResizeMatrix(nullptr, m, 4, 1, 0, 0), S_OK);
  EXPECT_EQ(m->data.dims[0], 5);
  EXPECT_EQ(m->data.rvp[0 + 1 * m->_anr], 3.0);

  double* big = plane(9000);  // an outside plane made through the first object
  ASSERT_TRUE(ts_is_outside_plane(big));
  EXPECT_EQ(other->gcFree(reinterpret_cast<unsigned char*>(big)), S_OK);
  EXPECT_FALSE(ts_is_outside_plane(big));
}

}  // namespace
