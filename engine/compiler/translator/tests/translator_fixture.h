// The compiler component over the test collector, requests read from the value text form, an
// environment of bindings, and the translated program as core text.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "closure/compile_entry.h"
#include "compiler/compile_state.h"
#include "compiler/compiler.h"
#include "compiler/scope_stack.h"
#include "gcext/gc_containers.h"
#include "platform/class_table.h"
#include "testsupport/core_text.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_cast.h"
#include "valuehelpers/debug_output.h"
#include "valuehelpers/environment.h"
#include "values/errors.h"
#include "values/identifier_tables.h"
#include "xfn/parse_anyval.h"

namespace translator_test {

using ts::testing::value;

// Gives every list and identifier of the value its preorder number, from 1, as location code.
inline void number_locations(Anyval* v, int32_t& next) {
  if (v == nullptr || is_pseudo_pointer(v)) return;
  if (v->type == Id && v != value(dotdot_sUnIdent)) {
    as<sIdentifier>(v)->_error = next++;
  } else if (v->type == List) {
    as<sList>(v)->_error = next++;
    for (sCons* c = as<sList>(v)->_list; c != nullptr; c = c->_tl)
      number_locations(static_cast<Anyval*>(c->_hd), next);
  } else if (v->type == APair) {
    number_locations(static_cast<Anyval*>(as<sPair>(v)->_first), next);
    number_locations(static_cast<Anyval*>(as<sPair>(v)->_second), next);
  }
}

class TranslatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_translator_state();
    set_debug_switch(0);
    // These tests read the translated program, before the closure compiler.
    set_compile_entry_pass_through(true);
    ASSERT_NE(gc(), nullptr);
    compiler_ = ts::make_com<Compiler>();
    ASSERT_EQ(compiler_->Initialize(gc()), S_OK);
  }
  void TearDown() override {
    compiler_ = nullptr;
    reset_translator_state();
    set_compile_entry_pass_through(false);
  }

  static ItsAllocator* gc() { return ts::testing::test_collector(); }

  // The request text read as a value; with `locations`, numbered by number_locations.
  static Anyval* request(const std::string& text, bool locations = false) {
    Anyval* v = parseAnyval(gc(), text.c_str());
    EXPECT_NE(v, nullptr) << "unreadable request " << text;
    int32_t next = 1;
    if (locations) number_locations(v, next);
    return v;
  }

  // Binds a name in the environment that the following compilations see.
  void bind(const char* name, Anyval* v) {
    bindings_.push_back(value(aList::mk(
        gc(), Cons::mk(gc(), value(aString::mk(gc(), name)), Cons::mk(gc(), v, nullptr)), 0)));
  }

  // The environment value of the bindings; null without any.
  Anyval* environment() {
    if (bindings_.empty()) return nullptr;
    Cons* cells = nullptr;
    for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it)
      cells = Cons::mk(gc(), *it, cells);
    return make_table_env(gc(), cells);
  }

  // ITsxComponent::Eval of the source in the bindings' environment.
  Anyval* compiled(Anyval* source) {
    XfnCallContext ctx{gc(), nullptr};
    sAnyval* inputs[2] = {environment(), source};
    sAnyval* out = nullptr;
    EXPECT_EQ(compiler_->Eval(&ctx, 2, inputs, &out), S_OK);
    return static_cast<Anyval*>(out);
  }

  // The translated program (the body of the top-level lambda) as core text.
  std::string body(const std::string& text, bool locations = false) {
    Anyval* program = compiled(request(text, locations));
    if (program == nullptr || program->type != Lam) return "not a lambda";
    return ts::testing::core_text(as<sLambda>(program)->_body, locations);
  }

  // The parameters of the top-level lambda: the free names, newest first.
  std::string free_names(const std::string& text) {
    Anyval* program = compiled(request(text));
    if (program == nullptr || program->type != Lam) return "not a lambda";
    std::string names = ts::testing::core_text(
        value(aList::mk(gc(), static_cast<Cons*>(as<sLambda>(program)->_bvs), 0)));
    return names.substr(1, names.size() - 2);
  }

  ts::ComPtr<Compiler> compiler_;
  ts::gc_vector<Anyval*> bindings_;
};

// One row of a translation table: the request and its translated program.
struct Row {
  const char* request;
  const char* core;
};

}  // namespace translator_test
