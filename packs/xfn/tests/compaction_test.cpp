// Compaction of compute requests, with a function manager that knows two names.
#include "xfn/compaction.h"

#include <cstring>
#include <map>
#include <string>

#include "testsupport/gc_stress.h"
#include "values/function_manager.h"
#include "value_fixture.h"
#include "values/signatures.h"

namespace {

using xfn_test::any;

// Answers Lookup for its records; nothing else is used by compaction.
class FakeManager : public IFunctionManager {
 public:
  void add(sXfnFuncInfo* record) { records_[record->english_name->data.val] = record; }

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  HRESULT Lookup(const char* name, sXfnFuncInfo** out) override {
    auto it = records_.find(name);
    if (it == records_.end()) return TYPE_E_ELEMENTNOTFOUND;
    *out = it->second;
    return S_OK;
  }
  HRESULT Load(const char*, int32_t*) override { return E_NOTIMPL; }
  HRESULT LoadAllFunctions(int32_t*) override { return E_NOTIMPL; }
  HRESULT Unload() override { return E_NOTIMPL; }
  HRESULT LookupString(const char*, sString**) override { return E_NOTIMPL; }
  HRESULT LookupsString(sString*, sString**) override { return E_NOTIMPL; }
  HRESULT LookupV(const char*, sXfnFuncInfo**, int32_t) override { return E_NOTIMPL; }
  HRESULT LookupN(const char*, sXfnFuncInfo**) override { return E_NOTIMPL; }

 private:
  std::map<std::string, sXfnFuncInfo*> records_;
};

char sin_text[] = "sin";
sString sin_name = {Str, {sin_text, sizeof(sin_text)}};
sXfnFuncInfo sin_record = {nullptr, nullptr, 8, &sin_name, nullptr, nullptr, nullptr};

class Compaction : public xfn_test::ValueTest {
 protected:
  void SetUp() override { manager_.add(&sin_record); }
  FakeManager manager_;

