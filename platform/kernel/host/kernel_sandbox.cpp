#include "kernel_sandbox.h"

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/ioctl.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <vector>

namespace tskernel {
namespace {

#if defined(__x86_64__)
constexpr uint32_t kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr uint32_t kArch = AUDIT_ARCH_AARCH64;
#else
constexpr uint32_t kArch = 0;
#endif

constexpr uint32_t kAllow = SECCOMP_RET_ALLOW;
constexpr uint32_t kRefuse = SECCOMP_RET_ERRNO | EPERM;
constexpr uint32_t kMissing = SECCOMP_RET_ERRNO | ENOSYS;

constexpr uint32_t arg_low(int i) {
  return static_cast<uint32_t>(offsetof(seccomp_data, args) + 8 * i);
}
constexpr uint32_t arg_high(int i) { return arg_low(i) + 4; }

// The filter as a list of blocks, each beginning with a test of the system call number that
// skips the whole block when the number differs; a matching block always returns.
class FilterBuilder {
 public:
  FilterBuilder() {
    load(offsetof(seccomp_data, arch));
    code_.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0));
    code_.push_back(BPF_STMT(BPF_RET | BPF_K, kRefuse));
    load(offsetof(seccomp_data, nr));
#if defined(__x86_64__)
    // x32 numbers reach the same kernel entry points under other numbers.
    code_.push_back(BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, 0x40000000u, 0, 1));
    code_.push_back(BPF_STMT(BPF_RET | BPF_K, kRefuse));
#endif
  }

  void answer(long nr, uint32_t action) { block(nr, {BPF_STMT(BPF_RET | BPF_K, action)}); }

  // Allowed when (argument & mask) != 0.
  void allow_if_bits(long nr, int arg, uint32_t mask) {
    block(nr, {BPF_STMT(BPF_LD | BPF_W | BPF_ABS, arg_low(arg)),
               BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, mask, 0, 1),
               BPF_STMT(BPF_RET | BPF_K, kAllow), BPF_STMT(BPF_RET | BPF_K, kRefuse)});
  }

  // Allowed when the argument equals one of the values (64-bit comparison).
  void allow_if_equal(long nr, int arg, std::vector<uint64_t> values) {
    std::vector<sock_filter> body;
    for (uint64_t value : values) {
      body.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, arg_high(arg)));
      body.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(value >> 32), 0, 3));
      body.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, arg_low(arg)));
      body.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(value), 0, 1));
      body.push_back(BPF_STMT(BPF_RET | BPF_K, kAllow));
    }
    body.push_back(BPF_STMT(BPF_RET | BPF_K, kRefuse));
    block(nr, body);
  }

  std::vector<sock_filter> finish() {
    code_.push_back(BPF_STMT(BPF_RET | BPF_K, kRefuse));
    return code_;
  }

 private:
  void load(uint32_t offset) { code_.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offset)); }
  void block(long nr, const std::vector<sock_filter>& body) {
    // The block body changes the accumulator only on its own path, which always returns.
    code_.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(nr), 0,
                             static_cast<uint8_t>(body.size())));
    code_.insert(code_.end(), body.begin(), body.end());
  }
  std::vector<sock_filter> code_;
};

// The system calls every kernel filter allows: computing, memory and time.
constexpr long kComputing[] = {
#ifdef __NR_brk
    __NR_brk,
#endif
    __NR_munmap,          __NR_mremap,        __NR_mprotect,        __NR_madvise,
    __NR_futex,           __NR_set_robust_list, __NR_get_robust_list, __NR_rseq,
    __NR_membarrier,      __NR_rt_sigprocmask, __NR_rt_sigreturn,   __NR_sigaltstack,
    __NR_sched_yield,     __NR_sched_getaffinity, __NR_getpid,      __NR_gettid,
    __NR_getuid,          __NR_geteuid,       __NR_getgid,          __NR_getegid,
    __NR_clock_gettime,   __NR_clock_getres,  __NR_gettimeofday,
#ifdef __NR_time
    __NR_time,
#endif
    __NR_getrusage,       __NR_times,         __NR_sysinfo,         __NR_getrandom,
    __NR_uname,           __NR_restart_syscall, __NR_exit,          __NR_exit_group,
};

