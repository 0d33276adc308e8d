// Values shown as short texts, and value makers, for the value-text, replacer and matrix
// literal tests (over the calloc allocator of the value-model tests).
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "test_allocator.h"
#include "values/engine_callback.h"
#include "values/views.h"

namespace value_text_test {

template <class R>
Anyval* any(R* record) {
  return reinterpret_cast<Anyval*>(record);
}

inline std::string number_text(double d) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
  return std::string(buffer, end);
}

// Numbers "1", "0.5", "1+2i", "0-4i"; strings in double quotes; identifiers by name; lists
// "(a b)"; pairs "{a . b}"; errors "<key>"; matrices "[r x c]"; null "null".
inline std::string show(const void* record) {
  const auto* v = static_cast<const sAnyval*>(record);
  if (v == nullptr) return "null";
  switch (v->type) {
    case Num: {
      const auto& z = as<sComplex>(v)->data;
      if (z.ip == 0) return number_text(z.rp);
      return number_text(z.rp) + (z.ip < 0 ? "" : "+") + number_text(z.ip) + "i";
    }
    case Str: return "\"" + std::string(as<sString>(v)->data.val) + "\"";
    case Id: return as<aIdentifier>(v)->name();
    case Err: return "<" + std::string(as<sError>(v)->description->data.val) + ">";
    case Mat: {
      const auto* m = as<sMatrix>(v);
      return "[" + std::to_string(m->data.dims[0]) + " x " + std::to_string(m->data.dims[1]) +
             "]";
    }
    case APair: {
      const auto* p = as<sPair>(v);
      return "{" + show(p->_first) + " . " + show(p->_second) + "}";
    }
    case List: {
      std::string text = "(";
      for (const sCons* c = as<sList>(v)->_list; c != nullptr; c = c->_tl) {
        if (c != as<sList>(v)->_list) text += " ";
        text += show(c->_hd);
      }
      return text + ")";
    }
    default: return "#" + std::to_string(static_cast<int>(v->type));
  }
}

// The heads of a list value, in order.
inline std::vector<sAnyval*> items(const void* list) {
  std::vector<sAnyval*> out;
  for (const sCons* c = static_cast<const sList*>(list)->_list; c != nullptr; c = c->_tl)
    out.push_back(c->_hd);
  return out;
}

inline std::string key_of(const void* v) {
  const auto* e = static_cast<const sError*>(v);
  if (e == nullptr || e->type != Err) return "(not an error)";
  return e->description->data.val;
}
inline int argno_of(const void* v) { return static_cast<const sError*>(v)->param_no; }

// An engine whose compiler gives a lambda (or not), whose evaluation answers ten times the
// number it is given, and whose exact-equality option is a field.
class TestEngine final : public IXfnToCore {
 public:
  explicit TestEngine(ItsAllocator* gc) : gc_(gc) {}
  HRESULT compile_result = S_OK;
  BaseType compiled_kind = Lam;
  HRESULT eval_result = S_OK;
  int32_t exact_equality = 0;
  sAnyval* compiled_source = nullptr;

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  uint32_t AddRef() override { return 0; }
  uint32_t Release() override { return 0; }
  HRESULT EvalLambda(sLambda*, sCons*, sAnyval**) override { return E_NOTIMPL; }
  HRESULT RegisterFunction(sAnyval**) override { return E_NOTIMPL; }
  HRESULT RegisterLocal(sAnyval**) override { return E_NOTIMPL; }
  HRESULT UnregisterLocal(sAnyval**) override { return E_NOTIMPL; }
  HRESULT UnregisterFunction() override { return E_NOTIMPL; }
  HRESULT SetSeed(int32_t) override { return E_NOTIMPL; }
  HRESULT GetSeed(int32_t*) override { return E_NOTIMPL; }
  HRESULT ContinuingAction(int32_t) override { return 0; }
  HRESULT DeleteIfNeeded(sAnyval**) override { return S_OK; }
  HRESULT EvalLambda1(sLambda*, sAnyval*, sAnyval**) override { return E_NOTIMPL; }
  HRESULT EvalLambda2(sLambda*, sAnyval*, sAnyval*, sAnyval**) override { return E_NOTIMPL; }
  HRESULT GetUnitSystem(int32_t*) override { return E_NOTIMPL; }
  HRESULT EvalLambdaByRef(sLambda*, sCons*, sAnyval**) override { return E_NOTIMPL; }
  HRESULT Compile(sAnyval* env, sAnyval* source, sAnyval** out) override {
    EXPECT_EQ(env, nullptr);
    compiled_source = source;
    sLambda* lambda = nullptr;
    gc_->mkLambda(&lambda);
    lambda->type = compiled_kind;
    *out = reinterpret_cast<sAnyval*>(lambda);
    return compile_result;
  }
  HRESULT EvalLambdaInEnv(sLambda* f, sAnyval* env, sAnyval** out) override {
    EXPECT_EQ(f->type, Lam);
    sComplex* z = nullptr;
    gc_->mkComplex(&z);
    z->type = Num;
    z->data = {10 * reinterpret_cast<sComplex*>(env)->data.rp, 0};
    *out = reinterpret_cast<sAnyval*>(z);
    return eval_result;
  }
  HRESULT GetExactEquality(int32_t* exact) override {
    *exact = exact_equality;
    return S_OK;
  }

 private:
  ItsAllocator* gc_;
};

class ValueTextTest : public ::testing::Test {
 protected:
  ItsAllocator* gc() { return &alloc_; }

  Anyval* num(double re, double im = 0) {
    sComplex* z = nullptr;
    alloc_.mkComplex(&z);
    z->type = Num;
    z->data = {re, im};
    return any(z);
  }
  Anyval* id(const char* name) { return any(aIdentifier::mk(gc(), name)); }
  Anyval* str(const char* text) { return any(aString::mk(gc(), text)); }
  aString* text(const char* s) { return aString::mk(gc(), s); }
  Cons* chain(std::vector<Anyval*> heads) {
    Cons* c = nullptr;
    for (auto it = heads.rbegin(); it != heads.rend(); ++it) c = Cons::mk(gc(), *it, c);
    return c;
  }
  aList* list(std::vector<Anyval*> heads) { return aList::mk(gc(), chain(heads), 0); }

  ts::testing::TestAllocator alloc_;
  XfnCallContext ctx_{&alloc_, nullptr};
};

}  // namespace value_text_test
