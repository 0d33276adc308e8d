// Requests as the worksheet sends them (read from the value text form) through the compiler
// component: translation never crashes, always answers a top-level program, leaves the request
// untouched and leaves no scope entries behind; with and without an environment and the
// engine's initialised flag.
// The collector is created through its ProgID: run with TESSARY_HOME set to the build home.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_collector.h"
#include "compiler/compile_state.h"
#include "compiler/compiler.h"
#include "compiler/scope_stack.h"
#include "platform/class_table.h"
#include "testsupport/core_text.h"
#include "valuehelpers/environment.h"
#include "values/identifier_tables.h"
#include "valueops/parse_anyval.h"

namespace {

ItsAllocator* allocator() { return fuzz::collector(); }

using fuzz::fail;

template <class R>
Anyval* value_of(R* record) {
  return reinterpret_cast<Anyval*>(record);
}

// A built-in of three arguments whose last is the implicit TOL.
stsType any_types[3] = {{Any, 0}, {Any, 0}, {Any, 0}};
sTypelist three_args{3, any_types};
sFunctionInfo three_info{nullptr, &three_args, {Any, 0}, 0};
sCons tol_cell{reinterpret_cast<sAnyval*>(TOL_sUnIdent), nullptr};
sString g_name{Str, {const_cast<char*>("g"), 2}};
sXfnFuncInfo g_record{&three_info, &tol_cell, 0, &g_name, nullptr, nullptr, nullptr};

// x a range, t a plot variable, y a number, g (in function position) a built-in with an
// implicit argument, s-twins of x and y.
Anyval* environment(ItsAllocator* gc) {
  Anyval* range = value_of(aRange::mk(gc, value_of(aString::mk(gc, "1")), nullptr,
                                      value_of(aString::mk(gc, "5"))));
  const struct {
    const char* name;
    Anyval* v;
  } bindings[] = {
      {"x", range},
      {"t", value_of(aString::mk(gc, "-plotvar"))},
      {"y", value_of(aString::mk(gc, "y value"))},
      {"g-f-", value_of(aFunction::mk(gc, g_record, nullptr))},
      {"g-s--f-", value_of(aFunction::mk(gc, g_record, nullptr))},
      {"x-s-", value_of(aIdentifier::mk(gc, "x"))},
      {"y-s-", value_of(aString::mk(gc, "y twin"))},
  };
  Cons* cells = nullptr;
  for (const auto& b : bindings) {
    Cons* pair = Cons::mk(gc, value_of(aString::mk(gc, b.name)), Cons::mk(gc, b.v, nullptr));
    cells = Cons::mk(gc, value_of(aList::mk(gc, pair, 0)), cells);
  }
  return make_table_env(gc, cells);
}

void check(Compiler* compiler, ItsAllocator* gc, Anyval* request, Anyval* env) {
  const std::string before = ts::testing::core_text(request);
  XfnCallContext ctx{gc, nullptr};
  sAnyval* inputs[2] = {env, request};
  sAnyval* out = nullptr;
  if (compiler->Eval(&ctx, 2, inputs, &out) != S_OK) fail("Eval failed");
  if (out == nullptr || out->type != Lam) fail("no top-level program");
  if ((as<sLambda>(out)->_flags & LAMBDA_TOP_LEVEL_PROGRAM) == 0) fail("no top-level flag");
  ts::testing::core_text(out);
  if (ts::testing::core_text(request) != before) fail("request changed", before);
  if (ScopeStack::current().size() != 0 || &ScopeStack::current() != &ScopeStack::process_stack())
    fail("scope entries left behind");
  if (compiler->free_names() != nullptr || compiler->environment() != nullptr)
    fail("compiler state left behind");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ItsAllocator* gc = allocator();
  Anyval* request = parseAnyval(gc, text.c_str());
  if (request == nullptr) return 0;
  static Compiler* const compiler = [] {
    ts::ComPtr<Compiler> c = ts::make_com<Compiler>();
    return c.Detach();  // kept for the whole run
  }();
  Anyval* env = environment(gc);
  for (bool initialised : {false, true}) {
    set_engine_initialised(initialised);
    check(compiler, gc, request, nullptr);
    check(compiler, gc, request, env);
  }
  set_engine_initialised(false);
  return 0;
}
