// mapcar, mapranges, sort_list, bugme and bugme2 over an engine call-back whose function
// values are C++ functions.
#include "xfn/mapping.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gc_testing.h"
#include "gcext/gc_containers.h"
#include "testsupport/fake_engine.h"
#include "testsupport/gc_stress.h"
#include "value_fixture.h"
#include "xfn/strings.h"

namespace {

using xfn_test::any;
using xfn_test::argno_of;
using xfn_test::key_of;

// A short text of a value for call logs: numbers, strings, lists.
std::string show(const sAnyval* v) {
  if (v == nullptr) return "null";
  switch (v->type) {
    case Num: {
      const scalar_val& z = reinterpret_cast<const sComplex*>(v)->data;
      std::string text = std::to_string(static_cast<int>(z.rp));
      if (z.ip != 0) text += "+" + std::to_string(static_cast<int>(z.ip)) + "i";
      return text;
    }
    case Str:
      return reinterpret_cast<const sString*>(v)->data.val;
    case List: {
      std::string text = "(";
      for (const sCons* c = reinterpret_cast<const sList*>(v)->_list; c != nullptr; c = c->_tl)
        text += (text.size() > 1 ? " " : "") + show(c->_hd);
      return text + ")";
    }
    case Err:
      return "<" + std::string(reinterpret_cast<const sError*>(v)->description->data.val) + ">";
    default:
      return "#" + std::to_string(static_cast<int>(v->type));
  }
}

// Function values are lambda records that this engine knows; calling one runs its C++ body on
// the values of the argument chain. Calls of unknown function values fail, and so does every
// call past call_limit, so that a built-in that loops cannot hang a test.
class FakeCore final : public ts::testing::FakeEngine {
 public:
  using Body = std::function<sAnyval*(const ts::gc_vector<sAnyval*>&)>;
  explicit FakeCore(ItsAllocator* gc) : gc_(gc) {}

  Anyval* function(Body body) {
    sLambda* l = nullptr;
    EXPECT_EQ(gc_->mkLambda(&l), S_OK);
    l->type = Lam;
    bodies_[l] = std::move(body);
    return any(l);
  }
  // A function value whose every call the engine refuses.
  Anyval* refused() {
    sLambda* l = nullptr;
    EXPECT_EQ(gc_->mkLambda(&l), S_OK);
    l->type = Lam;
    return any(l);
  }

  std::vector<std::string> log;  // "(a b)" per call
  int calls = 0;
  int call_limit = 1'000'000;
  bool collect_on_each_call = false;
  // Compile and EvalLambdaInEnv, for bugme.
  sAnyval* compiled_source = nullptr;
  sAnyval* env_argument = nullptr;
  HRESULT compile_result = S_OK;
  sAnyval* run_result = nullptr;

  HRESULT EvalLambda(sLambda* f, sCons* chain, sAnyval** out) override {
    if (++calls > call_limit) return E_FAIL;
    auto it = bodies_.find(f);
    if (it == bodies_.end()) return E_FAIL;
    ts::gc_vector<sAnyval*> args;
    std::string text = "(";
    for (const sCons* c = chain; c != nullptr; c = c->_tl) {
      args.push_back(c->_hd);
      text += (text.size() > 1 ? " " : "") + show(c->_hd);
    }
    log.push_back(text + ")");
    if (collect_on_each_call) gctest::collect();
    *out = it->second(args);
    return S_OK;
  }
  HRESULT Compile(sAnyval* env, sAnyval* source, sAnyval** out) override {
    EXPECT_EQ(env, nullptr);
    compiled_source = source;
    *out = any(refused());
    return compile_result;
  }
  HRESULT EvalLambdaInEnv(sLambda*, sAnyval* env, sAnyval** out) override {
    env_argument = env;
    *out = run_result;
    return S_OK;
  }

 private:
  ItsAllocator* gc_;
  ts::gc_map<const sLambda*, Body> bodies_;
};

double real_of(const sAnyval* v) {
  return v != nullptr && v->type == Num ? reinterpret_cast<const sComplex*>(v)->data.rp : NAN;
}

class Mapping : public xfn_test::ValueTest {
 protected:
  XfnCallContext* engine_ctx() { return &engine_ctx_; }

