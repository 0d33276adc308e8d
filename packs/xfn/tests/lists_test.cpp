// List and pair primitives and the chain functions: sharing, new cells, and the error values.
#include "xfn/lists.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "gcext/gc_containers.h"
#include "value_fixture.h"
#include "values/identifier_tables.h"

namespace {

using xfn_test::any;
using xfn_test::argno_of;
using xfn_test::key_of;

class Lists : public xfn_test::ValueTest {
 protected:
  Anyval* identifier(const char* name) { return any(aIdentifier::mk(gc(), name)); }
  aList* numbers(std::initializer_list<double> values) {
    ts::gc_vector<Anyval*> items;
    for (double x : values) items.push_back(number(x));
    Cons* chain = nullptr;
    for (auto it = items.rbegin(); it != items.rend(); ++it) chain = Cons::mk(gc(), *it, chain);
    return aList::mk(gc(), chain, 0);
  }
  static std::vector<double> reals(const void* list) {
    std::vector<double> out;
    for (const sCons* c = static_cast<const sList*>(list)->_list; c != nullptr; c = c->_tl)
      out.push_back(c->_hd != nullptr && c->_hd->type == Num
                        ? reinterpret_cast<const sComplex*>(c->_hd)->data.rp
                        : NAN);
    return out;
  }
  static ts::gc_vector<const sCons*> cells(const sCons* chain) {
    ts::gc_vector<const sCons*> out;
    for (; chain != nullptr; chain = chain->_tl) out.push_back(chain);
    return out;
  }
  static double real_of(const Anyval* v) {
    return v != nullptr && v->type == Num ? reinterpret_cast<const sComplex*>(v)->data.rp : NAN;
  }
};

TEST_F(Lists, CarAndCdrOfListsAndPairs) {
  aList* l = numbers({1, 2, 3});
  EXPECT_EQ(car(ctx(), any(l)), l->_list->_hd);
  Anyval* rest = cdr(ctx(), any(l));
  ASSERT_EQ(rest->type, List);
  EXPECT_EQ(reinterpret_cast<sList*>(rest)->_list, l->_list->_tl);  // cells shared
  EXPECT_EQ(reals(rest), (std::vector<double>{2, 3}));
  EXPECT_EQ(reals(l), (std::vector<double>{1, 2, 3}));

  Anyval* one = number(1);
  Anyval* two = number(2);
  Anyval* pair = any(aPair::mk(gc(), one, two));
  EXPECT_EQ(car(ctx(), pair), one);
  EXPECT_EQ(cdr(ctx(), pair), two);

  Anyval* single = any(numbers({4}));
  Anyval* nothing = cdr(ctx(), single);
  ASSERT_EQ(nothing->type, List);
  EXPECT_EQ(reinterpret_cast<sList*>(nothing)->_list, nullptr);
}

TEST_F(Lists, CarAndCdrFailures) {
  struct Case {
    const char* what;
    Anyval* v;
    const char* key;
  };
  const ts::gc_vector<Case> cases = {
      {"number", number(1), "must be list or pair"},
      {"string", text("ab"), "must be list or pair"},
      {"null", nullptr, "must be list or pair"},
      {"empty list", any(list({})), "empty list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (Anyval* r : {car(ctx(), c.v), cdr(ctx(), c.v)}) {
      EXPECT_EQ(key_of(r), c.key);
      EXPECT_EQ(argno_of(r), 1);
    }
  }
}

TEST_F(Lists, ConsMakesListsOrPairs) {
  aList* tail = numbers({1, 2});
  Anyval* zero = number(0);
  Anyval* r = cons(ctx(), zero, any(tail));
  ASSERT_EQ(r->type, List);
  EXPECT_EQ(reals(r), (std::vector<double>{0, 1, 2}));
  EXPECT_EQ(reinterpret_cast<sList*>(r)->_list->_tl, tail->_list);

  Anyval* five = number(5);
  Anyval* p = cons(ctx(), zero, five);
  ASSERT_EQ(p->type, APair);
  EXPECT_EQ(reinterpret_cast<sPair*>(p)->_first, zero);
  EXPECT_EQ(reinterpret_cast<sPair*>(p)->_second, five);

  EXPECT_EQ(reals(cons(ctx(), zero, any(list({})))), (std::vector<double>{0}));
}

TEST_F(Lists, AppendCopiesEveryCell) {
  aList* a = numbers({1, 2});
  aList* b = list({});
  aList* c = numbers({3});
  ts::gc_vector<Anyval*> args = {any(a), any(b), any(c)};
  Anyval* r = append_lists(ctx(), 3, args.data());
  ASSERT_EQ(r->type, List);
  EXPECT_EQ(reals(r), (std::vector<double>{1, 2, 3}));
  for (const sCons* cell : cells(reinterpret_cast<sList*>(r)->_list))
    for (const aList* arg : {a, c})
      for (const sCons* old : cells(arg->_list)) EXPECT_NE(cell, old);
  EXPECT_EQ(reals(a), (std::vector<double>{1, 2}));

  EXPECT_EQ(reals(append_lists(ctx(), 0, nullptr)), std::vector<double>{});

  args = {any(numbers({1})), number(2)};
  r = append_lists(ctx(), 2, args.data());
  EXPECT_EQ(key_of(r), "all arguments must be lists");
  EXPECT_EQ(argno_of(r), 0);
}

TEST_F(Lists, GetNthCountsFromZero) {
  Anyval* a = identifier("a");
  Anyval* b = identifier("b");
  Anyval* c = identifier("c");
  Anyval* abc = any(list({a, b, c}));
  EXPECT_EQ(GetNth(ctx(), abc, number(0)), a);
  EXPECT_EQ(GetNth(ctx(), abc, number(2)), c);
  EXPECT_EQ(GetNth(ctx(), abc, number(1.00000000001)), b);
  EXPECT_EQ(GetNth(ctx(), abc, number(0.99999999999)), b);
  EXPECT_EQ(GetNth(ctx(), reinterpret_cast<aList*>(abc), reinterpret_cast<aComplex*>(number(1))),
            b);

  struct Case {
    const char* what;
    Anyval* index;
  };
  const ts::gc_vector<Case> refused = {
      {"fraction", number(1.5)},
      {"past the end", number(4)},
      {"the length", number(3)},
      {"negative", number(-1)},
      {"far negative", number(-16000000)},
      {"huge", number(2e7)},
      {"beyond the int range", number(1e300)},
      {"NaN", number(std::nan(""))},
      {"complex", number(1, 1)},
      {"not a number", text("1")},
  };
  for (const Case& k : refused) {
    SCOPED_TRACE(k.what);
    Anyval* r = GetNth(ctx(), abc, k.index);
    EXPECT_EQ(key_of(r), "invalid index");
    EXPECT_EQ(argno_of(r), 2);
    EXPECT_EQ(reinterpret_cast<sError*>(r)->_error, 0);
  }
  Anyval* r = GetNth(ctx(), number(1), number(0));
  EXPECT_EQ(key_of(r), "must be list");
  EXPECT_EQ(argno_of(r), 1);
}

TEST_F(Lists, List2VecStoresNumbersAndEmbedsTheRest) {
  Anyval* x = text("x");
  Anyval* r = list2vec(ctx(), any(list({number(1), number(0, 2), x})));
  ASSERT_EQ(r->type, Mat);
  const auto* m = reinterpret_cast<const sMatrix*>(r);
  EXPECT_EQ(m->data.dims[0], 3);
  EXPECT_EQ(m->data.dims[1], 1);
  EXPECT_EQ(m->data.allocSize, 24u);
  EXPECT_TRUE(m->_flags & MATRIX_HAS_EMBEDDED);
  EXPECT_EQ(m->data.rvp[0], 1);
  EXPECT_EQ(m->data.rvp[1], 0);
  EXPECT_EQ(embedded_value(m->data.rvp[2]), x);
  ASSERT_NE(m->data.ivp, nullptr);
  EXPECT_EQ(m->data.ivp[0], 0);
  EXPECT_EQ(m->data.ivp[1], 2);
  EXPECT_EQ(m->data.ivp[2], 0);

  Anyval* real = list2vec(ctx(), any(numbers({1, 2, 3})));
  EXPECT_EQ(reinterpret_cast<const sMatrix*>(real)->data.ivp, nullptr);
  EXPECT_EQ(reinterpret_cast<const sMatrix*>(real)->_flags, 0);
  EXPECT_EQ(real_column(real), (std::vector<double>{1, 2, 3}));

  Anyval* empty = list2vec(ctx(), any(list({})));
  ASSERT_EQ(empty->type, Mat);
  EXPECT_EQ(reinterpret_cast<const sMatrix*>(empty)->data.dims[0], 0);
}

TEST_F(Lists, List2VecSharesStoredArrays) {
  aMatrix* inner = column({7, 8});
  Anyval* r = list2vec(ctx(), any(list({any(inner), number(1)})));
  ASSERT_EQ(r->type, Mat);
  EXPECT_EQ(embedded_value(reinterpret_cast<sMatrix*>(r)->data.rvp[0]), any(inner));
  EXPECT_EQ(inner->_copy_on_write_info, 1);
  EXPECT_TRUE(inner->_flags & MATRIX_SHARED);
}

TEST_F(Lists, List2VecNeverMakesANumberLookEmbedded) {
  // A NaN whose bits carry the embedded tag must be stored as the plain default NaN.
  const double forged = std::bit_cast<double>(uint64_t{0xFFFF000000001234});
  Anyval* r = list2vec(ctx(), any(list({number(forged, forged)})));
  ASSERT_EQ(r->type, Mat);
  const auto* m = reinterpret_cast<const sMatrix*>(r);
  EXPECT_FALSE(is_embedded(m->data.rvp[0]));
  EXPECT_TRUE(std::isnan(m->data.rvp[0]));
  ASSERT_NE(m->data.ivp, nullptr);
  EXPECT_FALSE(is_embedded(m->data.ivp[0]));
}

TEST_F(Lists, RecursiveList2VecNestsLists) {
  Anyval* r = recursive_list2vec(ctx(), any(list({number(1), any(numbers({2, 3}))})));
  ASSERT_EQ(r->type, Mat);
  const auto* m = reinterpret_cast<const sMatrix*>(r);
  EXPECT_EQ(m->data.dims[0], 2);
  EXPECT_TRUE(m->_flags & MATRIX_HAS_EMBEDDED);
  EXPECT_EQ(m->data.rvp[0], 1);
  auto* nested = reinterpret_cast<sMatrix*>(embedded_value(m->data.rvp[1]));
  ASSERT_NE(nested, nullptr);
  ASSERT_EQ(nested->type, Mat);
  EXPECT_EQ(real_column(any(nested)), (std::vector<double>{2, 3}));
  EXPECT_EQ(nested->_copy_on_write_info, 1);
  EXPECT_TRUE(nested->_flags & MATRIX_SHARED);

  // list2vec embeds the inner list itself.
  aList* inner = numbers({2});
  Anyval* flat = list2vec(ctx(), any(list({any(inner)})));
  EXPECT_EQ(embedded_value(reinterpret_cast<sMatrix*>(flat)->data.rvp[0]), any(inner));
}

TEST_F(Lists, ReverseAndAllIdentifiers) {
  aList* l = numbers({1, 2, 3});
  EXPECT_EQ(reals(ReverseList(ctx(), any(l))), (std::vector<double>{3, 2, 1}));
  EXPECT_EQ(reals(l), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(reals(ReverseList(ctx(), any(list({})))), std::vector<double>{});

  Anyval* x = identifier("x");
  Anyval* y = identifier("y");
  EXPECT_EQ(real_of(all_identifiers(ctx(), any(list({x, y})))), 1);
  EXPECT_EQ(real_of(all_identifiers(ctx(), any(list({x, number(1)})))), 0);
  EXPECT_EQ(real_of(all_identifiers(ctx(), any(list({})))), 1);
  EXPECT_EQ(real_of(all_identifiers(ctx(), any(list({x, nullptr})))), 1);

  for (Anyval* bad : {number(1), text("x")}) {
    for (Anyval* r : {ReverseList(ctx(), bad), all_identifiers(ctx(), bad)}) {
      EXPECT_EQ(key_of(r), "Must be a list");
      EXPECT_EQ(argno_of(r), 0);
    }
    for (Anyval* r : {list2vec(ctx(), bad), recursive_list2vec(ctx(), bad)}) {
      EXPECT_EQ(key_of(r), "Must be list");
      EXPECT_EQ(argno_of(r), 0);
    }
  }
}

TEST_F(Lists, IdentifierOrSubscript) {
  Anyval* x = identifier("x");
  Anyval* m = identifier("M");
  Anyval* i = identifier("i");
  Anyval* subscript = identifier("-SUBSCRIPT");
  EXPECT_EQ(any(identifier_or_subscript_op(x)), x);
  EXPECT_EQ(any(identifier_or_subscript_op(any(list({subscript, m, i})))), m);
  EXPECT_EQ(any(identifier_or_subscript_op(any(list({any(subscript_sUnIdent), m})))), m);

  struct Case {
    const char* what;
    Anyval* v;
  };
  const ts::gc_vector<Case> none = {
      {"lower case", any(list({identifier("-subscript"), m, i}))},
      {"other operator", any(list({identifier("f"), m}))},
      {"subscripted number", any(list({subscript, number(1)}))},
      {"operator alone", any(list({subscript}))},
      {"empty list", any(list({}))},
      {"number", number(1)},
      {"null", nullptr},
  };
  for (const Case& c : none) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(identifier_or_subscript_op(c.v), nullptr);
  }
}

TEST_F(Lists, ChainFunctions) {
  aList* a = numbers({1, 2});
  aList* b = numbers({3});
  Cons* second = static_cast<Cons*>(b->_list);
  EXPECT_EQ(cAppendToList(gc(), nullptr, second), second);

  Cons* joined = cAppendToList(gc(), static_cast<Cons*>(a->_list), second);
  const ts::gc_vector<const sCons*> got = cells(joined);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_NE(got[0], a->_list);
  EXPECT_EQ(got[0]->_hd, a->_list->_hd);
  EXPECT_EQ(got[2], second);  // the second chain itself
  EXPECT_EQ(cells(a->_list).back()->_tl, nullptr);

  Cons* reversed = ReverseConsList(gc(), static_cast<Cons*>(a->_list), second);
  EXPECT_EQ(reals(aList::mk(gc(), reversed, 0)), (std::vector<double>{2, 1, 3}));
  EXPECT_EQ(cells(reversed)[2], second);
  EXPECT_EQ(ReverseConsList(gc(), nullptr, nullptr), nullptr);

  EXPECT_EQ(reals(AppendToList(ctx(), a, b)), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(reals(AppendToList(ctx(), nullptr, b)), (std::vector<double>{3}));
  EXPECT_EQ(reals(AppendToList(ctx(), a, nullptr)), (std::vector<double>{1, 2}));
}

TEST_F(Lists, ColFromIndexDividesAndFloors) {
  struct Case {
    double a;
    double c;
    double expected;
  };
  const ts::gc_vector<Case> cases = {{7, 2, 3}, {-7, 2, -4}, {6, 3, 2}, {0, 5, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.a);
    EXPECT_EQ(real_of(ColFromIndex(ctx(), number(k.a), nullptr, number(k.c))), k.expected);
    aComplex* typed = ColFromIndex(ctx(), reinterpret_cast<aComplex*>(number(k.a)), nullptr,
                                   reinterpret_cast<aComplex*>(number(k.c)));
    EXPECT_EQ(real_of(any(typed)), k.expected);
  }
  // A failed division comes back unchanged.
  EXPECT_EQ(ColFromIndex(ctx(), text("a"), nullptr, number(2))->type, Err);
}

}  // namespace
