// The pack-table records of the condition numbers, the norms and the singular values.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>

#include "testsupport/pack_table.h"
#include <string>
#include <vector>

#include "entries.h"
#include "values/pack_protocol.h"
#include "values/signatures.h"

namespace {

// The pack's table as the function manager finds it: by its exported names (the tables have
// protected visibility, so the test program does not link them directly).
struct Table {
  const sXfnFuncInfo* records = nullptr;
  uint32_t count = 0;
};

Table pack_table() {
  const auto classic = ts::testing::pack_tables("matrixlib").classic;
  return {classic.data(), static_cast<uint32_t>(classic.size())};
}

int position_of(const char* name) {
  const Table t = pack_table();
  for (uint32_t k = 0; k < t.count; ++k)
    if (std::strcmp(t.records[k].english_name->data.val, name) == 0) return static_cast<int>(k);
  return -1;
}

TEST(NormsPackRows, RecordsOfConditionNormAndSingularValueBuiltins) {
  struct Row {
    const char* name;
    sFunctionInfo* signature;
    XfnEntryPoint entry;
    const char* unit;
  };
  const Row rows[] = {
      {"cond1", &val_Any_to_Any, xfn_entry(&cond1), "-EqDimsDimless"},
      {"cond2", &val_Any_to_Any, xfn_entry(&cond2), "-EqDimsDimless"},
      {"conde", &val_Any_to_Any, xfn_entry(&conde), "-EqDimsDimless"},
      {"condi", &val_Any_to_Any, xfn_entry(&condi), "-EqDimsDimless"},
      {"norm1", &val_Any_to_Num, xfn_entry(&norm1), "-EqDims"},
      {"norm2", &val_Any_to_Num, xfn_entry(&norm2), "-EqDims"},
      {"norme", &val_Any_to_Any, xfn_entry(&norme), "-EqDims"},
      {"normi", &val_Any_to_Any, xfn_entry(&normi), "-EqDims"},
      {"svd", &val_Any_to_Any, xfn_entry(&svd), "-VDimless"},
      {"svds", &val_Any_to_Any, xfn_entry(&svds), "-VDimless"},
  };
  ASSERT_GT(pack_table().count, 0u);
  int previous = -1;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int k = position_of(row.name);
    ASSERT_GE(k, 0);
    EXPECT_GT(k, previous);  // in table order
    previous = k;
    const sXfnFuncInfo& r = pack_table().records[k];
    EXPECT_EQ(r.fun_info, row.signature);
    EXPECT_EQ(r._hidden_args, nullptr);
    EXPECT_EQ(r._flags, 12);
    EXPECT_EQ(r.Execute, row.entry);
    EXPECT_EQ(r._ignore_vectorize, nullptr);
    EXPECT_STREQ(r._Unit->data.val, row.unit);
    EXPECT_EQ(r._Unit->data.len, static_cast<int32_t>(std::strlen(row.unit) + 1));
  }
}

TEST(NormsPackRows, NeighboursKeepTheTableOrder) {
  // Rows 13 and 18 enclose the condition numbers; 27 precedes the norms; 37 follows svds.
  const std::vector<std::pair<const char*, const char*>> before = {
      {"matrix", "cond1"}, {"condi", "cholesky"}, {"lu", "norm1"}, {"svds", "lookup"}};
  for (const auto& [first, second] : before) {
    const int a = position_of(first);
    const int b = position_of(second);
    if (a >= 0 && b >= 0) {
      EXPECT_LT(a, b) << first << " / " << second;
    }
  }
}

}  // namespace
