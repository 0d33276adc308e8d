// The pack table as the function manager sees it: the nine records in order, each found by
// name and callable through the protocol.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gcext/gc_containers.h"
#include "platform/class_table.h"
#include "special_fixture.h"
#include "testsupport/function_manager.h"
#include "testsupport/pack_table.h"
#include "values/function_manager.h"
#include "values/identifier_tables.h"
#include "values/pack_protocol.h"
#include "values/signatures.h"

namespace {

using specialfns_test::key_of;

struct Row {
  const char* name;
  sFunctionInfo* signature;
  const char* argument_text;
};

const Row ROWS[] = {
    {"ln\\G", &val_Any_to_Num, "anyval num"},
    {"\\G1", &val_Any_to_Num, "anyval num"},
    {"\\G", &val_Variable_to_Num, "anyval num"},
    {"bei", &val_Any_Any_to_Any, "anyval, anyval, anyval"},
    {"ber", &val_Any_Any_to_Any, "integer, double, double"},
    {"fhyper", &val_Any_Any_Any_Any_to_Any, "anyval, anyval, anyval"},
    {"mhyper", &val_Any_Any_Any_to_Any, "double, double, double"},
    {"ibeta", &val_Any_Any_Any_to_Num, "integer, double, double"},
    {"igamma", &val_Any_Any_to_Num, "integer, double, double"},
};

TEST(PackTable, NineRecordsInOrder) {
  const ts::testing::PackTables t = ts::testing::pack_tables("specialfns.dll");
  ASSERT_EQ(t.classic.size(), std::size(ROWS));
  EXPECT_TRUE(t.newer.empty());
  for (size_t i = 0; i < std::size(ROWS); ++i) {
    SCOPED_TRACE(ROWS[i].name);
    const sXfnFuncInfo& r = t.classic[i];
    EXPECT_STREQ(r.english_name->data.val, ROWS[i].name);
    EXPECT_EQ(r.english_name->data.len, static_cast<int32_t>(std::strlen(ROWS[i].name) + 1));
    EXPECT_EQ(r.fun_info, ROWS[i].signature);
    EXPECT_EQ(r._hidden_args, nullptr);
    EXPECT_EQ(r._flags, 0);
    EXPECT_STREQ(r._ignore_vectorize, ROWS[i].argument_text);
    EXPECT_EQ(r._Unit, vdimless_sString);
    EXPECT_NE(r.Execute, nullptr);
  }
}

class ThroughFunctionManager : public specialfns_test::SpecialTest {
 protected:
  static constexpr int32_t FULL_MAP = 10;
  void SetUp() override {
    SpecialTest::SetUp();
    ASSERT_EQ(ts::testing::load_function_manager(&manager_), S_OK);
  }
  void TearDown() override {
    if (manager_) manager_->Release();
    SpecialTest::TearDown();
  }
  Anyval* call(const char* name, ts::gc_vector<Anyval*> args) {
    sXfnFuncInfo* r = nullptr;
    manager_->LookupV(name, &r, FULL_MAP);
    if (r == nullptr) {
      ADD_FAILURE() << "no record named " << name;
      return nullptr;
    }
    return xfn_invoke(*r, ctx(), static_cast<int32_t>(args.size()), args.data());
  }
  IFunctionManager* manager_ = nullptr;
};

TEST_F(ThroughFunctionManager, EveryNameCallsItsEntry) {
  EXPECT_NEAR(real_of(call("ln\\G", {number(4)})), std::log(6.0), 1e-15);
  EXPECT_EQ(real_of(call("\\G1", {number(4)})), 6.0);
  EXPECT_EQ(real_of(call("\\G", {number(4)})), 6.0);
  EXPECT_NEAR(real_of(call("\\G", {number(1), number(2)})), std::exp(-2.0), 1e-17);
  EXPECT_EQ(key_of(call("\\G", {})), "too few arguments");
  EXPECT_NEAR(real_of(call("bei", {number(0), number(1)})), 0.24956604003665972, 2e-16);
  EXPECT_NEAR(real_of(call("ber", {number(0), number(1)})), 0.98438178121308688, 2e-16);
  EXPECT_NEAR(real_of(call("fhyper", {number(1), number(1), number(2), number(-0.5)})),
              std::log(1.5) / 0.5, 2e-16);
  EXPECT_NEAR(real_of(call("mhyper", {number(1), number(2), number(1)})), std::exp(1.0) - 1,
              4e-16);
  EXPECT_EQ(real_of(call("ibeta", {number(0.5), number(2), number(2)})), 0.5);
  EXPECT_NEAR(real_of(call("igamma", {number(1), number(2)})), 1 - std::exp(-2.0), 2e-16);
}

}  // namespace
