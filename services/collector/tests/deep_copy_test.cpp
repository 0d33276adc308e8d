// ItsAllocator::deep_cp: copies that share nothing with their source.
#include <gc/gc.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "collector_fixture.h"
#include "gcext/gc_containers.h"
#include "testsupport/gc_stress.h"
#include "values/embedded.h"
#include "values/views.h"

using gctest::collect;

namespace {

template <class R>
Anyval* val(R* record) {
  return reinterpret_cast<Anyval*>(const_cast<std::remove_const_t<R>*>(record));
}

class DeepCopyTest : public CollectorTest {
 protected:
  sAnyval* copy(sAnyval* v) {
    sAnyval* out = reinterpret_cast<sAnyval*>(0x1);
    EXPECT_EQ(alloc()->deep_cp(v, &out, 0), S_OK);
    return out;
  }

  // deep_cp fails and leaves *out alone.
  void expect_refused(sAnyval* v) {
    sAnyval* const untouched = reinterpret_cast<sAnyval*>(0x1);
    sAnyval* out = untouched;
    EXPECT_EQ(alloc()->deep_cp(v, &out, 0), E_FAIL);
    EXPECT_EQ(out, untouched);
  }

  aString* str(const char* text) { return aString::mk(alloc(), text); }

  aList* list(ts::gc_vector<sAnyval*> items, int error = 0) {
    Cons* cells = nullptr;
    for (auto it = items.rbegin(); it != items.rend(); ++it)
      cells = Cons::mk(alloc(), static_cast<Anyval*>(*it), cells);
    return aList::mk(alloc(), cells, error);
  }

  // An r x c real matrix, element (i, j) = 10 i + j.
  aMatrix* matrix(int r, int c) {
    aMatrix* m = aMatrix::mk(alloc(), r, c, nullptr, nullptr);
    for (int i = 0; i < r; ++i)
      for (int j = 0; j < c; ++j) m->data.rvp[i + j * m->_anr] = 10 * i + j;
    return m;
  }

  static void embed(sMatrix* m, int i, int j, sAnyval* v) {
    m->data.rvp[i + j * m->_anr] = make_embedded(v);
    m->_flags |= MATRIX_HAS_EMBEDDED;
  }

  static sAnyval* element(const sMatrix* m, int i, int j) {
    return embedded_value(m->data.rvp[i + j * m->_anr]);
  }

  static std::string text(const sAnyval* s) {
    EXPECT_EQ(s->type, Str);
    return reinterpret_cast<const sString*>(s)->data.val;
  }

