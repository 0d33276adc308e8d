// A small ItsAllocator over calloc for tests of the value model: no collector, no limits.
// Blocks are never freed (gcFree only records the pointer); tests leak freely.
#pragma once

#include <cstdlib>
#include <cstring>
#include <vector>

#include "values/allocator.h"

namespace ts::testing {

class TestAllocator : public ItsAllocator {
 public:
  // When set, every record method stores null (to test callers that check for it).
  bool give_null = false;
  // Pointers passed to gcFree, in call order.
  std::vector<void*> freed;
  // Number of mkDblVec calls.
  int dbl_vec_calls = 0;

  HRESULT QueryInterface(REFIID, void** out) override {
    *out = this;
    return S_OK;
  }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }

  HRESULT mkarray_val(array_val** out) override { return rec(out); }
  HRESULT mkscalar_val(scalar_val** out) override { return rec(out); }
  HRESULT mkstring_val(string_val** out) override { return rec(out); }
  HRESULT mkApply(sApply** out) override { return rec(out); }
  HRESULT mkBreak(sBreak** out) override { return rec(out); }
  HRESULT mkComplex(sComplex** out) override { return rec(out); }
  HRESULT mkBigComplex(sPair** out) override { return rec(out); }
  HRESULT mkComponent(sComponent** out) override { return rec(out); }
  HRESULT mkComputeRequest(sceComputeRequest** out) override { return rec(out); }
  HRESULT mkCons(sCons** out) override { return rec(out); }
  HRESULT mkContinue(sContinue** out) override { return rec(out); }
  HRESULT mkDefn(sDefn** out) override { return rec(out); }
  HRESULT mkXfnFrame(sXfnFrame** out) override { return rec(out); }
  HRESULT mkError(sError** out) override { return rec(out); }
  HRESULT mkEvalLiteral(sEvalLiteral** out) override { return rec(out); }
  HRESULT mkFor(sFor** out) override { return rec(out); }
  HRESULT mkFrame(sFrame** out) override { return rec(out); }
  HRESULT mkFunction(sFunction** out) override { return rec(out); }
  HRESULT mkGlobal(sGlobal** out) override { return rec(out); }
  HRESULT mkGlobalsDEQ(sGlobalsDEQ** out) override { return rec(out); }
  HRESULT mkGlobalList(sGlobalList** out) override { return rec(out); }
  HRESULT mkIdentifier(sIdentifier** out) override { return rec(out); }
  HRESULT mkIfBlock(sIfBlock** out) override { return rec(out); }
  HRESULT mkLambda(sLambda** out) override { return rec(out); }
  HRESULT mkLet(sLet** out) override { return rec(out); }
  HRESULT mkList(sList** out) override { return rec(out); }
  HRESULT mkLocalAssign(sLocalAssign** out) override { return rec(out); }

  HRESULT mkMatrix(sMatrix** out, double* r, double* i, int32_t rows, int32_t cols,
                   int32_t allocSize) override {
    sMatrix* m = block<sMatrix>(sizeof(sMatrix));
    if (cols == 0) cols = 1;
    m->type = Mat;
    m->data.dims[0] = rows;
    m->data.dims[1] = cols;
    m->data.allocSize = static_cast<uint32_t>(allocSize);
    m->data.rvp = r;
    m->data.ivp = i;
    m->_anr = static_cast<int32_t>(static_cast<uint32_t>(allocSize) /
                                   (8u * static_cast<uint32_t>(cols)));
    *out = m;
    return S_OK;
  }

  HRESULT mkOnError(sOnError** out) override { return rec(out); }
  HRESULT mkPair(sPair** out) override { return rec(out); }
  HRESULT mkRange(sRange** out) override { return rec(out); }
  HRESULT mkReturn(sReturn** out) override { return rec(out); }
  HRESULT mkSequence(sSequence** out) override { return rec(out); }

  HRESULT mkString(sString** out, const char* text) override {
    const size_t n = std::strlen(text) + 1;
    sString* s = block<sString>(sizeof(sString) + n);
    s->type = Str;
    s->data.val = reinterpret_cast<char*>(s + 1);
    std::memcpy(s->data.val, text, n);
    s->data.len = static_cast<int32_t>(n);
    *out = s;
    return S_OK;
  }

  HRESULT mkSubscript(sSubscript** out) override { return rec(out); }

  HRESULT mkSymbolicExpression(sSymbolicExpression** out, const char* text) override {
    const size_t n = std::strlen(text) + 1;
    sSymbolicExpression* s = block<sSymbolicExpression>(sizeof(sSymbolicExpression) + n);
    s->type = SymExpr;
    s->data.val = reinterpret_cast<char*>(s + 1);
    std::memcpy(s->data.val, text, n);
    s->data.len = static_cast<int32_t>(n);
    *out = s;
    return S_OK;
  }

