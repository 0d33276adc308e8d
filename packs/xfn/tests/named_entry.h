// Calling the pack's entries as the engine does: the record found by name through the real
// function manager (full map), invoked with the test's arguments.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "gcext/gc_containers.h"
#include "values/function_manager.h"
#include "platform/class_table.h"
#include "testsupport/function_manager.h"
#include "testsupport/scoped_home.h"
#include "value_fixture.h"
#include "values/pack_protocol.h"
#include "values/signatures.h"

namespace xfn_test {

class NamedEntryTest : public ValueTest {
 protected:
  static constexpr int32_t FULL_MAP = 10;

  void SetUp() override {
    ASSERT_EQ(ts::testing::load_function_manager(&manager_), S_OK);
  }

  // The record the full map finds for `name`, or null.
  const sXfnFuncInfo* record(const char* name) {
    sXfnFuncInfo* found = nullptr;
    manager_->LookupV(name, &found, FULL_MAP);
    return found;
  }

  // The value of the record's entry for the arguments; null (and a failure) when the name is
  // unknown or the count does not fit.
  Anyval* call(const char* name, ts::gc_vector<Anyval*> values) {
    const sXfnFuncInfo* r = record(name);
    if (r == nullptr) {
      ADD_FAILURE() << "no record named " << name;
      return nullptr;
    }
    Anyval* result = xfn_invoke(*r, ctx(), static_cast<int32_t>(values.size()), values.data());
    if (result == nullptr) ADD_FAILURE() << name << " refused " << values.size() << " arguments";
    return result;
  }

  // The record of `name` has these fields (no implicit arguments, no no-vectorize text).
  void expect_record(const char* name, sFunctionInfo* signature, int flags, XfnEntryPoint entry,
                     const char* rule) {
    SCOPED_TRACE(name);
    const sXfnFuncInfo* r = record(name);
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->english_name->data.val, name);
    EXPECT_EQ(r->fun_info, signature);
    EXPECT_EQ(r->_flags, flags);
    EXPECT_EQ(r->_hidden_args, nullptr);
    EXPECT_EQ(r->_ignore_vectorize, nullptr);
    EXPECT_EQ(r->Execute, entry);
    ASSERT_NE(r->_Unit, nullptr);
    EXPECT_STREQ(r->_Unit->data.val, rule);
  }

  // A number result's parts, (NaN, NaN) for anything else.
  static scalar_val number_of(const Anyval* v) {
    if (v == nullptr || v->type != Num) return {NAN, NAN};
    return reinterpret_cast<const sComplex*>(v)->data;
  }

 private:
  ts::testing::ScopedHome home_{TS_BUILD_HOME};
  ts::ComPtr<IFunctionManager> manager_;
};

}  // namespace xfn_test
