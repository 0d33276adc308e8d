// CGarbageCollector: the collector object (IGarbageCollector first, ItsAllocator second).
#pragma once

#include "collector/garbage_collector.h"
#include "eng_heap.h"
#include "platform/com_object.h"
#include "values/allocator.h"

// Record blocks: method, record, memory kind. Each stores a fresh block of the record's size.
#define TS_COLLECTOR_RECORD_BLOCKS(X)               \
  X(mkarray_val, array_val, collectable)            \
  X(mkscalar_val, scalar_val, collectable)          \
  X(mkstring_val, string_val, collectable)          \
  X(mkApply, sApply, collectable)                   \
  X(mkBreak, sBreak, collectable)                   \
  X(mkComplex, sComplex, atomic)                    \
  X(mkBigComplex, sPair, collectable)               \
  X(mkComponent, sComponent, collectable)           \
  X(mkComputeRequest, sceComputeRequest, collectable) \
  X(mkCons, sCons, collectable_small)               \
  X(mkContinue, sContinue, collectable)             \
  X(mkDefn, sDefn, collectable)                     \
  X(mkXfnFrame, sXfnFrame, collectable)             \
  X(mkError, sError, collectable)                   \
  X(mkEvalLiteral, sEvalLiteral, collectable)       \
  X(mkFor, sFor, collectable)                       \
  X(mkFrame, sFrame, collectable)                   \
  X(mkFunction, sFunction, collectable)             \
  X(mkGlobal, sGlobal, collectable)                 \
  X(mkGlobalsDEQ, sGlobalsDEQ, uncollectable)       \
  X(mkGlobalList, sGlobalList, collectable)         \
  X(mkIdentifier, sIdentifier, collectable_small)   \
  X(mkIfBlock, sIfBlock, collectable)               \
  X(mkLambda, sLambda, collectable)                 \
  X(mkLet, sLet, collectable)                       \
  X(mkList, sList, collectable)                     \
  X(mkLocalAssign, sLocalAssign, collectable)       \
  X(mkOnError, sOnError, collectable)               \
  X(mkPair, sPair, collectable)                     \
  X(mkRange, sRange, collectable)                   \
  X(mkReturn, sReturn, collectable)                 \
  X(mkSequence, sSequence, collectable)             \
  X(mkSubscript, sSubscript, collectable)           \
  X(mkSymbolicEval, sSymbolicEval, collectable)     \
  X(mkNumericEval, sNumericEval, collectable)       \
  X(mkType, stsType, collectable)                   \
  X(mkVectorize, sVectorize, collectable)           \
  X(mkWhile, sWhile, collectable)                   \
  X(mkUnit, sUnit, atomic)                          \
  X(mkOpCode, sOpCode, collectable)                 \
  X(mkGraphicsList, sGraphicsList, collectable)     \
  X(mkInt32, sInt32, collectable)                   \
  X(mkRedef, sRedef, collectable)                   \
  X(mkNewFrame, sNewFrame, collectable)

namespace collector {

class CGarbageCollector : public ts::ComObject<CGarbageCollector, IGarbageCollector, ItsAllocator> {
 public:
  CGarbageCollector();

  // IGarbageCollector
  HRESULT set_stack_root(sAnyval*** base, sAnyval*** limit) override;
  HRESULT set_globals_root(sGlobalsDEQ** root) override;
  HRESULT set_frame_root(sFrame** root) override;
  HRESULT set_xfn_frame_root(sXfnFrame** root) override;
  HRESULT Collect() override;
  HRESULT CollectIfNeeded() override;
  HRESULT CreateObject(sAnyval* value, IUnknown** ret) override;
  HRESULT AllocHandle(sAnyval*** out) override;
  HRESULT RemoveHandle(sAnyval** cell) override;
  HRESULT AllocConsHandle(sCons*** out) override;
  HRESULT RemoveConsHandle(sCons** cell) override;
  HRESULT Generation(int32_t) override;
  HRESULT Compact(int32_t) override;

  // ItsAllocator: record blocks
#define TS_DECLARE_RECORD_BLOCK(method, record, memory) HRESULT method(record** out) override;
  TS_COLLECTOR_RECORD_BLOCKS(TS_DECLARE_RECORD_BLOCK)
#undef TS_DECLARE_RECORD_BLOCK

  // ItsAllocator: methods with effects of their own
  HRESULT mkMatrix(sMatrix** out, double* r, double* i, int32_t rows, int32_t cols,
                   int32_t allocSize) override;
  HRESULT mkString(sString** out, const char* text) override;
  HRESULT mkSymbolicExpression(sSymbolicExpression** out, const char* text) override;
  HRESULT mkGlobalHandle(sGlobalHandle** out, int32_t handle) override;
  HRESULT register_array(double* p) override;
  HRESULT forget_array(double* p) override;
  HRESULT Write(int32_t** a, int32_t* b) override;
  HRESULT cp(sAnyval* value, sAnyval** out, int32_t should_compact) override;
  HRESULT deep_cp(sAnyval* value, sAnyval** out, int32_t should_compact) override;
  HRESULT mkAnyvalVec(sAnyvalVec** out, int32_t size) override;
  HRESULT register_array_size(double* p, int32_t n) override;
  HRESULT forget_array_size(double* p, int32_t n) override;
  HRESULT get_xfn_frame_root(sXfnFrame*** out) override;
  HRESULT mkDblVec(double** out, int32_t n) override;
  HRESULT gcAlloc(unsigned char** out, int32_t size) override;
  HRESULT gcAllocAtomic(unsigned char** out, int32_t size) override;
  HRESULT gcFree(unsigned char* p) override;
  HRESULT gcAllocUncollectable(unsigned char** out, int32_t size) override;
  HRESULT gcResizeMatrix(sMatrix** out, sMatrix* in, int32_t r, int32_t c, int32_t need_rvp,
                         int32_t need_ivp) override;

 private:
  CEngHeap heap_;
};

}  // namespace collector