  HRESULT mkSymbolicEval(sSymbolicEval** out) override { return rec(out); }
  HRESULT mkNumericEval(sNumericEval** out) override { return rec(out); }
  HRESULT mkType(stsType** out) override { return rec(out); }
  HRESULT mkVectorize(sVectorize** out) override { return rec(out); }
  HRESULT mkWhile(sWhile** out) override { return rec(out); }
  HRESULT mkUnit(sUnit** out) override { return rec(out); }
  HRESULT mkOpCode(sOpCode** out) override { return rec(out); }
  HRESULT mkGraphicsList(sGraphicsList** out) override { return rec(out); }

  HRESULT mkGlobalHandle(sGlobalHandle** out, int32_t handle) override {
    sGlobalHandle* h = block<sGlobalHandle>(sizeof(sGlobalHandle));
    h->type = tGlobalHandle;
    h->handle = handle;
    *out = h;
    return S_OK;
  }

  HRESULT register_array(double*) override { return S_OK; }
  HRESULT forget_array(double*) override { return S_OK; }
  HRESULT Write(int32_t**, int32_t*) override { return S_OK; }
  HRESULT mkInt32(sInt32** out) override { return rec(out); }

  // Shallow copy of a matrix: record and planes copied, embedded values shared.
  HRESULT cp(sAnyval* value, sAnyval** out, int32_t) override {
    if (value == nullptr || value->type != Mat) {
      *out = nullptr;
      return S_FALSE;
    }
    const sMatrix* src = reinterpret_cast<const sMatrix*>(value);
    sMatrix* m = block<sMatrix>(sizeof(sMatrix));
    *m = *src;
    m->_copy_on_write_info = 0;
    m->_flags = src->_flags & 7;
    m->data.rvp = copy_plane(src->data.rvp, src->data.allocSize);
    m->data.ivp = copy_plane(src->data.ivp, src->data.allocSize);
    *out = reinterpret_cast<sAnyval*>(m);
    return S_OK;
  }
  HRESULT deep_cp(sAnyval* value, sAnyval** out, int32_t compact) override {
    return cp(value, out, compact);
  }

  HRESULT mkRedef(sRedef** out) override { return rec(out); }

  HRESULT mkAnyvalVec(sAnyvalVec** out, int32_t size) override {
    sAnyvalVec* v = block<sAnyvalVec>(sizeof(sAnyvalVec) +
                                      sizeof(sAnyval*) * static_cast<size_t>(size < 0 ? 0 : size));
    v->type = tAnyvalVec;
    v->_size = size;
    *out = v;
    return S_OK;
  }

  HRESULT mkNewFrame(sNewFrame** out) override { return rec(out); }
  HRESULT register_array_size(double*, int32_t) override { return S_OK; }
  HRESULT forget_array_size(double*, int32_t) override { return S_OK; }
  HRESULT get_xfn_frame_root(sXfnFrame*** out) override {
    *out = nullptr;
    return S_OK;
  }

  HRESULT mkDblVec(double** out, int32_t n) override {
    ++dbl_vec_calls;
    if (n < 0) throw "size too large";
    *out = static_cast<double*>(std::calloc(n == 0 ? 1 : static_cast<size_t>(n), sizeof(double)));
    return S_OK;
  }

  HRESULT gcAlloc(unsigned char** out, int32_t size) override {
    *out = block<unsigned char>(static_cast<size_t>(size));
    return S_OK;
  }
  HRESULT gcAllocAtomic(unsigned char** out, int32_t size) override { return gcAlloc(out, size); }
  HRESULT gcFree(unsigned char* p) override {
    freed.push_back(p);
    return S_OK;
  }
  HRESULT gcAllocUncollectable(unsigned char** out, int32_t size) override {
    return gcAlloc(out, size);
  }
  HRESULT gcResizeMatrix(sMatrix**, sMatrix*, int32_t, int32_t, int32_t, int32_t) override {
    return E_NOTIMPL;
  }

 private:
  template <class T>
  static T* block(size_t bytes) {
    return static_cast<T*>(std::calloc(1, bytes == 0 ? 1 : bytes));
  }
  template <class T>
  HRESULT rec(T** out) {
    *out = give_null ? nullptr : block<T>(sizeof(T));
    return S_OK;
  }
  static double* copy_plane(const double* p, uint32_t bytes) {
    if (p == nullptr || bytes == 0) return nullptr;
    double* q = block<double>(bytes);
    std::memcpy(q, p, bytes);
    return q;
  }
};

}  // namespace ts::testing
