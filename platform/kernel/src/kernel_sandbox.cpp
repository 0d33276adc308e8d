#include "kernel_sandbox.h"

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/ioctl.h>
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

std::vector<sock_filter> kernel_filter() {
  FilterBuilder f;
  // Computing, memory and time.
  for (long nr : {
#ifdef __NR_brk
           static_cast<long>(__NR_brk),
#endif
           static_cast<long>(__NR_munmap), static_cast<long>(__NR_mremap),
           static_cast<long>(__NR_mprotect), static_cast<long>(__NR_madvise),
           static_cast<long>(__NR_futex), static_cast<long>(__NR_set_robust_list),
           static_cast<long>(__NR_get_robust_list), static_cast<long>(__NR_rseq),
           static_cast<long>(__NR_membarrier), static_cast<long>(__NR_rt_sigprocmask),
           static_cast<long>(__NR_rt_sigreturn), static_cast<long>(__NR_sigaltstack),
           static_cast<long>(__NR_sched_yield), static_cast<long>(__NR_sched_getaffinity),
           static_cast<long>(__NR_getpid), static_cast<long>(__NR_gettid),
           static_cast<long>(__NR_getuid), static_cast<long>(__NR_geteuid),
           static_cast<long>(__NR_getgid), static_cast<long>(__NR_getegid),
           static_cast<long>(__NR_clock_gettime), static_cast<long>(__NR_clock_getres),
           static_cast<long>(__NR_gettimeofday),
#ifdef __NR_time
           static_cast<long>(__NR_time),
#endif
           static_cast<long>(__NR_getrusage), static_cast<long>(__NR_times),
           static_cast<long>(__NR_sysinfo), static_cast<long>(__NR_getrandom),
           static_cast<long>(__NR_uname), static_cast<long>(__NR_restart_syscall),
           static_cast<long>(__NR_exit), static_cast<long>(__NR_exit_group)})
    f.answer(nr, kAllow);
  // Sleeping is refused (not interruptible); the C library's sleeps then return at once.
  // Anonymous memory only: no mapping of a descriptor that the process has open.
  f.allow_if_bits(__NR_mmap, 3, MAP_ANONYMOUS);
  // Threads of this process, never new processes; clone3 reports itself missing so that the
  // C library falls back to clone, whose flags the filter can read.
  f.allow_if_bits(__NR_clone, 0, CLONE_THREAD);
  f.answer(__NR_clone3, kMissing);
  // Diagnostics on the standard output and error streams; no other descriptor.
  f.allow_if_equal(__NR_write, 0, {1, 2});
  f.allow_if_equal(__NR_writev, 0, {1, 2});
  f.allow_if_equal(__NR_ioctl, 1, {TCGETS});
  // Resource limits may be read, not changed; signals only to this process (abort).
  f.allow_if_equal(__NR_prlimit64, 2, {0});
  f.allow_if_equal(__NR_tgkill, 0, {static_cast<uint64_t>(getpid())});
  return f.finish();
}

}  // namespace

bool install_kernel_sandbox(std::string& reason) {
  if (kArch == 0) {
    reason = "the kernel sandbox is not available on this processor";
    return false;
  }
  std::vector<sock_filter> code = kernel_filter();
  sock_fprog program{static_cast<unsigned short>(code.size()), code.data()};
  // No new privileges and the filter itself apply to this thread and the threads it starts.
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
      syscall(__NR_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) != 0) {
    reason = std::string("the kernel sandbox cannot be installed: ") + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace tskernel