  static ts::gc_vector<sAnyval*> items(const sAnyval* l) {
    ts::gc_vector<sAnyval*> out;
    for (const sCons* c = reinterpret_cast<const sList*>(l)->_list; c; c = c->_tl)
      out.push_back(c->_hd);
    return out;
  }
};

TEST_F(DeepCopyTest, ListOfTwoStringsGivesNewListOfNewStringsInOrder) {
  aString* a = str("alpha");
  aString* b = str("beta");
  aList* source = list({val(a), val(b)}, 7);
  sAnyval* c = copy(val(source));
  ASSERT_EQ(c->type, List);
  EXPECT_NE(c, val(source));
  EXPECT_EQ(reinterpret_cast<sList*>(c)->_error, 7);
  const auto copied = items(c);
  ASSERT_EQ(copied.size(), 2u);
  EXPECT_NE(copied[0], val(a));
  EXPECT_NE(copied[1], val(b));
  EXPECT_EQ(text(copied[0]), "alpha");
  EXPECT_EQ(text(copied[1]), "beta");
  EXPECT_NE(reinterpret_cast<sList*>(c)->_list, source->_list);
}

TEST_F(DeepCopyTest, MatrixHoldingOneNestedMatrixTwiceGetsTwoSeparateCopies) {
  aMatrix* nested = matrix(2, 2);
  aMatrix* outer = matrix(2, 3);
  embed(outer, 0, 1, val(nested));
  embed(outer, 1, 2, val(nested));
  nested->_copy_on_write_info = 2;
  nested->_flags |= MATRIX_SHARED;

  auto* c = reinterpret_cast<sMatrix*>(copy(val(outer)));
  ASSERT_EQ(c->type, Mat);
  EXPECT_NE(c->data.rvp, outer->data.rvp);
  EXPECT_TRUE(c->_flags & MATRIX_HAS_EMBEDDED);
  auto* first = reinterpret_cast<sMatrix*>(element(c, 0, 1));
  auto* second = reinterpret_cast<sMatrix*>(element(c, 1, 2));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  for (sMatrix* m : {first, second}) {
    EXPECT_NE(m, nested);
    EXPECT_NE(m->data.rvp, nested->data.rvp);
    EXPECT_EQ(m->_copy_on_write_info, 1);
    EXPECT_TRUE(m->_flags & MATRIX_SHARED);
    EXPECT_EQ(m->data.rvp[1 + 1 * m->_anr], 11.0);
  }
  EXPECT_EQ(nested->_copy_on_write_info, 2);  // the source is left as it was
  // Numbers are copied as they are.
  EXPECT_EQ(c->data.rvp[1 + 0 * c->_anr], 10.0);
  EXPECT_EQ(c->data.rvp[0 + 2 * c->_anr], 2.0);
}

TEST_F(DeepCopyTest, IdentifierKeepsOnlyItsNameAndErrorWord) {
  Defn* d = Defn::mk(alloc(), nullptr, nullptr);
  aIdentifier* id = aIdentifier::mk(alloc(), "x", nullptr, d, 5);
  auto* c = reinterpret_cast<sIdentifier*>(copy(val(id)));
  ASSERT_EQ(c->type, Id);
  EXPECT_NE(c, id);
  EXPECT_NE(c->_name, id->_name);
  EXPECT_STREQ(c->_name->data.val, "x");
  EXPECT_EQ(c->_error, 5);
  EXPECT_EQ(c->_idtype, IDTYPE_UNBOUND);
  EXPECT_EQ(c->_defn, nullptr);
}

TEST_F(DeepCopyTest, UnitedValueKeepsValueAndUnitInTheirPlaces) {
  UnitPowers powers{};
  powers.dims[0] = 1;
  powers.dims[3] = -2;
  aUnit* unit = aUnit::mk(alloc(), powers);
  unit->_delayed = val(str("delayed"));
  aMatrix* value = matrix(1, 2);
  aUnitedValue* united = aUnitedValue::mk(alloc(), val(unit), val(value));

  auto* c = reinterpret_cast<sPair*>(copy(val(united)));
  ASSERT_EQ(c->type, UnitedValue);
  ASSERT_EQ(c->_first->type, Mat);
  ASSERT_EQ(c->_second->type, Unit);
  EXPECT_NE(c->_first, val(value));
  EXPECT_NE(c->_second, val(unit));
  EXPECT_EQ(reinterpret_cast<sMatrix*>(c->_first)->data.rvp[1 * 1], 1.0);
  const auto* u = reinterpret_cast<sUnit*>(c->_second);
  EXPECT_EQ(u->_powers.dims[0], 1.0);
  EXPECT_EQ(u->_powers.dims[3], -2.0);
  EXPECT_EQ(u->_delayed, nullptr);
}

TEST_F(DeepCopyTest, LeavesAreCopiedWithTheirContents) {
  sComplex* z = nullptr;
  ASSERT_EQ(alloc()->mkComplex(&z), S_OK);
  z->type = Num;
  z->data = {1.5, -2.5};
  auto* zc = reinterpret_cast<sComplex*>(copy(val(z)));
  EXPECT_NE(zc, z);
  EXPECT_EQ(zc->type, Num);
  EXPECT_EQ(zc->data.rp, 1.5);
  EXPECT_EQ(zc->data.ip, -2.5);

  aSymbolicExpression* sym = aSymbolicExpression::mk(alloc(), "x+1", 3);
  auto* sc = reinterpret_cast<sSymbolicExpression*>(copy(val(sym)));
  EXPECT_NE(sc, sym);
  EXPECT_EQ(sc->type, SymExpr);
  EXPECT_STREQ(sc->data.val, "x+1");
  EXPECT_EQ(sc->_flags, 3);

  aBigComplex* big = aBigComplex::mk(alloc(), str("12.5"), str("-3"));
  auto* bc = reinterpret_cast<sPair*>(copy(val(big)));
  ASSERT_EQ(bc->type, BigComplex);
  EXPECT_NE(bc, big);
  const auto* texts = reinterpret_cast<sPair*>(bc->_first);
  EXPECT_NE(val(texts), big->_first);
  EXPECT_EQ(text(texts->_first), "12.5");
  EXPECT_EQ(text(texts->_second), "-3");
  const auto* number = reinterpret_cast<sComplex*>(bc->_second);
  EXPECT_EQ(number->data.rp, 12.5);
  EXPECT_EQ(number->data.ip, -3.0);

  EXPECT_EQ(copy(nullptr), nullptr);
}

TEST_F(DeepCopyTest, PairCopiesBothMembersInPlace) {
  aString* a = str("first");
  aMatrix* b = matrix(1, 1);
  auto* c = reinterpret_cast<sPair*>(copy(val(aPair::mk(alloc(), val(a), val(b)))));
  ASSERT_EQ(c->type, APair);
  EXPECT_EQ(text(c->_first), "first");
  EXPECT_NE(c->_first, val(a));
  ASSERT_EQ(c->_second->type, Mat);
  EXPECT_NE(c->_second, val(b));
}

TEST_F(DeepCopyTest, LambdaAnywhereInsideIsRefused) {
  Cons* params = nullptr;
  const int size = 0, level = 0;
  const unsigned flags = 0;
  aLambda* lambda = aLambda::mk(alloc(), params, nullptr, nullptr, nullptr, size, level, flags,
                                nullptr);
  expect_refused(val(lambda));
  expect_refused(val(list({val(str("a")), val(lambda)})));
  aMatrix* m = matrix(2, 2);
  embed(m, 1, 1, val(lambda));
  expect_refused(val(m));
  // A united matrix is not among the kinds copied.
  aUnitedMatrix* united = aUnitedMatrix::mk(alloc(), 1, 1, nullptr, nullptr);
  expect_refused(val(united));
}

TEST_F(DeepCopyTest, ValueInsideItselfIsRefusedNotCopiedForever) {
  aMatrix* self = matrix(1, 2);
  embed(self, 0, 1, val(self));
  expect_refused(val(self));

  aMatrix* a = matrix(1, 1);
  aMatrix* b = matrix(1, 1);
  embed(a, 0, 0, val(list({val(b)})));
  embed(b, 0, 0, val(a));
  expect_refused(val(a));
}

TEST_F(DeepCopyTest, DeepNestingNeedsNoDeepStack) {
  ts::testing::ScopedGcStress stress(ts::testing::stress_at_most(10000));  // many values
  constexpr int DEPTH = 200000;
  sAnyval* v = val(str("core"));
  for (int k = 0; k < DEPTH; ++k) {
    if (k % 2) {
      v = val(list({v}));
    } else {
      aMatrix* m = matrix(1, 1);
      embed(m, 0, 0, v);
      v = val(m);
    }
  }
  sAnyval* c = copy(v);
  int depth = 0;
  while (c->type != Str) {
    c = c->type == List ? items(c)[0] : element(reinterpret_cast<sMatrix*>(c), 0, 0);
    ++depth;
  }
  EXPECT_EQ(depth, DEPTH);
  EXPECT_EQ(text(c), "core");
}

// A collector object that runs a full collection before every 50th cell or string it makes.
class CollectingCollector : public collector::CGarbageCollector {
 public:
  HRESULT mkCons(sCons** out) override {
    tick();
    return CGarbageCollector::mkCons(out);
  }
  HRESULT mkString(sString** out, const char* text) override {
    tick();
    return CGarbageCollector::mkString(out, text);
  }
  int collections = 0;

