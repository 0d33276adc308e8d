#include "closure_fixture.h"

#include <cstring>

#include "compiler/environments.h"


namespace closure_test {

Anyval* value_part_entry(XfnCallContext*, Anyval* v) {
  return is_kind(v, UnitedValue) ? static_cast<Anyval*>(as<sPair>(v)->_first) : v;
}

Anyval* unit_part_entry(XfnCallContext*, Anyval* v) {
  if (is_kind(v, UnitedValue)) return static_cast<Anyval*>(as<sPair>(v)->_second);
  if (is_kind(v, Unit)) return v;
  return value(sUnitZero);
}

Anyval* available_entry(XfnCallContext*, Anyval* v) {
  return value(is_named(v, "-not_available") ? sComplexZero : sComplexOne);
}

namespace {

using Binary = Anyval* (*)(XfnCallContext*, Anyval*, Anyval*);
using Unary = Anyval* (*)(XfnCallContext*, Anyval*);

}  // namespace

TestFunctions::TestFunctions() {
  add("-plus", Any_Any_to_Any, xfn_entry(static_cast<Binary>(&::add)), "-EqDims");
  add("-sub", Any_Any_to_Any, xfn_entry(static_cast<Binary>(&sub)), "-EqDims");
  add("-mult", Any_Any_to_Any, xfn_entry(static_cast<Binary>(&mult)), "-DimsLikeMult");
  add("-better_POWER", Any_Any_to_Any, xfn_entry(static_cast<Binary>(&pwr)), "valcall");
  add("-ValueOf", Any_to_Any, xfn_entry(static_cast<Unary>(&value_part_entry)), "valcall");
  add("-ExtractUnit", Any_to_Any, xfn_entry(static_cast<Unary>(&unit_part_entry)), "valcall");
  add("-available", Any_to_Any, xfn_entry(static_cast<Unary>(&available_entry)), "valcall");
}

void TestFunctions::add(const char* name, sFunctionInfo* signature, XfnEntryPoint entry,
                        const char* unit_rule) {
  for (Entry& e : entries_) {
    if (e.name == name) {
      e.record.fun_info = signature;
      e.record.Execute = entry;
      e.rule = unit_rule != nullptr ? unit_rule : "";
      e.rule_value = sString{Str, {e.rule.data(), static_cast<int32_t>(e.rule.size() + 1)}};
      e.record._Unit = unit_rule != nullptr ? &e.rule_value : nullptr;
      return;
    }
  }
  Entry& e = entries_.emplace_back();
  e.name = name;
  e.rule = unit_rule != nullptr ? unit_rule : "";
  e.name_value = sString{Str, {e.name.data(), static_cast<int32_t>(e.name.size() + 1)}};
  e.rule_value = sString{Str, {e.rule.data(), static_cast<int32_t>(e.rule.size() + 1)}};
  e.record.fun_info = signature;
  e.record.english_name = &e.name_value;
  e.record.Execute = entry;
  e.record._Unit = unit_rule != nullptr ? &e.rule_value : nullptr;
}

HRESULT TestFunctions::LookupN(const char* name, sXfnFuncInfo** out) {
  ++lookups;
  for (Entry& e : entries_) {
    if (e.name == name) {
      *out = &e.record;
      return S_OK;
    }
  }
  return lookup_function_info(nullptr, name, out);
}

void ClosureTest::SetUp() {
  ASSERT_NE(gc(), nullptr);
  std::feclearexcept(FE_ALL_EXCEPT);
  reset_closure_compiler();
  reset_translator_state();
  set_debug_switch(0);
  functions_ = ts::make_com<TestFunctions>();
  units_ = ts::make_com<TestUnits>();
  compiler_ = ts::make_com<Compiler>();
  ASSERT_EQ(compiler_->Initialize(gc()), S_OK);
  closure_state& st = cstate();
  st.manager = functions_.Get();
  st.allocator = gc();
  st.compiler = compiler_.Get();
  arena_.emplace();
}

void ClosureTest::TearDown() {
  arena_.reset();
  reset_closure_compiler();
  compiler_ = nullptr;
  functions_ = nullptr;
  units_ = nullptr;
  reset_translator_state();
}

Anyval* ClosureTest::request_value(const std::string& text) {
  Anyval* v = parseAnyval(gc(), text.c_str());
  EXPECT_NE(v, nullptr) << "unreadable request " << text;
  return v;
}

HRESULT TestUnits::getsunit(int32_t, const char* name, sUnit* unit, double* magnitude) {
  static const struct {
    const char* name;
    int dimension;
    double magnitude;
  } UNITS[] = {{"m", 0, 1.0}, {"kg", 1, 1.0}, {"s", 2, 1.0}, {"km", 0, 1000.0}};
  for (const auto& u : UNITS) {
    if (std::strcmp(u.name, name) != 0) continue;
    for (double& d : unit->_powers.dims) d = 0.0;
    unit->_powers.dims[u.dimension] = 1.0;
    *magnitude = u.magnitude;
    return S_OK;
  }
  return S_FALSE;
}

Anyval* ClosureTest::core(const std::string& request) { return core(request_value(request)); }

Anyval* ClosureTest::core(Anyval* request) {
  set_compile_entry_pass_through(true);
  XfnCallContext ctx{gc(), nullptr};
  static const int32_t unit_system = 4;
  Anyval* environment =
      make_env_value(gc(), new_built_in_env(gc(), functions_.Get(), units_.Get(), &unit_system));
  sAnyval* inputs[2] = {environment, request};
  sAnyval* out = nullptr;
  EXPECT_EQ(compiler_->Eval(&ctx, 2, inputs, &out), S_OK);
  set_compile_entry_pass_through(false);
  return static_cast<Anyval*>(out);
}

Stages ClosureTest::stages(Anyval* core_value) {
  Stages s;
  reset_variable_state();
  asn* node = compile_top(core_value);
  s.form = closure_text(node);
  node = to_continuation_form(node);
  s.continuation = closure_text(node);
  node = optimize_closure(node);
  s.simplified = closure_text(node);
  return s;
}

std::string ClosureTest::simplified_body(const std::string& request) {
  reset_variable_state();
  asn* node = optimize_closure(to_continuation_form(compile_top(core(request))));
  asn_lambda* l = node->as_lambda();
  return l != nullptr ? closure_text(l->body) : "not a lambda: " + closure_text(node);
}

Anyval* ClosureTest::compiled(const std::string& request) {
  return compiled(request_value(request));
}

Anyval* ClosureTest::compiled(Anyval* request) {
  Anyval* program = core(request);
  return compile_to_code(program, functions_.Get(), gc(), 0, compiler_.Get());
}

Anyval* ClosureTest::run(Anyval* lambda, std::initializer_list<Anyval*> args) {
  if (!is_kind(lambda, Lam)) return lambda;
  Environment* environment = environment_of(make_table_env(gc(), nullptr));
  int32_t seed = 1;
  Execute evaluator(nullptr, gc(), nullptr, nullptr, nullptr, &seed, 0, 4, environment,
                    environment);
  // An application evaluated as the engine evaluates one (units on), not a pack's call-back.
  Cons* chain = nullptr;
  for (auto it = std::rbegin(args); it != std::rend(args); ++it) chain = Cons::mk(gc(), *it, chain);
  Anyval* application = value(aApply::mk(gc(), lambda, chain, 0));
  try {
    return evaluator.evaluate(application);
  } catch (const tsCondition& c) {
    return c.value;
  }
}

Anyval* ClosureTest::result(const std::string& request, std::initializer_list<Anyval*> args) {
  return run(compiled(request), args);
}

}  // namespace closure_test