  ceComputeRequest* request(int kind, Anyval* value, Defn* defn = nullptr, bool optimize = false) {
    return ceComputeRequest::mk(gc(), kind, value, defn, nullptr, optimize);
  }
  Anyval* compact(Anyval* v) { return CompactAnyval(gc(), &manager_, v); }
};

TEST_F(Compaction, RequestsWithNothingToCompact) {
  EXPECT_EQ(CompactComputeRequest(gc(), &manager_, nullptr), nullptr);
  ceComputeRequest* placeholder = ceComputeRequest::mk(gc(), Cons::mk(gc(), number(1), nullptr));
  EXPECT_EQ(CompactComputeRequest(gc(), &manager_, placeholder), placeholder);
  ceComputeRequest* no_payload = request(_Eval, nullptr);
  EXPECT_EQ(CompactComputeRequest(gc(), &manager_, no_payload), no_payload);
  ceComputeRequest* no_definition = request(_Define, nullptr);
  EXPECT_EQ(CompactComputeRequest(gc(), &manager_, no_definition), no_definition);
  ceComputeRequest* other = request(9, number(1));
  EXPECT_EQ(CompactComputeRequest(gc(), &manager_, other), other);
}

TEST_F(Compaction, EvaluationOfANumber) {
  Anyval* three = number(3);
  for (int kind : {_Eval, _unit_modify}) {
    ceComputeRequest* old = request(kind, three, nullptr, true);
    old->_should_optimize = 5;
    ceComputeRequest* r = CompactComputeRequest(gc(), &manager_, old);
    ASSERT_NE(r, old);
    EXPECT_EQ(r->type, ComputeRequest);
    EXPECT_EQ(r->_compute_request_type, kind);
    EXPECT_EQ(r->_anyval, three);
    EXPECT_EQ(r->_should_optimize, 1);
  }
}

TEST_F(Compaction, BuiltinNamesBecomeTheirNameObjects) {
  Anyval* sin_string = text("sin");
  aIdentifier* x = aIdentifier::mk(gc(), "x", 3);
  x->_idtype = IDTYPE_GLOBAL;
  x->_defn = Defn::mk(gc(), any(x), number(2));
  aList* call = list({sin_string, any(x)}, 4);
  ceComputeRequest* old = request(_Eval, any(call));
  ceComputeRequest* r = CompactComputeRequest(gc(), &manager_, old);
  ASSERT_EQ(r->_anyval->type, List);
  const auto* l = reinterpret_cast<const sList*>(r->_anyval);
  EXPECT_NE(l, call);
  EXPECT_EQ(l->_error, 4);
  EXPECT_EQ(l->_list->_hd, any(&sin_name));
  const auto* y = reinterpret_cast<const sIdentifier*>(l->_list->_tl->_hd);
  ASSERT_EQ(y->type, Id);
  EXPECT_NE(y, x);
  EXPECT_EQ(y->_name, x->_name);  // "x" names no built-in: the same string
  EXPECT_EQ(y->_error, 3);
  EXPECT_EQ(y->_idtype, IDTYPE_UNBOUND);
  EXPECT_EQ(y->_defn, nullptr);
  EXPECT_EQ(y->_symbolic_defn, nullptr);
  // The request passed in is unchanged.
  EXPECT_EQ(call->_list->_hd, sin_string);
  EXPECT_EQ(call->_list->_tl->_hd, any(x));
  EXPECT_EQ(x->_defn->type, tDefn);
}

TEST_F(Compaction, IdentifierNamedLikeABuiltin) {
  aIdentifier* id = aIdentifier::mk(gc(), "sin");
  const auto* r = reinterpret_cast<const sIdentifier*>(compact(any(id)));
  EXPECT_EQ(r->_name, &sin_name);
}

TEST_F(Compaction, DefinitionsLoseTheirResults) {
  Anyval* lhs = any(aIdentifier::mk(gc(), "f"));
  Anyval* source = any(list({text("sin"), number(1)}));
  Defn* d = Defn::mk(gc(), lhs, source);
  d->_computed_value = number(0.84);
  d->_compiled_value = lambda();
  char symbolic[] = "sin(1)";
  d->_computed_symbolic_value = symbolic;
  ceComputeRequest* r = CompactComputeRequest(gc(), &manager_, request(_Define, nullptr, d, false));
  ASSERT_EQ(r->_compute_request_type, _Define);
  const sDefn* c = r->_defn;
  ASSERT_NE(c, d);
  EXPECT_EQ(c->_computed_value, nullptr);
  EXPECT_EQ(c->_computed_symbolic_value, nullptr);
  EXPECT_EQ(c->_compiled_value, nullptr);
  EXPECT_EQ(reinterpret_cast<const sIdentifier*>(c->_lhs)->_name,
            reinterpret_cast<const sIdentifier*>(lhs)->_name);
  EXPECT_EQ(reinterpret_cast<const sList*>(c->_source_value)->_list->_hd, any(&sin_name));
  EXPECT_EQ(r->_should_optimize, 0);
  EXPECT_NE(d->_computed_value, nullptr);  // the old definition keeps them
}

// Only what changes is rebuilt: a tree with nothing to compact is the value passed in, and a
// change deep inside rebuilds its path and leaves the original as it was.
TEST_F(Compaction, NothingToCompactKeepsTheValueItself) {
  Anyval* x = any(aIdentifier::mk(gc(), "x", 2));
  Anyval* plain = any(list({text("cos"), x, any(aPair::mk(gc(), number(1), any(list({x}))))}));
  EXPECT_EQ(compact(plain), plain);
  EXPECT_EQ(compact(x), x);

  aIdentifier* bound = aIdentifier::mk(gc(), "y", 3);
  bound->_idtype = IDTYPE_GLOBAL;
  EXPECT_NE(compact(any(bound)), any(bound));

  aList* inner = list({x, text("sin")});
  Anyval* cos = text("cos");
  aList* outer = list({cos, x, any(inner)});
  const auto* r = reinterpret_cast<const sList*>(compact(any(outer)));
  ASSERT_NE(r, outer);
  EXPECT_EQ(r->_list->_hd, cos);
  EXPECT_EQ(r->_list->_tl->_hd, x);
  const auto* rebuilt = reinterpret_cast<const sList*>(r->_list->_tl->_tl->_hd);
  ASSERT_NE(rebuilt, inner);
  EXPECT_EQ(rebuilt->_list->_hd, x);
  EXPECT_EQ(rebuilt->_list->_tl->_hd, any(&sin_name));
  EXPECT_EQ(rebuilt->_list->_tl->_tl, nullptr);
  EXPECT_NE(r->_list, outer->_list);  // the unchanged front is copied, not shared
  EXPECT_EQ(outer->_list->_tl->_tl->_hd, any(inner));
  EXPECT_NE(inner->_list->_tl->_hd, any(&sin_name));
}

TEST_F(Compaction, ValuesInsideOtherKindsAreNotCompacted) {
  Anyval* l = lambda();
  EXPECT_EQ(compact(l), l);
  aMatrix* m = column({0});
  embed(m, 0, 0, text("sin"));
  EXPECT_EQ(compact(any(m)), any(m));
  Anyval* app = any(aApply::mk(gc(), text("sin"), Cons::mk(gc(), text("sin"), nullptr), 0));
  EXPECT_EQ(compact(app), app);
  Anyval* other = text("cos");
  EXPECT_EQ(compact(other), other);
  EXPECT_EQ(compact(nullptr), nullptr);
}

TEST_F(Compaction, PairsAndNestedListsAndNoManager) {
  ts::testing::ScopedGcStress stress(ts::testing::stress_at_most(10000));  // many values
  Anyval* p = any(aPair::mk(gc(), text("sin"), any(list({text("sin")}))));
  const auto* c = reinterpret_cast<const sPair*>(compact(p));
  EXPECT_EQ(c->type, APair);
  EXPECT_EQ(c->_first, any(&sin_name));
  EXPECT_EQ(reinterpret_cast<const sList*>(c->_second)->_list->_hd, any(&sin_name));

  Anyval* s = text("sin");
  EXPECT_EQ(CompactAnyval(gc(), nullptr, s), s);

  // A long list is rebuilt without deep recursion.
  Cons* chain = nullptr;
  for (int k = 0; k < 200000; ++k) chain = Cons::mk(gc(), k % 2 ? text("sin") : number(k), chain);
  Anyval* big = any(aList::mk(gc(), chain, 0));
  const auto* r = reinterpret_cast<const sList*>(compact(big));
  int n = 0;
  for (const sCons* cell = r->_list; cell != nullptr; cell = cell->_tl, ++n)
    if (n % 2 == 0) {
      EXPECT_EQ(cell->_hd, any(&sin_name)) << n;
    }
  EXPECT_EQ(n, 200000);
}

}  // namespace
