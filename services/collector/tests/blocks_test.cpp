// Record blocks, texts, raw blocks and releasing them.
#include <gc/gc.h>
#include <gc/gc_mark.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "testsupport/gc_stress.h"
#include "collector_fixture.h"
#include "gcext/ts_gc.h"
#include "matrix_records.h"

namespace {

enum class Memory { collectable, atomic, uncollectable };

int kind_of(Memory memory) {
  static const int collectable = GC_get_kind_and_size(GC_malloc(8), nullptr);
  static const int atomic = GC_get_kind_and_size(GC_malloc_atomic(8), nullptr);
  static const int uncollectable = GC_get_kind_and_size(GC_malloc_uncollectable(8), nullptr);
  switch (memory) {
    case Memory::collectable:
      return collectable;
    case Memory::atomic:
      return atomic;
    case Memory::uncollectable:
      return uncollectable;
  }
  return -1;
}

struct RecordBlock {
  const char* method;
  size_t size;
  Memory memory;
  std::function<HRESULT(ItsAllocator*, void**)> make;
};

#define BLOCK(method, record, memory)                                              \
  RecordBlock {                                                                    \
    #method, sizeof(record), Memory::memory, [](ItsAllocator* a, void** out) {     \
      record* p = nullptr;                                                         \
      const HRESULT hr = a->method(&p);                                            \
      *out = p;                                                                    \
      return hr;                                                                   \
    }                                                                              \
  }

const RecordBlock kRecordBlocks[] = {
    BLOCK(mkarray_val, array_val, collectable),
    BLOCK(mkscalar_val, scalar_val, collectable),
    BLOCK(mkstring_val, string_val, collectable),
    BLOCK(mkApply, sApply, collectable),
    BLOCK(mkBreak, sBreak, collectable),
    BLOCK(mkComplex, sComplex, atomic),
    BLOCK(mkBigComplex, sPair, collectable),
    BLOCK(mkComponent, sComponent, collectable),
    BLOCK(mkComputeRequest, sceComputeRequest, collectable),
    BLOCK(mkCons, sCons, collectable),
    BLOCK(mkContinue, sContinue, collectable),
    BLOCK(mkDefn, sDefn, collectable),
    BLOCK(mkXfnFrame, sXfnFrame, collectable),
    BLOCK(mkError, sError, collectable),
    BLOCK(mkEvalLiteral, sEvalLiteral, collectable),
    BLOCK(mkFor, sFor, collectable),
    BLOCK(mkFrame, sFrame, collectable),
    BLOCK(mkFunction, sFunction, collectable),
    BLOCK(mkGlobal, sGlobal, collectable),
    BLOCK(mkGlobalsDEQ, sGlobalsDEQ, uncollectable),
    BLOCK(mkGlobalList, sGlobalList, collectable),
    BLOCK(mkIdentifier, sIdentifier, collectable),
    BLOCK(mkIfBlock, sIfBlock, collectable),
    BLOCK(mkLambda, sLambda, collectable),
    BLOCK(mkLet, sLet, collectable),
    BLOCK(mkList, sList, collectable),
    BLOCK(mkLocalAssign, sLocalAssign, collectable),
    BLOCK(mkOnError, sOnError, collectable),
    BLOCK(mkPair, sPair, collectable),
    BLOCK(mkRange, sRange, collectable),
    BLOCK(mkReturn, sReturn, collectable),
    BLOCK(mkSequence, sSequence, collectable),
    BLOCK(mkSubscript, sSubscript, collectable),
    BLOCK(mkSymbolicEval, sSymbolicEval, collectable),
    BLOCK(mkNumericEval, sNumericEval, collectable),
    BLOCK(mkType, stsType, collectable),
    BLOCK(mkVectorize, sVectorize, collectable),
    BLOCK(mkWhile, sWhile, collectable),
    BLOCK(mkUnit, sUnit, atomic),
    BLOCK(mkOpCode, sOpCode, collectable),
    BLOCK(mkGraphicsList, sGraphicsList, collectable),
    BLOCK(mkInt32, sInt32, collectable),
    BLOCK(mkRedef, sRedef, collectable),
    BLOCK(mkNewFrame, sNewFrame, collectable),
};

bool zero_bytes(const void* p, size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < n; ++i)
    if (b[i]) return false;
  return true;
}

TEST_F(CollectorTest, RecordBlocksHaveTheirRecordsSizeAndMemory) {
  for (const RecordBlock& block : kRecordBlocks) {
    SCOPED_TRACE(block.method);
    void* p = nullptr;
    ASSERT_EQ(block.make(alloc(), &p), S_OK);
    ASSERT_NE(p, nullptr);
    size_t bytes = 0;
    EXPECT_EQ(GC_get_kind_and_size(p, &bytes), kind_of(block.memory));
    EXPECT_GE(bytes, block.size);
    // The collector clears what it scans; atomic blocks have their first 8 bytes cleared.
    EXPECT_TRUE(zero_bytes(p, block.memory == Memory::atomic ? 8 : block.size));
    if (block.memory == Memory::uncollectable) GC_free(p);
  }
}

struct TextCase {
  const char* text;
  BaseType type;
};

