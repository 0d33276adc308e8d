// The set of known names: members found by text (not by address), others not, across growth.
#include "name_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(NameSetTest, FindsMembersByTextAcrossGrowthAndNothingElse) {
  packbroker::NameSet set;
  EXPECT_FALSE(set.contains("sin"));
  std::vector<std::string> names;
  for (int k = 0; k < 3000; ++k) names.push_back("f" + std::to_string(k));
  for (const std::string& n : names) set.insert(n);
  set.insert(names[7]);  // again: no second entry
  EXPECT_EQ(set.size(), names.size());
  for (const std::string& n : names) EXPECT_TRUE(set.contains(std::string(n))) << n;
  for (const char* other : {"", "f", "f3000", "g1", "f1 ", "F1"}) EXPECT_FALSE(set.contains(other)) << other;
  set.clear();
  EXPECT_EQ(set.size(), 0u);
  EXPECT_FALSE(set.contains(names[0]));
  set.insert(names[0]);
  EXPECT_TRUE(set.contains("f0"));
}

}  // namespace
