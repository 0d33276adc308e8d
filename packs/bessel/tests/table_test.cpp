// The pack table: 34 records in order, every name found by the function manager and
// callable through the protocol.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bessel_fixture.h"
#include "gcext/gc_containers.h"
#include "testsupport/function_manager.h"
#include "testsupport/pack_table.h"
#include "values/function_manager.h"
#include "values/identifier_tables.h"
#include "values/pack_protocol.h"
#include "values/signatures.h"

namespace {

struct Row {
  const char* name;
  int arity;
};

const Row kRows[] = {
    {"Jn", 2},    {"J0", 1},    {"J1", 1},    {"Jn.sc", 2}, {"J0.sc", 1}, {"J1.sc", 1},
    {"js", 2},    {"Yn", 2},    {"Y0", 1},    {"Y1", 1},    {"Yn.sc", 2}, {"Y0.sc", 1},
    {"Y1.sc", 1}, {"ys", 2},    {"In", 2},    {"I0", 1},    {"I1", 1},    {"In.sc", 2},
    {"I0.sc", 1}, {"I1.sc", 1}, {"Kn", 2},    {"K0", 1},    {"K1", 1},    {"Kn.sc", 2},
    {"K0.sc", 1}, {"K1.sc", 1}, {"H1", 2},    {"H1.sc", 2}, {"H2", 2},    {"H2.sc", 2},
    {"Ai", 1},    {"Ai.sc", 1}, {"Bi", 1},    {"Bi.sc", 1}};

TEST(PackTable, ThirtyFourRecordsInOrder) {
  const ts::testing::PackTables t = ts::testing::pack_tables("bessel.dll");
  ASSERT_EQ(t.classic.size(), std::size(kRows));
  EXPECT_TRUE(t.newer.empty());
  for (size_t i = 0; i < std::size(kRows); ++i) {
    SCOPED_TRACE(kRows[i].name);
    const sXfnFuncInfo& r = t.classic[i];
    EXPECT_STREQ(r.english_name->data.val, kRows[i].name);
    EXPECT_EQ(r.english_name->data.len, static_cast<int32_t>(std::strlen(kRows[i].name) + 1));
    EXPECT_EQ(r.fun_info, kRows[i].arity == 1 ? &val_Any_to_Any : &val_Any_Any_to_Any);
    EXPECT_STREQ(r._ignore_vectorize,
                 kRows[i].arity == 1 ? "anyval, anyval" : "anyval, anyval, anyval");
    EXPECT_EQ(r._hidden_args, nullptr);
    EXPECT_EQ(r._flags, 0);
    EXPECT_EQ(r._Unit, vdimless_sString);
  }
}

class ByName : public bessel_test::PackTest {
 protected:
  static constexpr int32_t FULL_MAP = 10;
  void SetUp() override {
    PackTest::SetUp();
    ASSERT_EQ(ts::testing::load_function_manager(&manager_), S_OK);
  }
  void TearDown() override {
    if (manager_) manager_->Release();
  }
  IFunctionManager* manager_ = nullptr;
};

TEST_F(ByName, EveryNameIsCallable) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    sXfnFuncInfo* r = nullptr;
    manager_->LookupV(row.name, &r, FULL_MAP);
    ASSERT_NE(r, nullptr);
    ts::gc_vector<Anyval*> args;
    if (row.arity == 2) args.push_back(num(1));
    args.push_back(num(0.75, 0.25));
    Anyval* got = xfn_invoke(*r, ctx(), static_cast<int32_t>(args.size()), args.data());
    EXPECT_TRUE(is_number(got)) << key_of(got);
  }
  // The Airy derivatives have no record.
  for (const char* name : {"DAi", "DBi", "expDAi", "expDBi"}) {
    sXfnFuncInfo* r = nullptr;
    manager_->LookupV(name, &r, FULL_MAP);
    EXPECT_EQ(r, nullptr) << name;
  }
}

TEST_F(ByName, ValuesThroughTheTable) {
  sXfnFuncInfo* r = nullptr;
  manager_->LookupV("Kn", &r, FULL_MAP);
  ASSERT_NE(r, nullptr);
  ts::gc_vector<Anyval*> args{num(0.5), num(2)};
  const scalar_val k = number_of(xfn_invoke(*r, ctx(), 2, args.data()));
  // K(1/2, x) = sqrt(pi / 2x) e^-x.
  EXPECT_NEAR(k.rp, std::sqrt(3.141592653589793 / 4) * std::exp(-2.0), 1e-16);
  EXPECT_EQ(k.ip, 0.0);
}

}  // namespace