// What the kernel process itself does besides computing: a process for each statement,
// waiting for it and stopping it, reading and writing the descriptors it holds, and
// putting limits and the statement's filter on that process.
constexpr long kHostCalls[] = {
    __NR_wait4, __NR_kill,   __NR_read,     __NR_write,   __NR_close,
    __NR_pipe2, __NR_ppoll,  __NR_prctl,    __NR_seccomp, __NR_prlimit64,
    __NR_rt_sigaction,
#ifdef __NR_poll
    __NR_poll,
#endif
};

// Attempts at files, programs and sockets that a statement's filter reports (the call still
// fails with EPERM); counted by refused_outside_attempts().
constexpr long kOutsideCalls[] = {
#ifdef __NR_open
    __NR_open,
#endif
#ifdef __NR_creat
    __NR_creat,
#endif
#ifdef __NR_mkdir
    __NR_mkdir,
#endif
#ifdef __NR_unlink
    __NR_unlink,
#endif
#ifdef __NR_rename
    __NR_rename,
#endif
    __NR_openat,   __NR_openat2, __NR_execve, __NR_execveat, __NR_socket,
    __NR_mkdirat,  __NR_unlinkat, __NR_renameat2, __NR_chdir,
};

volatile sig_atomic_t g_outside_attempts = 0;

void on_outside_call(int, siginfo_t*, void* context) {
  g_outside_attempts = g_outside_attempts + 1;
  auto* uc = static_cast<ucontext_t*>(context);
#if defined(__x86_64__)
  uc->uc_mcontext.gregs[REG_RAX] = -EPERM;
#elif defined(__aarch64__)
  uc->uc_mcontext.regs[0] = static_cast<unsigned long long>(-EPERM);
#endif
}

enum class Role { host, statement };

std::vector<sock_filter> kernel_filter(Role role, int reply_fd, bool report_outside) {
  FilterBuilder f;
  for (long nr : kComputing) f.answer(nr, kAllow);
  // Sleeping is refused (not interruptible); the C library's sleeps then return at once.
  // Anonymous memory only: no mapping of a descriptor that the process has open.
  f.allow_if_bits(__NR_mmap, 3, MAP_ANONYMOUS);
  f.answer(__NR_clone3, kMissing);
  if (role == Role::host) {
    for (long nr : kHostCalls) f.answer(nr, kAllow);
    f.answer(__NR_clone, kAllow);
  } else {
    // Threads of this process, never new processes; clone3 reports itself missing so that
    // the C library falls back to clone, whose flags the filter can read.
    f.allow_if_bits(__NR_clone, 0, CLONE_THREAD);
    // Diagnostics on the standard output and error streams (both lead nowhere) and the
    // answer on its own descriptor; no other descriptor.
    std::vector<uint64_t> out{1, 2};
    if (reply_fd > 2) out.push_back(static_cast<uint64_t>(reply_fd));
    f.allow_if_equal(__NR_write, 0, out);
    f.allow_if_equal(__NR_writev, 0, {1, 2});
    // Resource limits may be read, not changed; signals only to this process (abort).
    f.allow_if_equal(__NR_prlimit64, 2, {0});
    f.allow_if_equal(__NR_tgkill, 0, {static_cast<uint64_t>(getpid())});
    if (report_outside)
      for (long nr : kOutsideCalls) f.answer(nr, SECCOMP_RET_TRAP);
  }
  f.allow_if_equal(__NR_ioctl, 1, {TCGETS});
  return f.finish();
}

bool install_filter(std::vector<sock_filter> code, std::string& reason) {
  if (kArch == 0) {
    reason = "the kernel sandbox is not available on this processor";
    return false;
  }
  sock_fprog program{static_cast<unsigned short>(code.size()), code.data()};
  // No new privileges and the filter itself apply to this thread and the threads it starts.
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
      syscall(__NR_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) != 0) {
    reason = std::string("the kernel sandbox cannot be installed: ") + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

bool install_kernel_sandbox(std::string& reason) {
  return install_filter(kernel_filter(Role::statement, -1, false), reason);
}

bool install_host_sandbox(std::string& reason) {
  return install_filter(kernel_filter(Role::host, -1, false), reason);
}

bool install_statement_sandbox(int reply_fd, std::string& reason) {
  struct sigaction action {};
  action.sa_sigaction = on_outside_call;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  if (sigaction(SIGSYS, &action, nullptr) != 0) {
    reason = std::string("the kernel sandbox cannot be installed: ") + std::strerror(errno);
    return false;
  }
  return install_filter(kernel_filter(Role::statement, reply_fd, true), reason);
}

long refused_outside_attempts() { return g_outside_attempts; }

}  // namespace tskernel