 private:
  void tick() {
    if (++calls_ % 50 == 0) {
      GC_gcollect();
      ++collections;
    }
  }
  int calls_ = 0;
};

__attribute__((noinline)) sAnyval* copy_under_collections(CollectingCollector& gc) {
  ItsAllocator* a = &gc;
  Cons* outer = nullptr;
  for (int k = 0; k < 2000; ++k) {
    Cons* inner = nullptr;
    for (int n = 0; n < 5; ++n) {
      const std::string t = "text " + std::to_string(k) + "." + std::to_string(n);
      inner = Cons::mk(a, val(aString::mk(a, t.c_str())), inner);
    }
    aMatrix* m = aMatrix::mk(a, 1, 1, nullptr, nullptr);
    m->data.rvp[0] = make_embedded(val(aList::mk(a, inner, 0)));
    outer = Cons::mk(a, val(m), outer);
  }
  sAnyval* source = val(aList::mk(a, outer, 0));
  gc.collections = 0;
  sAnyval* out = nullptr;
  EXPECT_EQ(a->deep_cp(source, &out, 0), S_OK);
  return out;
}

// The copies made so far live only in the copier while it allocates: collections during the
// copy must not lose any of them.
TEST_F(DeepCopyTest, CopyInProgressSurvivesCollections) {
  ts::testing::ScopedGcStress stress(ts::testing::stress_at_most(1000));  // collects often itself
  CollectingCollector gc;  // on the stack: never released
  sAnyval* c = copy_under_collections(gc);
  EXPECT_GT(gc.collections, 100);
  collect();
  gctest::churn();
  const auto rows = items(c);
  ASSERT_EQ(rows.size(), 2000u);
  for (size_t k = 0; k < rows.size(); ++k) {
    const auto strings = items(element(reinterpret_cast<sMatrix*>(rows[k]), 0, 0));
    ASSERT_EQ(strings.size(), 5u);
    for (size_t n = 0; n < 5; ++n)
      ASSERT_EQ(text(strings[n]),
                "text " + std::to_string(1999 - k) + "." + std::to_string(4 - n));
  }
}

TEST_F(DeepCopyTest, MatrixViewCallsThrough) {
  aMatrix* m = matrix(2, 2);
  embed(m, 0, 0, val(str("s")));
  aMatrix* c = aMatrix::deep_cp(alloc(), m, false);
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c, m);
  EXPECT_NE(element(c, 0, 0), element(m, 0, 0));
  EXPECT_EQ(text(element(c, 0, 0)), "s");
}

}  // namespace