TEST_F(CollectorTest, TextValuesAreOneAtomicBlock) {
  for (const TextCase& c : {TextCase{"abc", Str}, TextCase{"", Str}, TextCase{"x^2+1", SymExpr}}) {
    SCOPED_TRACE(c.text);
    const size_t len = std::strlen(c.text) + 1;
    void* block = nullptr;
    const string_val* data = nullptr;
    size_t header = 0;
    if (c.type == Str) {
      sString* s = nullptr;
      ASSERT_EQ(alloc()->mkString(&s, c.text), S_OK);
      block = s;
      data = &s->data;
      header = sizeof(sString);
    } else {
      sSymbolicExpression* s = nullptr;
      ASSERT_EQ(alloc()->mkSymbolicExpression(&s, c.text), S_OK);
      block = s;
      data = &s->data;
      header = sizeof(sSymbolicExpression);
    }
    EXPECT_EQ(static_cast<sAnyval*>(block)->type, c.type);
    EXPECT_EQ(GC_base(block), block);
    size_t bytes = 0;
    EXPECT_EQ(GC_get_kind_and_size(block, &bytes), kind_of(Memory::atomic));
    EXPECT_GE(bytes, header + len);
    EXPECT_EQ(data->val, static_cast<char*>(block) + header);
    EXPECT_EQ(data->len, static_cast<int32_t>(len));
    EXPECT_STREQ(data->val, c.text);
  }
  sString* none = reinterpret_cast<sString*>(1);
  EXPECT_EQ(alloc()->mkString(&none, nullptr), E_POINTER);
  EXPECT_EQ(none, nullptr);
}

TEST_F(CollectorTest, GlobalHandleAndValueVectorFillTheirHeads) {
  sGlobalHandle* h = nullptr;
  ASSERT_EQ(alloc()->mkGlobalHandle(&h, 77), S_OK);
  EXPECT_EQ(h->type, tGlobalHandle);
  EXPECT_EQ(h->handle, 77);
  EXPECT_EQ(h->subtype, 0);

  sAnyvalVec* v = nullptr;
  ASSERT_EQ(alloc()->mkAnyvalVec(&v, 5), S_OK);
  EXPECT_EQ(v->type, tAnyvalVec);
  EXPECT_EQ(v->_size, 5);
  EXPECT_GE(GC_size(v), sizeof(sAnyvalVec) + 5 * sizeof(sAnyval*));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(v->slots()[i], nullptr);
  EXPECT_EQ(alloc()->mkAnyvalVec(&v, -1), E_INVALIDARG);
  EXPECT_EQ(v, nullptr);
}

TEST_F(CollectorTest, RawBlocksComeFromTheirMemory) {
  struct Raw {
    const char* name;
    HRESULT (ItsAllocator::*make)(unsigned char**, int32_t);
    Memory memory;
  };
  for (const Raw& raw : {Raw{"gcAlloc", &ItsAllocator::gcAlloc, Memory::collectable},
                         Raw{"gcAllocAtomic", &ItsAllocator::gcAllocAtomic, Memory::atomic},
                         Raw{"gcAllocUncollectable", &ItsAllocator::gcAllocUncollectable,
                             Memory::uncollectable}}) {
    for (int32_t size : {0, 1, 24, 5000}) {
      SCOPED_TRACE(std::string(raw.name) + " " + std::to_string(size));
      unsigned char* p = nullptr;
      ASSERT_EQ((alloc()->*raw.make)(&p, size), S_OK);
      ASSERT_NE(p, nullptr);
      size_t bytes = 0;
      EXPECT_EQ(GC_get_kind_and_size(p, &bytes), kind_of(raw.memory));
      EXPECT_GE(bytes, static_cast<size_t>(size));
      EXPECT_TRUE(zero_bytes(p, raw.memory == Memory::atomic ? std::min(size, 8) : size));
      EXPECT_EQ(alloc()->gcFree(p), S_OK);
    }
    unsigned char* p = reinterpret_cast<unsigned char*>(1);
    EXPECT_EQ((alloc()->*raw.make)(&p, -8), E_INVALIDARG);
    EXPECT_EQ(p, nullptr);
  }
}

TEST_F(CollectorTest, GcFreeReleasesWhereTheBlockLives) {
  double* outside = plane(9000);
  ASSERT_TRUE(ts_is_outside_plane(outside));
  EXPECT_EQ(::gcFree(outside), 0);
  EXPECT_FALSE(ts_is_outside_plane(outside));

  EXPECT_EQ(::gcFree(std::malloc(32)), 0);  // ordinary heap (a leak checker would tell)
  EXPECT_EQ(::gcFree(nullptr), 0);

  // A block freed to the collector is handed out again (no collection in between: one
  // rebuilds the free lists).
  ts::testing::ScopedGcStress no_stress(0);
  double* small = plane(6);
  EXPECT_EQ(::gcFree(small), 0);
  EXPECT_EQ(plane(6), small);
}

TEST_F(CollectorTest, ForgetArrayReleasesOnlyOrdinaryHeapPlanes) {
  double* outside = plane(9000);
  EXPECT_EQ(alloc()->forget_array(outside), S_OK);
  EXPECT_FALSE(ts_is_outside_plane(outside));

  double* outside2 = plane(9000);
  EXPECT_EQ(alloc()->forget_array_size(outside2, 9000), S_OK);
  EXPECT_FALSE(ts_is_outside_plane(outside2));

  double* small = plane(6);
  small[5] = 2.5;
  EXPECT_EQ(alloc()->forget_array(small), S_OK);
  EXPECT_EQ(alloc()->forget_array(nullptr), S_OK);
  double* next = plane(6);  // the forgotten collector plane was not put back
  EXPECT_NE(next, small);
  EXPECT_EQ(small[5], 2.5);
}

}  // namespace
