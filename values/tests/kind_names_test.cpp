#include "values/kind_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// Spot checks against the stored codes, which files and peers rely on.
TEST(KindNames, NamesFollowTheStoredCodes) {
  const struct {
    BaseType kind;
    int32_t code;
    const char* name;
  } cases[] = {{Err, 0, "Err"},          {Num, 2, "Num"},         {App, 7, "App"},
               {Component, 19, "Component"}, {OpCode, 33, "OpCode"}, {UnitedValue, 47, "UnitedValue"},
               {tByteCode, 51, "tByteCode"}, {tEnv, 53, "tEnv"}};
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<int32_t>(c.kind), c.code) << c.name;
    EXPECT_STREQ(kind_name(c.kind), c.name);
  }
}

TEST(KindNames, EveryRowHasOneCodeAndOneNameAndNothingElseIsNamed) {
  EXPECT_EQ(KIND_COUNT, tEnv + 1);
  std::set<std::string> names;
  for (int32_t code = 0; code < KIND_COUNT; ++code) {
    const char* name = kind_name(code);
    if (code == 18) {
      EXPECT_EQ(name, nullptr) << "code 18 is unused";
      continue;
    }
    ASSERT_NE(name, nullptr) << code;
    EXPECT_TRUE(names.insert(name).second) << name << " named twice";
  }
  EXPECT_EQ(names.size(), static_cast<size_t>(KIND_COUNT - 1));
  for (int32_t code : {-2, -1, KIND_COUNT, KIND_COUNT + 1, 1000}) EXPECT_EQ(kind_name(code), nullptr) << code;
}

}  // namespace
