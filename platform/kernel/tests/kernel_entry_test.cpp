// The entry points: start arguments, library folders, unknown handles and the last error.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "kernel_fixture.h"

namespace tskernel::testing {
namespace {

namespace fs = std::filesystem;

TEST(KernelEntry, ReadlibLoadsTheLibraryOfTheGivenFolders) {
  char pattern[] = "/tmp/tskernel-lib-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  std::ofstream(std::string(pattern) + "/maple.lib")
      << "# a test library\ntsry_test_twice := proc(u) 2*u end proc:\n";
  const char* args[] = {"maple", "-b", "/nonexistent-folder", "-b", pattern, "-T", ",,128"};
  char message[TS_KERNEL_MESSAGE_SIZE] = "x";
  const int32_t kernel = ts_kernel_start(7, const_cast<char**>(args), message);
  ASSERT_NE(kernel, 0) << message;
  EXPECT_STREQ(message, "");
  EXPECT_EQ(evaluate(kernel, "readlib(tessary);tsry_test_twice(21);").output, "tessary, 42");
  EXPECT_NE(evaluate(kernel, "readlib(other);").error, "");
  fs::remove_all(pattern);
}

TEST(KernelEntry, UnknownHandlesAnswerAnError) {
  EXPECT_EQ(evaluate(12345, "1;").error, "Error, the kernel is not running");
  char buffer[TS_KERNEL_MESSAGE_SIZE];
  EXPECT_EQ(ts_kernel_last_error(12345, buffer), 1);
}

TEST(KernelEntry, LastErrorKeepsTheTextOfTheLastFailure) {
  const int32_t kernel = shared_kernel();
  evaluate(kernel, "ts_raise(InvalMatrix);");
  evaluate(kernel, "1;");
  char buffer[TS_KERNEL_MESSAGE_SIZE];
  ASSERT_EQ(ts_kernel_last_error(kernel, buffer), 0);
  EXPECT_STREQ(buffer, "Error, (in tessary) InvalMatrix");
}

TEST(KernelEntry, LongErrorTextsAreCutToTheBuffer) {
  const int32_t kernel = shared_kernel();
  evaluate(kernel, "ts_raise(" + std::string(300, 'k') + ");");
  char buffer[TS_KERNEL_MESSAGE_SIZE];
  ASSERT_EQ(ts_kernel_last_error(kernel, buffer), 0);
  EXPECT_EQ(std::string(buffer).size(), static_cast<size_t>(TS_KERNEL_MESSAGE_SIZE - 1));
}

}  // namespace
}  // namespace tskernel::testing
