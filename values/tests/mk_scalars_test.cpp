// Constructors of cells, strings, errors, pairs, numbers with texts, units and handles.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "testsupport/test_allocator.h"
#include "testsupport/value_cast.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/views.h"
#include "testsupport/skip.h"

namespace {

class ScalarsTest : public ::testing::Test {
 protected:
  ts::testing::TestAllocator gc;
};

using ts::testing::value;

TEST_F(ScalarsTest, ConsChainsAndLength) {
  EXPECT_EQ(list_length(nullptr), 0);
  Anyval* a = value(sComplexOne);
  Anyval* b = value(sComplexTwo);
  Cons* tail = Cons::mk(&gc, b, nullptr);
  Cons* list = Cons::mk(&gc, a, tail);
  EXPECT_EQ(list->hd(), a);
  EXPECT_EQ(list->tl(), tail);
  EXPECT_EQ(tail->tl(), nullptr);
  EXPECT_EQ(list_length(list), 2);
  EXPECT_EQ(list_length(Cons::mk(&gc, nullptr, list)), 3);

  Defn* d = Defn::mk(&gc, a, b);
  Defns* defs = Defns::mk(&gc, d, nullptr);
  EXPECT_EQ(defs->_hd, reinterpret_cast<sAnyval*>(d));
  GlobalListList* gll = GlobalListList::mk(&gc, nullptr, nullptr);
  EXPECT_EQ(gll->_hd, nullptr);
}

TEST_F(ScalarsTest, StringsAreOneBlockWithLength) {
  aString* s = aString::mk(&gc, "abc");
  EXPECT_EQ(s->type, Str);
  EXPECT_STREQ(s->text(), "abc");
  EXPECT_EQ(s->data.len, 4);
  EXPECT_EQ(s->data.val, reinterpret_cast<char*>(static_cast<sString*>(s) + 1));
  EXPECT_EQ(aString::mk(&gc, nullptr)->data.len, 1);

  aSymbolicExpression* x = aSymbolicExpression::mk(&gc, "x^2", 3);
  EXPECT_EQ(x->type, SymExpr);
  EXPECT_STREQ(x->data.val, "x^2");
  EXPECT_EQ(x->data.len, 4);
  EXPECT_EQ(x->_flags, 3);
}

TEST_F(ScalarsTest, ErrorRecords) {
  Anyval* next = value(sComplexOne);
  aError* e = aError::mk(&gc, "must be real", 6, 2, next, "more");
  EXPECT_EQ(e->type, Err);
  EXPECT_STREQ(e->description->data.val, "must be real");
  EXPECT_STREQ(e->extended_info->data.val, "more");
  EXPECT_EQ(e->_error, 6);
  EXPECT_EQ(e->param_no, 2);
  EXPECT_EQ(e->_next_error, next);
  EXPECT_EQ(aError::mk(&gc, "k", 0, 0, nullptr, nullptr)->extended_info, nullptr);

  aString* key = aString::mk(&gc, "key");
  aError* shared = aError::mk(&gc, key, 1, 3, nullptr);
  EXPECT_EQ(shared->description, key);
  EXPECT_EQ(shared->extended_info, nullptr);
  EXPECT_EQ(shared->_error, 1);
  EXPECT_EQ(shared->param_no, 3);
}

TEST_F(ScalarsTest, PairsKeepTheirOrder) {
  Anyval* one = value(sComplexOne);
  Anyval* unit = value(sUnitZero);
  aPair* p = aPair::mk(&gc, one, unit);
  EXPECT_EQ(p->type, APair);
  EXPECT_EQ(p->_first, one);
  EXPECT_EQ(p->_second, unit);

  aUnitedValue* u = aUnitedValue::mk(&gc, unit, one);  // unit first as an argument
  EXPECT_EQ(u->type, UnitedValue);
  EXPECT_EQ(u->_first, one);
  EXPECT_EQ(u->_second, unit);

  aSymbolicSwitch* s = aSymbolicSwitch::mk(&gc, one, unit);
  EXPECT_EQ(s->type, tSymbolicSwitch);
  EXPECT_EQ(s->_first, one);
  EXPECT_EQ(s->_second, unit);
}

TEST_F(ScalarsTest, BigComplexReadsItsTexts) {
  struct Case {
    const char* re;
    const char* im;
    double rp, ip;
  };
  const Case cases[] = {
      {"1.5", "-2e3", 1.5, -2000},  {"  12abc", nullptr, 12, 0}, {nullptr, "0.25", 0, 0.25},
      {"abc", "", 0, 0},            {"1e400", "-1e-3", HUGE_VAL, -0.001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.re ? c.re : "(null)");
    aString* re = c.re ? aString::mk(&gc, c.re) : nullptr;
    aString* im = c.im ? aString::mk(&gc, c.im) : nullptr;
    aBigComplex* b = aBigComplex::mk(&gc, re, im);
    EXPECT_EQ(b->type, BigComplex);
    ASSERT_EQ(b->_first->type, APair);
    const sPair* texts = reinterpret_cast<const sPair*>(b->_first);
    EXPECT_EQ(texts->_first, reinterpret_cast<sAnyval*>(re));
    EXPECT_EQ(texts->_second, reinterpret_cast<sAnyval*>(im));
    ASSERT_EQ(b->_second->type, Num);
    const sComplex* z = reinterpret_cast<const sComplex*>(b->_second);
    EXPECT_EQ(z->data.rp, c.rp);
    EXPECT_EQ(z->data.ip, c.ip);
  }
}

TEST_F(ScalarsTest, BigComplexIgnoresTheProcessLocale) {
  const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"};
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  const char* found = nullptr;
  for (const char* name : names) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      found = name;
      break;
    }
  }
  if (found == nullptr) TS_SKIP_WITHOUT("a locale with a decimal comma");
  aBigComplex* b = aBigComplex::mk(&gc, aString::mk(&gc, "1.25"), aString::mk(&gc, "2,5"));
  std::setlocale(LC_NUMERIC, before.c_str());
  const sComplex* z = reinterpret_cast<const sComplex*>(b->_second);
  EXPECT_EQ(z->data.rp, 1.25);
  EXPECT_EQ(z->data.ip, 2.0);
}

