// giac runs in a process of its own and each statement in a fresh copy of the prepared
// state: a statement that crashes, runs out of its limits or ignores a stop answers an
// error, and the next statement answers as if nothing had happened.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>

#include "child_kernel.h"
#include "kernel_fixture.h"

namespace tskernel::testing {
namespace {

using Clock = std::chrono::steady_clock;

// A kernel of its own with the given limits and the procedure library prepared.
ChildKernel limited_kernel(long cpu_seconds, long memory_mib) {
  KernelOptions options;
  options.library_folders.push_back(TS_KERNEL_LIBRARY_FOLDER);
  options.limits = {cpu_seconds, memory_mib};
  return ChildKernel(kernel_program_path(), options);
}

TEST(KernelProcess, StatementsThatCrashGiacAnswerAnErrorAndTheNextAnswers) {
  const char* statements[] = {
      "DROP(\"a\");",         "DUP(\"a\");",      "OVER(\"a\");",
      "PICK(\"a\");",         "SWAP(\"a\");",     "frobenius_norm(x);",
      "lcf_graph(x);",        "znprimroot(x);",   "znorder(\"a\", 7);",
  };
  for (const char* s : statements) {
    const Reply reply = evaluate(s);
    EXPECT_NE(reply.error, "") << s;
    EXPECT_EQ(evaluate("tsry_add(1,2);").output, "3") << "after " << s;
  }
}

TEST(KernelProcess, NoStatementSeesWhatAnotherChanged) {
  EXPECT_EQ(evaluate("tsry_test_x:=5;").output, "5");
  EXPECT_EQ(evaluate("tsry_test_x+1;").output, "tsry_test_x+1");
  evaluate("assign(tsry_test_y=5);");
  EXPECT_EQ(evaluate("tsry_test_y;").output, "tsry_test_y");
  const std::string third = evaluate("evalf(1/3);").output;
  evaluate("Digits:=5;");
  EXPECT_EQ(evaluate("evalf(1/3);").output, third);
  evaluate("assume(tsry_test_z>0);");
  EXPECT_EQ(evaluate("abs(tsry_test_z);").output, "tsry_abs(tsry_test_z)");
  // The library's procedures cannot be replaced for later statements either.
  evaluate("tsry_add:=proc(a,b) 42 end proc;");
  EXPECT_EQ(evaluate("tsry_add(1,2);").output, "3");
}

TEST(KernelProcess, PreparedStatementsMakeTheStartingStateAndSurviveACrash) {
  ChildKernel k = limited_kernel(10, 1024);
  EXPECT_EQ(k.prepare("readlib(tessary);", nullptr).output, "tessary");
  EXPECT_EQ(k.prepare("tsry_test_base:=7:", nullptr).error, "");
  EXPECT_EQ(k.evaluate("tsry_test_base*6;", nullptr).output, "42");
  // The statement's process crashed, the kernel process itself went on; and a new one, when it
  // ended, is prepared again.
  const pid_t first = k.process();
  ASSERT_GT(first, 0);
  EXPECT_NE(k.evaluate("DROP(\"a\");", nullptr).error, "");
  EXPECT_EQ(k.process(), first);
  EXPECT_EQ(kill(first, SIGKILL), 0);
  EXPECT_EQ(k.evaluate("tsry_test_base*6;", nullptr).output, "42");
  EXPECT_NE(k.process(), first);
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TS_KERNEL_TEST_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TS_KERNEL_TEST_ADDRESS_SANITIZER 1
#endif

TEST(KernelProcess, MemoryStaysUnderTheLimit) {
#ifdef TS_KERNEL_TEST_ADDRESS_SANITIZER
  GTEST_SKIP() << "address-sanitizer builds cannot limit a process's address space";
#endif
  ChildKernel k = limited_kernel(20, 512);
  for (const char* s : {"draw_pixel(\"a\");", "tsry_test_v:=2^(2^34):", "seq(k,k=1..10^9);"}) {
    const KernelReply reply = k.evaluate(s, nullptr);
    EXPECT_NE(reply.error, "") << s;
    EXPECT_EQ(reply.output, "") << s;
    EXPECT_GT(reply.peak_kib, 0) << s;
    EXPECT_LT(reply.peak_kib, 512 * 1024) << s;
  }
  EXPECT_EQ(k.evaluate("2+2;", nullptr).output, "4");
}

TEST(KernelProcess, StatementsEndAtTheTimeLimit) {
  ChildKernel k = limited_kernel(1, 1024);
  const KernelReply reply = k.evaluate("while true do tsry_test_spin:=1 od;", nullptr);
  EXPECT_EQ(reply.error, "Error, the statement took longer than the kernel allows (1 s)");
  EXPECT_EQ(k.evaluate("2+2;", nullptr).output, "4");
}

std::atomic<Clock::time_point> g_stop_at;
int stop_when_due() { return Clock::now() >= g_stop_at.load() ? 1 : 0; }

TEST(KernelProcess, AStopIsHonouredWithinTwoSecondsEvenWhereGiacIgnoresIt) {
  ASSERT_EQ(evaluate("tsry_add(1,2);").output, "3");  // the kernel process runs
  for (const char* s : {"ifactor(2^512+1);", "isprime(2^9689-1);"}) {
    g_stop_at = Clock::now() + std::chrono::milliseconds(200);
    const auto start = Clock::now();
    const Reply reply = evaluate(shared_kernel(), s, stop_when_due);
    EXPECT_EQ(reply.error, "Error, interrupted") << s;
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2)) << s;
    EXPECT_EQ(evaluate("tsry_add(1,2);").output, "3");
  }
}

TEST(KernelProcess, StandardOutputOfGiacIsNoAnswer) {
  const Reply reply = evaluate("print(\"2: 42\");");
  EXPECT_EQ(reply.output.find("2: 42"), std::string::npos) << reply.output;
  EXPECT_EQ(evaluate("tsry_add(1,2);").output, "3");
}

}  // namespace
}  // namespace tskernel::testing
