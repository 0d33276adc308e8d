// Evaluation of embedded components through fake components and a fake host.
#include "xfn/components.h"

#include <gtest/gtest.h>

#include <vector>

#include "gcext/gc_containers.h"
#include "platform/com_object.h"
#include "platform/dispatch.h"
#include "value_fixture.h"
#include "values/constants.h"
#include "values/engine_callback.h"
#include "xfn_records_lookup.h"

namespace {

using xfn_test::any;
using xfn_test::key_of;

// The object's reference count, read without changing it.
uint32_t references(IUnknown* object) {
  object->AddRef();
  return object->Release();
}

// The fakes hold values in their members: they live in scanned memory.
// Answers ITsxComponent only and records what it was given.
class BareComponent : public ts::ComObject<BareComponent, ITsxComponent>, public ts::gc_scanned {
 public:
  HRESULT Initialize(IUnknown*) override { return S_OK; }
  HRESULT Eval(XfnCallContext*, int32_t n, sAnyval** inputs, sAnyval** result) override {
    seen.assign(inputs, inputs + n);
    *result = reply;
    return S_OK;
  }
  ts::gc_vector<sAnyval*> seen;
  sAnyval* reply = nullptr;
};

class Host;

// Answers ITsxComponent2: takes inputs with their units.
class PairedComponent : public ts::ComObject<PairedComponent, ITsxComponent2>,
                        public ts::gc_scanned {
 public:
  HRESULT Initialize(IUnknown*) override { return S_OK; }
  HRESULT Eval(XfnCallContext*, int32_t, sAnyval**, sAnyval**) override {
    ++bare_calls;
    return S_OK;
  }
  HRESULT Activate(int32_t) override { return S_OK; }
  HRESULT EvalUnwrapped(XfnCallContext*, int32_t n, sAnyval** pairs, sAnyval** result) override;

  ts::gc_vector<sPair> seen;
  sAnyval* reply = nullptr;
  int bare_calls = 0;
  bool fail = false;
  Host* host = nullptr;
  int32_t origin_at_eval = -1000;
};

// The automation object of a component, with the property "Origin".
class Host : public ts::ComObject<Host, ts::DispatchImpl<Host>> {
 public:
  static const ts::DispatchTable<Host>& dispatch_table() {
    static const ts::DispatchTable<Host> table{
        {"Origin", 7, DISPATCH_PROPERTYPUT, 1, 1, [](Host& self, ts::DispatchCall& call) {
           ts::Variant value;
           if (HRESULT hr = call.arg_as(0, VT_I4, value); FAILED(hr)) return hr;
           self.origin = value.lVal;
           ++self.puts;
           return S_OK;
         }}};
    return table;
  }
  int32_t origin = -99;
  int puts = 0;
};

HRESULT PairedComponent::EvalUnwrapped(XfnCallContext*, int32_t n, sAnyval** pairs,
                                       sAnyval** result) {
  if (fail) throw "component failure";
  if (host != nullptr) origin_at_eval = host->origin;
  seen.clear();
  for (int32_t i = 0; i < n; ++i) seen.push_back(*reinterpret_cast<sPair*>(pairs[i]));
  *result = reply;
  return S_OK;
}

class Components : public xfn_test::ValueTest {
 protected:
  Anyval* component(IUnknown* object) { return any(aComponent::mk(gc(), object, 0, 0)); }
  Anyval* united(Anyval* value, aUnit* unit) {
    return any(aUnitedValue::mk(gc(), any(unit), value));
  }
  Anyval* call(Anyval* (*entry)(XfnCallContext*, int32_t, Anyval**), ts::gc_vector<Anyval*> args) {
    return entry(ctx(), static_cast<int32_t>(args.size()), args.data());
  }

