// Worksheets come from other people: every file, process and network command answers an
// error and touches nothing, however it is reached; the worker's sandbox refuses the system
// calls behind them even where a command slipped through.
#include <fcntl.h>
#include <pthread.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "giac_commands.h"
#include "kernel_fixture.h"
#include "kernel_sandbox.h"

namespace tskernel::testing {
namespace {

namespace fs = std::filesystem;

class KernelSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tskernel-safety-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string path(const char* name) const { return (folder_ / name).string(); }
  bool folder_empty() const { return fs::is_empty(folder_); }

  fs::path folder_;
};

TEST_F(KernelSafety, FileAndProcessCommandsAnswerAnErrorAndWriteNothing) {
  const std::string p = path("out");
  const std::string q = "\"" + p + "\"";
  const std::string statements[] = {
      "writergb(" + q + ",[[1]]);",
      "writewav(" + q + ",[[1,2]]);",
      "write(" + q + ",x);",
      "fopen(" + q + ",\"w\");",
      "save_history(" + q + ");",
      "graph2tex(" + q + ");",
      "mkdir(" + q + ");",
      "cd(\"" + folder_.string() + "\");",
      "insmod(" + q + ");",
      "pari(\"system(\\\"touch " + p + "\\\")\");",  // another kernel's shell
      "latex(x, " + q + ");",
      // The same commands reached indirectly.
      "expr(\"writergb(" + std::string("\\\"") + p + "\\\",[[1]])\");",
      "`writergb`(" + q + ",[[1]]);",
      "tsry_test_w:=writergb: tsry_test_w(" + q + ",[[1]]);",
      "map([" + q + "],u->write(u,1));",
  };
  for (const std::string& s : statements) {
    const Reply reply = evaluate(s);
    EXPECT_EQ(reply.output, "") << s;
    EXPECT_NE(reply.error, "") << s;
  }
  EXPECT_TRUE(folder_empty());
}

TEST_F(KernelSafety, ReadingCommandsAnswerAnError) {
  const std::string secret = path("secret");
  { FILE* f = std::fopen(secret.c_str(), "w"); ASSERT_NE(f, nullptr); std::fputs("tsry_secret_value", f); std::fclose(f); }
  const std::string q = "\"" + secret + "\"";
  const std::string statements[] = {"read(" + q + ");", "readrgb(" + q + ");", "csv2gen(" + q + ");",
                               "ls(\"" + folder_.string() + "\");", "pwd();",
                               "expr(\"read(\\\"" + secret + "\\\")\");"};
  for (const std::string& s : statements) {
    const Reply reply = evaluate(s);
    EXPECT_EQ(reply.output.find("tsry_secret_value"), std::string::npos) << s;
    EXPECT_EQ(reply.output.find("secret"), std::string::npos) << s;
    EXPECT_NE(reply.error, "") << s;
  }
}

TEST(KernelCommandFilter, EveryRefusedCommandAnswersAnError) {
  const auto& names = refused_command_names();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  for (std::string_view name : names) {
    const std::string call = std::string(name) + "(1)";
    const Reply reply = evaluate(call + ";");
    // A name giac does not know stays an unevaluated call, which is harmless. The console
    // commands that giac's scanner binds by itself are refused before evaluation.
    if (reply.error.empty()) {
      EXPECT_EQ(reply.output, call) << name;
    }
  }
}

// What a thread in the sandbox tried, and what the system answered.
struct SandboxProbe {
  std::string target;
  std::string reason;
  bool installed = false;
  int open_errno = 0, fork_result = 0, socket_result = 0, chdir_result = 0;
  bool mmap_ok = false, thread_ran = false;
};

void* probe_sandbox(void* data) {
  auto* p = static_cast<SandboxProbe*>(data);
  p->installed = install_kernel_sandbox(p->reason);
  if (!p->installed) return nullptr;
  errno = 0;
  if (open(p->target.c_str(), O_WRONLY | O_CREAT, 0600) < 0) p->open_errno = errno;
  p->fork_result = static_cast<int>(fork());
  if (p->fork_result == 0) _exit(0);  // never reached when the sandbox works
  p->socket_result = socket(AF_INET, SOCK_STREAM, 0);
  p->chdir_result = chdir("/");
  void* block = std::malloc(1 << 24);  // large enough for an anonymous mapping
  p->mmap_ok = block != nullptr;
  std::free(block);
  // A thread started the way giac starts its own.
  pthread_t inner;
  if (pthread_create(&inner, nullptr, [](void* flag) -> void* {
        *static_cast<bool*>(flag) = true;
        return nullptr;
      }, &p->thread_ran) == 0)
    pthread_join(inner, nullptr);
  return nullptr;
}

// The sandbox alone, on a thread of its own (a plain thread: the checks of sanitizer builds
// around std::thread read /proc, which the sandbox closes).
TEST(KernelSandbox, RefusesFilesProcessesAndSocketsButNotComputing) {
  char pattern[] = "/tmp/tskernel-sandbox-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  SandboxProbe probe;
  probe.target = std::string(pattern) + "/f";
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, nullptr, probe_sandbox, &probe), 0);
  pthread_join(thread, nullptr);
  ASSERT_TRUE(probe.installed) << probe.reason;
  EXPECT_EQ(probe.open_errno, EPERM);
  EXPECT_EQ(probe.fork_result, -1);
  EXPECT_EQ(probe.socket_result, -1);
  EXPECT_EQ(probe.chdir_result, -1);
  EXPECT_TRUE(probe.mmap_ok);
  EXPECT_TRUE(probe.thread_ran);
  EXPECT_FALSE(fs::exists(probe.target));
  fs::remove_all(pattern);
}

// A statement's filter in a process of its own counts the attempts it refuses: the sweep of
// giac's commands reads that count.
TEST(KernelSandbox, AStatementsFilterCountsRefusedAttempts) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::string reason;
    if (!install_statement_sandbox(-1, reason)) _exit(10);
    if (refused_outside_attempts() != 0) _exit(11);
    errno = 0;
    if (open("/tmp/tskernel-filter-probe", O_WRONLY | O_CREAT, 0600) >= 0 || errno != EPERM) _exit(12);
    if (socket(AF_INET, SOCK_STREAM, 0) >= 0) _exit(13);
    _exit(refused_outside_attempts() == 2 ? 0 : 14);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(fs::exists("/tmp/tskernel-filter-probe"));
}

}  // namespace
}  // namespace tskernel::testing
