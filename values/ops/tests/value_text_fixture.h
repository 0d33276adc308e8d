// Values shown as short texts, and value makers, for the value-text, replacer and matrix
// literal tests (over the calloc allocator of the value-model tests).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gcext/gc_containers.h"
#include "testsupport/test_allocator.h"
#include "testsupport/fake_engine.h"
#include "testsupport/value_text.h"
#include "values/views.h"

namespace value_text_test {

template <class R>
Anyval* any(R* record) {
  return reinterpret_cast<Anyval*>(record);
}

using ts::testing::items;
using ts::testing::number_text;
using ts::testing::show;

inline std::string key_of(const void* v) {
  const auto* e = static_cast<const sError*>(v);
  if (e == nullptr || e->type != Err) return "(not an error)";
  return e->description->data.val;
}
inline int argno_of(const void* v) { return static_cast<const sError*>(v)->param_no; }

// An engine whose compiler gives a lambda (or not), whose evaluation answers ten times the
// number it is given, and whose exact-equality option is a field.
class TestEngine final : public ts::testing::FakeEngine {
 public:
  explicit TestEngine(ItsAllocator* gc) : gc_(gc) {}
  HRESULT compile_result = S_OK;
  BaseType compiled_kind = Lam;
  HRESULT eval_result = S_OK;
  int32_t exact_equality = 0;
  sAnyval* compiled_source = nullptr;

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

class ValueTextTest : public ::testing::Test, public ts::gc_scanned {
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
  Cons* chain(ts::gc_vector<Anyval*> heads) {
    Cons* c = nullptr;
    for (auto it = heads.rbegin(); it != heads.rend(); ++it) c = Cons::mk(gc(), *it, c);
    return c;
  }
  aList* list(ts::gc_vector<Anyval*> heads) { return aList::mk(gc(), chain(heads), 0); }

  ts::testing::TestAllocator alloc_;
  XfnCallContext ctx_{&alloc_, nullptr};
};

}  // namespace value_text_test
