// ItsAllocator: the one door through which engine values and their storage are obtained.
// Implemented by the collector object; reaches packs as the `gc` member of XfnCallContext.
#pragma once

#include "platform/unknown.h"
#include "values/records.h"

struct ItsAllocator : IUnknown {
  static constexpr GUID iid = ts::make_guid("3C28791B-2B8C-11D1-B173-0060971E2EC7");

  // Record blocks: each stores a fresh block of its record's size; no field is set.
  virtual HRESULT mkarray_val(array_val** out) = 0;                      // 3
  virtual HRESULT mkscalar_val(scalar_val** out) = 0;                    // 4
  virtual HRESULT mkstring_val(string_val** out) = 0;                    // 5
  virtual HRESULT mkApply(sApply** out) = 0;                             // 6
  virtual HRESULT mkBreak(sBreak** out) = 0;                             // 7
  virtual HRESULT mkComplex(sComplex** out) = 0;                         // 8
  virtual HRESULT mkBigComplex(sPair** out) = 0;                         // 9
  virtual HRESULT mkComponent(sComponent** out) = 0;                     // 10
  virtual HRESULT mkComputeRequest(sceComputeRequest** out) = 0;         // 11
  virtual HRESULT mkCons(sCons** out) = 0;                               // 12
  virtual HRESULT mkContinue(sContinue** out) = 0;                       // 13
  virtual HRESULT mkDefn(sDefn** out) = 0;                               // 14
  virtual HRESULT mkXfnFrame(sXfnFrame** out) = 0;                       // 15
  virtual HRESULT mkError(sError** out) = 0;                             // 16
  virtual HRESULT mkEvalLiteral(sEvalLiteral** out) = 0;                 // 17
  virtual HRESULT mkFor(sFor** out) = 0;                                 // 18
  virtual HRESULT mkFrame(sFrame** out) = 0;                             // 19
  virtual HRESULT mkFunction(sFunction** out) = 0;                       // 20
  virtual HRESULT mkGlobal(sGlobal** out) = 0;                           // 21
  virtual HRESULT mkGlobalsDEQ(sGlobalsDEQ** out) = 0;                   // 22
  virtual HRESULT mkGlobalList(sGlobalList** out) = 0;                   // 23
  virtual HRESULT mkIdentifier(sIdentifier** out) = 0;                   // 24
  virtual HRESULT mkIfBlock(sIfBlock** out) = 0;                         // 25
  virtual HRESULT mkLambda(sLambda** out) = 0;                           // 26
  virtual HRESULT mkLet(sLet** out) = 0;                                 // 27
  virtual HRESULT mkList(sList** out) = 0;                               // 28
  virtual HRESULT mkLocalAssign(sLocalAssign** out) = 0;                 // 29
  // A matrix record over the given planes (adopted); stride from allocSize; flags 0.
  virtual HRESULT mkMatrix(sMatrix** out, double* r, double* i, int32_t rows, int32_t cols,
                           int32_t allocSize) = 0;                       // 30
  virtual HRESULT mkOnError(sOnError** out) = 0;                         // 31
  virtual HRESULT mkPair(sPair** out) = 0;                               // 32
  virtual HRESULT mkRange(sRange** out) = 0;                             // 33
  virtual HRESULT mkReturn(sReturn** out) = 0;                           // 34
  virtual HRESULT mkSequence(sSequence** out) = 0;                       // 35
  // One block holding the record and a copy of the text.
  virtual HRESULT mkString(sString** out, const char* text) = 0;         // 36
  virtual HRESULT mkSubscript(sSubscript** out) = 0;                     // 37
  virtual HRESULT mkSymbolicExpression(sSymbolicExpression** out, const char* text) = 0;  // 38
  virtual HRESULT mkSymbolicEval(sSymbolicEval** out) = 0;               // 39
  virtual HRESULT mkNumericEval(sNumericEval** out) = 0;                 // 40
  virtual HRESULT mkType(stsType** out) = 0;                             // 41
  virtual HRESULT mkVectorize(sVectorize** out) = 0;                     // 42
  virtual HRESULT mkWhile(sWhile** out) = 0;                             // 43
  virtual HRESULT mkUnit(sUnit** out) = 0;                               // 44
  virtual HRESULT mkOpCode(sOpCode** out) = 0;                           // 45
  virtual HRESULT mkGraphicsList(sGraphicsList** out) = 0;               // 46
  virtual HRESULT mkGlobalHandle(sGlobalHandle** out, int32_t handle) = 0;  // 47
  virtual HRESULT register_array(double* p) = 0;                         // 48
  // Releases a plane that lies outside the collector's heap.
  virtual HRESULT forget_array(double* p) = 0;                           // 49
  virtual HRESULT Write(int32_t** a, int32_t* b) = 0;                    // 50
  virtual HRESULT mkInt32(sInt32** out) = 0;                             // 51
  // Shallow copy of a matrix (planes copied, embedded values shared); S_FALSE for non-matrices.
  virtual HRESULT cp(sAnyval* value, sAnyval** out, int32_t should_compact) = 0;       // 52
  // Recursive copy, embedded values included.
  virtual HRESULT deep_cp(sAnyval* value, sAnyval** out, int32_t should_compact) = 0;  // 53
  virtual HRESULT mkRedef(sRedef** out) = 0;                             // 54
  virtual HRESULT mkAnyvalVec(sAnyvalVec** out, int32_t size) = 0;       // 55
  virtual HRESULT mkNewFrame(sNewFrame** out) = 0;                       // 56
  virtual HRESULT register_array_size(double* p, int32_t n) = 0;         // 57
  virtual HRESULT forget_array_size(double* p, int32_t n) = 0;           // 58
  virtual HRESULT get_xfn_frame_root(sXfnFrame*** out) = 0;              // 59
  // A zeroed number plane of n doubles; throws "size too large" (const char*) past the limit.
  virtual HRESULT mkDblVec(double** out, int32_t n) = 0;                 // 60
  virtual HRESULT gcAlloc(unsigned char** out, int32_t size) = 0;        // 61
  virtual HRESULT gcAllocAtomic(unsigned char** out, int32_t size) = 0;  // 62
  virtual HRESULT gcFree(unsigned char* p) = 0;                          // 63
  virtual HRESULT gcAllocUncollectable(unsigned char** out, int32_t size) = 0;  // 64
  // Grows a matrix so that element (r, c) exists; in place when out is null.
  virtual HRESULT gcResizeMatrix(sMatrix** out, sMatrix* in, int32_t r, int32_t c,
                                 int32_t need_rvp, int32_t need_ivp) = 0;  // 65
};

struct IXfnToCore;

// First argument of every pack entry point.
struct XfnCallContext {
  ItsAllocator* gc;
  IXfnToCore* callback;
};
