// Main of every test program: each test starts from the same process state whatever ran
// before it, so that tests pass alone, in any order and all in one process.
#include <gtest/gtest.h>

#include <cfenv>

namespace {

class CleanStart : public ::testing::EmptyTestEventListener {
  // Default rounding, no floating-point flag left raised by an earlier test.
  void OnTestStart(const ::testing::TestInfo&) override { std::fesetenv(FE_DFL_ENV); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new CleanStart);
  return RUN_ALL_TESTS();
}