  ts::ComPtr<BareComponent> bare_ = ts::make_com<BareComponent>();
  ts::ComPtr<PairedComponent> paired_ = ts::make_com<PairedComponent>();
  ts::ComPtr<Host> host_ = ts::make_com<Host>();
};

TEST_F(Components, BareComponentGetsTheInputsThemselves) {
  Anyval* a = number(1);
  Anyval* b = text("two");
  Anyval* answer = number(42);
  bare_->reply = answer;
  Anyval* info = any(list({any(sUnitZero), any(sUnitZero), any(metre()), any(second())}));
  Anyval* r = call(evalComponentS, {info, component(host_.Get()), component(bare_.Get()), a, b});
  EXPECT_EQ(r, answer);
  EXPECT_EQ(bare_->seen, (ts::gc_vector<sAnyval*>{a, b}));
  EXPECT_EQ(references(bare_.Get()), 1u);
  EXPECT_EQ(references(host_.Get()), 1u);
}

TEST_F(Components, NullResultIsZero) {
  Anyval* r = call(evalComponentS, {any(list({})), number(0), component(bare_.Get())});
  ASSERT_EQ(r->type, Num);
  EXPECT_EQ(reinterpret_cast<sComplex*>(r)->data.rp, 0.0);
  EXPECT_TRUE(bare_->seen.empty());
}

TEST_F(Components, PairedComponentGetsEachInputWithItsCell) {
  Anyval* a = number(2);
  Anyval* b = number(3);
  aUnit* m = metre();
  aUnit* s = second();
  Anyval* info = any(list({any(sUnitZero), any(sUnitZero), any(m), any(s)}));
  paired_->reply = number(7);
  Anyval* r = call(evalComponentS, {info, number(0), component(paired_.Get()), a, b});
  EXPECT_EQ(r, paired_->reply);
  ASSERT_EQ(paired_->seen.size(), 2u);
  EXPECT_EQ(paired_->seen[0].type, APair);
  EXPECT_EQ(paired_->seen[0]._first, a);
  EXPECT_EQ(paired_->seen[0]._second, any(m));
  EXPECT_EQ(paired_->seen[1]._first, b);
  EXPECT_EQ(paired_->seen[1]._second, any(s));
  EXPECT_EQ(paired_->bare_calls, 0);
  EXPECT_EQ(references(paired_.Get()), 1u);
  // An info list short of cells pairs the rest with nothing.
  call(evalComponentS, {any(list({})), number(0), component(paired_.Get()), a});
  ASSERT_EQ(paired_->seen.size(), 1u);
  EXPECT_EQ(paired_->seen[0]._second, nullptr);
}

TEST_F(Components, OriginIsSetOnTheHostBeforeEvaluation) {
  paired_->host = host_.Get();
  aUnit* m = metre();
  Anyval* info = any(list({any(sUnitZero), any(sUnitZero), any(sUnitZero), any(m)}));
  call(evalComponentS_with_origin,
       {info, number(1), component(host_.Get()), component(paired_.Get()), number(5)});
  EXPECT_EQ(paired_->origin_at_eval, 1);
  EXPECT_EQ(host_->puts, 1);
  EXPECT_EQ(paired_->seen.at(0)._second, any(m));  // the cell after origin, host, component
  EXPECT_EQ(references(host_.Get()), 1u);
  EXPECT_EQ(references(paired_.Get()), 1u);

  // An origin beyond 32 bits, or a host without automation, is left alone.
  call(evalComponentS_with_origin,
       {info, number(1e12), component(host_.Get()), component(paired_.Get())});
  EXPECT_EQ(host_->origin, 1);
  Anyval* r = call(evalComponentS_with_origin,
                   {info, number(3), component(bare_.Get()), component(paired_.Get())});
  EXPECT_NE(r->type, Err);
  EXPECT_EQ(references(bare_.Get()), 1u);
}

TEST_F(Components, NestedListInputsBecomeVectors) {
  Anyval* inner = any(list({number(1), number(2)}));
  Anyval* input = any(list({inner, number(3)}));
  call(evalComponentS, {any(list({})), number(0), component(bare_.Get()), input});
  ASSERT_EQ(bare_->seen.size(), 1u);
  ASSERT_EQ(bare_->seen[0], input);
  const sAnyval* first = as<sList>(input)->_list->_hd;
  ASSERT_EQ(first->type, Mat);
  EXPECT_EQ(real_column(static_cast<const Anyval*>(first)), (std::vector<double>{1, 2}));
  EXPECT_EQ(as<sList>(input)->_list->_tl->_hd->type, Num);
}

TEST_F(Components, Failures) {
  const Anyval* r = call(evalComponentS, {any(list({})), number(0), component(nullptr)});
  EXPECT_EQ(key_of(r), "Could not Eval Component");
  EXPECT_EQ(reinterpret_cast<const sError*>(r)->param_no, 0);
  // The host answers neither component interface.
  r = call(evalComponentS, {any(list({})), number(0), component(host_.Get()), number(1)});
  EXPECT_EQ(key_of(r), "Could not Eval Component");
  EXPECT_EQ(references(host_.Get()), 1u);
  EXPECT_EQ(key_of(call(evalComponentS, {any(list({})), number(0), number(1)})),
            "Could not Eval Component");
  EXPECT_EQ(key_of(call(evalComponentS, {any(list({})), number(0)})), "too few arguments");
  EXPECT_EQ(key_of(call(evalComponentM, {number(1)})), "not implemented");

  // A failure thrown by the component passes, and the interface is still released.
  paired_->fail = true;
  EXPECT_EQ(xfn_test::thrown_key([&] {
              call(evalComponentS, {any(list({})), number(0), component(paired_.Get()), number(1)});
            }),
            "component failure");
  EXPECT_EQ(references(paired_.Get()), 1u);
}

TEST_F(Components, UnitAwareFormPairsValuesWithTheirUnits) {
  aUnit* m = metre();
  Anyval* bare_value = number(2);
  Anyval* value = united(bare_value, m);
  // The component answers ((v . u) . null): the value with units v u.
  Anyval* v = number(10);
  aUnit* u = second();
  paired_->reply = any(aPair::mk(gc(), any(aPair::mk(gc(), v, any(u))), nullptr));
  Anyval* r = call(evalComponentS_uv, {number(0), component(paired_.Get()), value, number(3)});
  ASSERT_EQ(r->type, UnitedValue);
  EXPECT_EQ(as<sPair>(r)->_first, v);
  EXPECT_EQ(as<sPair>(r)->_second, any(u));
  ASSERT_EQ(paired_->seen.size(), 2u);
  EXPECT_EQ(paired_->seen[0]._first, bare_value);
  EXPECT_EQ(paired_->seen[0]._second, any(m));
  EXPECT_EQ(paired_->seen[1]._second, any(sUnitZero));
  EXPECT_EQ(references(paired_.Get()), 1u);

  // A vector of pairs: each pair becomes a value with units.
  aMatrix* pairs = column({0, 0});
  embed(pairs, 0, 0, any(aPair::mk(gc(), number(1), any(m))));
  embed(pairs, 1, 0, any(aPair::mk(gc(), number(2), any(u))));
  paired_->reply = any(pairs);
  r = call(evalComponentS_uv, {number(0), component(paired_.Get())});
  EXPECT_EQ(r, any(pairs));
  EXPECT_EQ(embedded_value(pairs->data.rvp[0])->type, UnitedValue);
  EXPECT_EQ(embedded_value(pairs->data.rvp[1])->type, UnitedValue);

  // Anything else passes unchanged.
  Anyval* plain = any(aPair::mk(gc(), number(1), number(2)));
  paired_->reply = plain;
  EXPECT_EQ(call(evalComponentS_uv, {number(0), component(paired_.Get())}), plain);
  EXPECT_EQ(plain->type, APair);

  // With origin: the host hears it.
  call(evalComponentS_with_origin_uv,
       {number(1), component(host_.Get()), component(paired_.Get()), value});
  EXPECT_EQ(host_->origin, 1);
  EXPECT_EQ(paired_->seen.at(0)._second, any(m));
}

TEST_F(Components, RowsOfThePackTable) {
  const void* anchor = reinterpret_cast<const void*>(xfn_entry(&evalComponentS));
  for (bool second_table : {false, true}) {
    const sXfnFuncInfo* row = xfn_test::pack_record(anchor, "-evalComponentS", second_table);
    ASSERT_NE(row, nullptr);
    bare_->reply = number(second_table ? 2 : 1);
    ts::gc_vector<Anyval*> args = {number(0), component(bare_.Get())};
    if (!second_table) args.insert(args.begin(), any(list({})));
    EXPECT_EQ(xfn_invoke(*row, ctx(), static_cast<int32_t>(args.size()), args.data()),
              bare_->reply);
  }
  EXPECT_NE(xfn_test::pack_record(anchor, "evalComponentM", false), nullptr);
  EXPECT_EQ(references(bare_.Get()), 1u);
}

}  // namespace