TEST_F(ScalarsTest, Units) {
  aUnit* delayed = aUnit::mk(&gc, value(sComplexTwo));
  EXPECT_EQ(delayed->type, Unit);
  EXPECT_EQ(delayed->_delayed, reinterpret_cast<sAnyval*>(sComplexTwo));
  for (double e : delayed->_powers.dims) EXPECT_EQ(e, 0.0);

  UnitPowers powers{{1, -2, 0, 0, 0, 0, 0, 0, 0.5}};
  aUnit* u = aUnit::mk(&gc, powers);
  EXPECT_EQ(u->_delayed, nullptr);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(u->_powers.dims[k], powers.dims[k]);
}

TEST_F(ScalarsTest, ComponentsAndHandles) {
  IUnknown* object = &gc;  // any object; no reference is taken
  aComponent* c = aComponent::mk(&gc, object, 7, 8);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->type, Component);
  EXPECT_EQ(c->data, object);

  gc.give_null = true;
  EXPECT_EQ(aComponent::mk(&gc, object, 0, 0), nullptr);
  EXPECT_THROW(aBreak::mk(&gc), gc_alloc_failure);  // other constructors raise instead
  gc.give_null = false;

  aBitmapHandle* bitmap = aBitmapHandle::mk(&gc, 77);
  EXPECT_EQ(bitmap->type, tGlobalHandle);
  EXPECT_EQ(bitmap->subtype, 1);
  EXPECT_EQ(bitmap->handle, 77);
  aMetafileHandle* meta = aMetafileHandle::mk(&gc, 78);
  EXPECT_EQ(meta->subtype, 2);
  EXPECT_EQ(meta->handle, 78);
}

}  // namespace
