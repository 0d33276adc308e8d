#include "sheetcore/include_cycle.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Worksheets by name and the names each one includes; loading one loads its includes.
struct Library {
  std::map<std::string, std::vector<std::string>> includes;
  std::map<std::string, bool> failed;  // the last load of each include by name

  bool load(const std::string& name) {
    return load_include_guarded(name, [&] {
      for (const std::string& inner : includes[name]) failed[inner] = !load(inner);
      return true;
    });
  }
};

class IncludeCycle : public ::testing::Test {
 protected:
  void SetUp() override { reset_includes_in_progress(); }
  void TearDown() override { reset_includes_in_progress(); }
};

TEST_F(IncludeCycle, AWorksheetIncludingItselfEndsWithTheErrorOnTheInnerInclude) {
  Library lib;
  lib.includes["a.tsw"] = {"a.tsw"};
  EXPECT_TRUE(lib.load("a.tsw"));
  EXPECT_TRUE(lib.failed["a.tsw"]);
  EXPECT_FALSE(include_in_progress("a.tsw"));
}

TEST_F(IncludeCycle, ACycleThroughOtherIncludesIsRefusedWhereItCloses) {
  Library lib;
  lib.includes["a"] = {"b"};
  lib.includes["b"] = {"c", "d"};
  lib.includes["c"] = {"a"};
  EXPECT_TRUE(lib.load("a"));
  EXPECT_FALSE(lib.failed["b"]);
  EXPECT_FALSE(lib.failed["c"]);
  EXPECT_FALSE(lib.failed["d"]);
  EXPECT_TRUE(lib.failed["a"]);
}

TEST_F(IncludeCycle, TheSameWorksheetIncludedTwiceSideBySideLoadsBothTimes) {
  Library lib;
  lib.includes["top"] = {"lib", "lib"};
  EXPECT_TRUE(lib.load("top"));
  EXPECT_FALSE(lib.failed["lib"]);
}

TEST_F(IncludeCycle, AFailedOrThrowingReadLeavesTheSetClean) {
  EXPECT_FALSE(load_include_guarded("x", [] { return false; }));
  EXPECT_FALSE(load_include_guarded("y", []() -> bool { throw std::runtime_error("bad file"); }));
  EXPECT_FALSE(include_in_progress("x"));
  EXPECT_FALSE(include_in_progress("y"));
  EXPECT_TRUE(load_include_guarded("y", [] { return true; }));
}

}  // namespace