  aList* numbers(std::initializer_list<double> values) {
    ts::gc_vector<Anyval*> items;
    for (double x : values) items.push_back(number(x));
    return as_list(items);
  }
  aList* texts_list(std::initializer_list<const char*> values) {
    ts::gc_vector<Anyval*> items;
    for (const char* s : values) items.push_back(text(s));
    return as_list(items);
  }
  aList* as_list(const ts::gc_vector<Anyval*>& items) {
    Cons* chain = nullptr;
    for (auto it = items.rbegin(); it != items.rend(); ++it) chain = Cons::mk(gc(), *it, chain);
    return aList::mk(gc(), chain, 0);
  }
  sAnyval* truth(bool b) { return number(b ? 1 : 0); }

  // Function values of the tests.
  Anyval* doubling() {
    return core_.function([this](const ts::gc_vector<sAnyval*>& a) -> sAnyval* {
      return number(2 * real_of(a.at(0)));
    });
  }
  Anyval* length() {
    return core_.function([this](const ts::gc_vector<sAnyval*>& a) -> sAnyval* {
      return number(list_length(reinterpret_cast<const sList*>(a.at(0))->_list));
    });
  }
  Anyval* identity() {
    return core_.function([](const ts::gc_vector<sAnyval*>& a) { return a.at(0); });
  }
  Anyval* predicate(std::function<bool(double, double)> test) {
    return core_.function([this, test](const ts::gc_vector<sAnyval*>& a) -> sAnyval* {
      return truth(test(real_of(a.at(0)), real_of(a.at(1))));
    });
  }
  Anyval* failing_with_error() {
    return core_.function([this](const ts::gc_vector<sAnyval*>&) -> sAnyval* {
      return any(mkError(gc(), "oops", 0, 0));
    });
  }
  // The real "-string<" built-in, called as the engine would call it.
  Anyval* string_order() {
    return core_.function([this](const ts::gc_vector<sAnyval*>& a) -> sAnyval* {
      return string_less(engine_ctx(), static_cast<Anyval*>(a.at(0)),
                         static_cast<Anyval*>(a.at(1)));
    });
  }

  FakeCore core_{gc()};

