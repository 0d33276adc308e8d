#include "options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

xfncall::Options read(std::vector<const char*> args) {
  args.insert(args.begin(), "xfncall");
  xfncall::EngineSettings defaults;
  defaults.cwd = "/here";
  return xfncall::read_options(static_cast<int>(args.size()), args.data(), defaults);
}

TEST(XfncallOptions, SettingsWithinTheirRanges) {
  const xfncall::Options o =
      read({"--tol", "0", "--ctol", "1", "--origin", "-16000000", "plustol", "--tol"});
  ASSERT_EQ(o.problem, "");
  EXPECT_EQ(o.settings.tol, 0.0);
  EXPECT_EQ(o.settings.ctol, 1.0);
  EXPECT_EQ(o.settings.origin, -16000000.0);
  EXPECT_EQ(o.settings.cwd, "/here");
  EXPECT_EQ(o.next, 7);  // options stop at the function name
  EXPECT_FALSE(o.list);

  const xfncall::Options defaults = read({"add", "1e-3"});
  EXPECT_EQ(defaults.settings.tol, 0.001);
  EXPECT_EQ(defaults.next, 1);
  EXPECT_TRUE(read({"--list"}).list);
  EXPECT_FALSE(defaults.keys);
  const xfncall::Options keys = read({"--keys", "--tol", "0.5", "Var", "1"});
  EXPECT_TRUE(keys.keys);
  EXPECT_EQ(keys.next, 4);
}

TEST(XfncallOptions, ValuesOutsideTheirRangesAreRefused) {
  struct Case {
    const char* option;
    const char* value;
  };
  for (const Case& c : {Case{"--tol", "nan"}, Case{"--tol", "-nan"}, Case{"--tol", "-1"},
                        Case{"--tol", "-0.0001"}, Case{"--tol", "1.5"}, Case{"--tol", "inf"},
                        Case{"--ctol", "NAN"}, Case{"--ctol", "-inf"}, Case{"--ctol", "2"},
                        Case{"--origin", "0.5"}, Case{"--origin", "nan"}, Case{"--origin", "1e300"},
                        Case{"--origin", "16000001"}, Case{"--tol", ""}, Case{"--tol", "0.1x"},
                        Case{"--tol", " 0.1"}}) {
    SCOPED_TRACE(std::string(c.option) + " " + c.value);
    const xfncall::Options o = read({c.option, c.value, "add", "1", "2"});
    EXPECT_NE(o.problem.find(c.option), std::string::npos) << o.problem;
    EXPECT_NE(o.problem.find(" from "), std::string::npos) << o.problem;
    EXPECT_FALSE(o.usage);
  }
}

TEST(XfncallOptions, UnknownOrIncompleteOptionsAreUsageProblems) {
  for (const auto& args : {std::vector<const char*>{"--tolerance", "1", "add"},
                           std::vector<const char*>{"--tol"}}) {
    const xfncall::Options o = read(args);
    EXPECT_TRUE(o.usage);
    EXPECT_NE(o.problem, "");
  }
}

}  // namespace