 private:
  XfnCallContext engine_ctx_{xfn_test::collector(), &core_};
};

TEST_F(Mapping, MapcarAppliesInOrder) {
  Anyval* r = mapcar(engine_ctx(), doubling(), any(numbers({1, 2, 3})));
  EXPECT_EQ(show(r), "(2 4 6)");
  EXPECT_EQ(core_.log, (std::vector<std::string>{"(1)", "(2)", "(3)"}));

  core_.log.clear();
  EXPECT_EQ(show(mapcar(engine_ctx(), doubling(), any(list({})))), "()");
  EXPECT_TRUE(core_.log.empty());

  // Error values a function gives are results like any other.
  EXPECT_EQ(show(mapcar(engine_ctx(), failing_with_error(), any(numbers({1, 2})))),
            "(<oops> <oops>)");
}

TEST_F(Mapping, MapcarFailures) {
  Anyval* r = mapcar(engine_ctx(), doubling(), number(5));
  EXPECT_EQ(key_of(r), "must be list");
  EXPECT_EQ(argno_of(r), 2);
  r = mapcar(engine_ctx(), core_.refused(), any(numbers({1})));
  EXPECT_EQ(key_of(r), "mapcar: function call failed");
  EXPECT_EQ(argno_of(r), 0);
  // Without an engine no function can be called.
  EXPECT_EQ(key_of(mapcar(ctx(), doubling(), any(numbers({1})))), "mapcar: function call failed");
}

TEST_F(Mapping, MaprangesCutsRunsOfEquivalentElements) {
  Anyval* equal = predicate([](double a, double b) { return a == b; });
  Anyval* r = mapranges(engine_ctx(), equal, length(), any(numbers({1, 1, 2, 2, 2, 1})));
  EXPECT_EQ(show(r), "(2 3 1)");

  core_.log.clear();
  EXPECT_EQ(show(mapranges(engine_ctx(), equal, length(), any(list({})))), "()");
  EXPECT_TRUE(core_.log.empty());

  // Every element is compared with the first of its run, not with its neighbour.
  core_.log.clear();
  Anyval* close = predicate([](double a, double b) { return std::fabs(a - b) < 2; });
  r = mapranges(engine_ctx(), close, identity(), any(numbers({1, 2, 3, 4})));
  EXPECT_EQ(show(r), "((1 2) (3 4))");
  EXPECT_EQ(core_.log, (std::vector<std::string>{"(1 1)", "(1 2)", "(1 3)", "((1 2))", "(3 3)",
                                                 "(3 4)", "((3 4))"}));
}

TEST_F(Mapping, MaprangesFailures) {
  Anyval* equal = predicate([](double a, double b) { return a == b; });
  Anyval* r = mapranges(engine_ctx(), equal, length(), text("abc"));
  EXPECT_EQ(key_of(r), "must be list");
  EXPECT_EQ(argno_of(r), 3);

  r = mapranges(engine_ctx(), core_.refused(), length(), any(numbers({1})));
  EXPECT_EQ(key_of(r), "mapranges: comparison failed");
  EXPECT_EQ(argno_of(r), 0);
  r = mapranges(engine_ctx(), equal, core_.refused(), any(numbers({1})));
  EXPECT_EQ(key_of(r), "mapranges: function call failed");

  // A predicate false for an element and itself would never let the list advance.
  core_.calls = 0;
  Anyval* never = predicate([](double, double) { return false; });
  r = mapranges(engine_ctx(), never, length(), any(numbers({1, 2})));
  EXPECT_EQ(key_of(r), "mapranges: element not equivalent to itself");
  EXPECT_EQ(argno_of(r), 0);
  EXPECT_EQ(core_.calls, 1);
}

TEST_F(Mapping, SortListByStrings) {
  Anyval* a1 = text("a");
  Anyval* a2 = text("a");
  Anyval* b = text("b");
  Anyval* c = text("c");
  Anyval* r = sort_list(engine_ctx(), string_order(), any(as_list({b, a1, c, a2})));
  ASSERT_EQ(r->type, List);
  ts::gc_vector<sAnyval*> got;
  for (const sCons* cell = reinterpret_cast<sList*>(r)->_list; cell != nullptr; cell = cell->_tl)
    got.push_back(cell->_hd);
  EXPECT_EQ(got, (ts::gc_vector<sAnyval*>{a1, a2, b, c}));  // the two 'a' keep their order
}

TEST_F(Mapping, SortListIsStableAndCallsInRecursiveOrder) {
  Anyval* less = predicate([](double a, double b) { return a < b; });
  EXPECT_EQ(show(sort_list(engine_ctx(), less, any(numbers({3, 1, 2})))), "(1 2 3)");

  // Keys in the real parts, tags in the imaginary parts.
  aList* tagged = as_list({number(2, 1), number(1, 2), number(2, 3), number(1, 4)});
  EXPECT_EQ(show(sort_list(engine_ctx(), less, any(tagged))), "(1+2i 1+4i 2+1i 2+3i)");

  // A partition, then the whole sort of "greater", then that of "less".
  core_.log.clear();
  EXPECT_EQ(show(sort_list(engine_ctx(), less, any(numbers({2, 1, 3})))), "(1 2 3)");
  EXPECT_EQ(core_.log, (std::vector<std::string>{"(2 2)", "(2 2)", "(1 2)", "(3 2)", "(2 3)",
                                                 "(3 3)", "(3 3)", "(1 1)", "(1 1)"}));
}

TEST_F(Mapping, SortListEdgeCases) {
  ts::testing::ScopedGcStress stress(ts::testing::stress_at_most(100));  // 320,000 calls at 800 levels
  Anyval* less = predicate([](double a, double b) { return a < b; });
  core_.log.clear();
  EXPECT_EQ(show(sort_list(engine_ctx(), less, any(list({})))), "()");
  EXPECT_EQ(show(sort_list(engine_ctx(), less, any(list({nullptr, number(1)})))), "()");
  EXPECT_TRUE(core_.log.empty());

  // Already in order: one level per element.
  ts::gc_vector<Anyval*> items;
  for (int k = 800; k > 0; --k) items.push_back(number(k));
  Anyval* r = sort_list(engine_ctx(), less, any(as_list(items)));
  ASSERT_EQ(r->type, List);
  int expected = 1;
  for (const sCons* c = reinterpret_cast<sList*>(r)->_list; c != nullptr; c = c->_tl)
    ASSERT_EQ(real_of(c->_hd), expected++);
  EXPECT_EQ(expected, 801);
}

TEST_F(Mapping, SortListFailures) {
  Anyval* less = predicate([](double a, double b) { return a < b; });
  Anyval* r = sort_list(engine_ctx(), less, number(1));
  EXPECT_EQ(key_of(r), "must be list");
  EXPECT_EQ(argno_of(r), 2);

  r = sort_list(engine_ctx(), core_.refused(), any(numbers({2, 1})));
  EXPECT_EQ(key_of(r), "sort_list: comparison failed");
  EXPECT_EQ(argno_of(r), 0);

  // An order that holds for equal elements would recurse without end.
  struct Case {
    const char* what;
    Anyval* less;
  };
  const ts::gc_vector<Case> not_strict = {
      {"less or equal", predicate([](double a, double b) { return a <= b; })},
      {"error answers", failing_with_error()},
      {"only the pivot against itself",
       predicate([](double a, double b) { return a == 1 && b == 1; })},
  };
  for (const Case& c : not_strict) {
    SCOPED_TRACE(c.what);
    core_.calls = 0;
    r = sort_list(engine_ctx(), c.less, any(numbers({1, 3, 2})));
    EXPECT_EQ(key_of(r), "sort_list: comparison is not a strict order");
    EXPECT_EQ(argno_of(r), 0);
    EXPECT_LE(core_.calls, 6);
  }
}

TEST_F(Mapping, ResultsSurviveCollectionsDuringCalls) {
  core_.collect_on_each_call = true;
  ts::gc_vector<Anyval*> items;
  const char* words[] = {"pear", "apple", "fig", "kiwi", "date", "lime", "plum", "quince"};
  for (int round = 0; round < 3; ++round)
    for (const char* w : words)
      items.push_back(text((std::string(w) + std::to_string(round)).c_str()));
  Anyval* sorted = sort_list(engine_ctx(), string_order(), any(as_list(items)));
  items.clear();
  gctest::churn();
  std::vector<std::string> got = texts(reinterpret_cast<const aList*>(sorted));
  ASSERT_EQ(got.size(), 24u);
  for (size_t k = 1; k < got.size(); ++k) EXPECT_LT(got[k - 1], got[k]);

  Anyval* doubled = mapcar(engine_ctx(), doubling(), any(numbers({1, 2, 3, 4, 5})));
  gctest::churn();
  EXPECT_EQ(show(doubled), "(2 4 6 8 10)");
}

TEST_F(Mapping, Bugme2PassesAColumn) {
  Anyval* r = bugme2(engine_ctx(), number(5), identity());
  ASSERT_EQ(r->type, Mat);
  EXPECT_EQ(real_column(r), (std::vector<double>{5, 0}));
  EXPECT_EQ(reinterpret_cast<const sMatrix*>(r)->data.ivp, nullptr);

  Anyval* s = text("x");
  r = bugme2(engine_ctx(), s, identity());
  ASSERT_EQ(r->type, Mat);
  EXPECT_EQ(embedded_value(reinterpret_cast<const sMatrix*>(r)->data.rvp[0]), s);
  EXPECT_TRUE(reinterpret_cast<const sMatrix*>(r)->_flags & MATRIX_HAS_EMBEDDED);

  r = bugme2(engine_ctx(), number(1, 2), identity());
  EXPECT_EQ(at(r, 0, 0).ip, 2);

  r = bugme2(engine_ctx(), number(5), core_.refused());
  EXPECT_EQ(key_of(r), "bugme2: function call failed");
}

TEST_F(Mapping, BugmeCompilesTheSelfCheck) {
  Anyval* seven = number(7);
  core_.run_result = seven;
  EXPECT_EQ(bugme(engine_ctx(), seven), seven);
  EXPECT_EQ(real_of(core_.env_argument), 1);
  // (-let (...) (bugme2 x -lam)) with x in place of the placeholder.
  const sAnyval* source = core_.compiled_source;
  ASSERT_NE(source, nullptr);
  ASSERT_EQ(source->type, List);
  const sCons* parts = reinterpret_cast<const sList*>(source)->_list;
  ASSERT_EQ(list_length(parts), 3);
  EXPECT_STREQ(reinterpret_cast<const aIdentifier*>(parts->_hd)->name(), "-let");
  const sAnyval* call = parts->_tl->_tl->_hd;
  ASSERT_EQ(call->type, List);
  const sCons* call_parts = reinterpret_cast<const sList*>(call)->_list;
  EXPECT_STREQ(reinterpret_cast<const aIdentifier*>(call_parts->_hd)->name(), "bugme2");
  EXPECT_EQ(call_parts->_tl->_hd, seven);

  core_.compile_result = E_FAIL;
  EXPECT_EQ(key_of(bugme(engine_ctx(), seven)), "unknown error");
  EXPECT_EQ(key_of(bugme(ctx(), seven)), "unknown error");
}

}  // namespace
