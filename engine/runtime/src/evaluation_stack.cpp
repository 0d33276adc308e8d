#include "evaluation_stack.h"

#define GC_THREADS
#include <gc/gc.h>
#include <sys/mman.h>

#include <cstdint>
#include <exception>
#include <utility>

#include "gcext/ts_gc.h"
#include "interpreter_run.h"
#include "machine_stack.h"
#include "platform/thread_stack.h"

#if defined(__SANITIZE_ADDRESS__)
#define TS_ASAN_FIBERS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TS_ASAN_FIBERS 1
#endif
#endif
#ifdef TS_ASAN_FIBERS
#include <sanitizer/common_interface_defs.h>
#endif

// The switch is written for x86-64; on other machines the thread's own stack serves.
#if defined(__x86_64__)

namespace {

constexpr size_t PAGE = 4096;
constexpr size_t SMALLEST = size_t{16} << 20;  // below this the thread's own stack serves
constexpr size_t KEPT = size_t{1} << 20;       // pages at the top kept between evaluations
// The part of the thread's stack below the switching frame that stays a root too: the frames
// that run while the stack bottom the collector knows is the other stack's.
constexpr size_t SWITCH_FRAMES = 16384;

// The thread's evaluation stack: a guard page at its low end, then the stack.
struct Region {
  char* base = nullptr;
  size_t size = 0;
  bool running = false;  // the thread runs on it now
  bool refused = false;  // no address space for it: the thread's own stack serves
  ~Region() {
    if (base != nullptr) munmap(base, size);
  }
  char* top() const { return base + size; }
};
thread_local Region region;

bool make_region() {
  if (region.base != nullptr) return true;
  if (region.refused) return false;
  for (size_t size = EVALUATION_STACK_BYTES; size >= SMALLEST; size /= 2) {
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (p == MAP_FAILED) continue;
    if (mprotect(p, PAGE, PROT_NONE) != 0) {
      munmap(p, size);
      break;
    }
    region.base = static_cast<char*>(p);
    region.size = size;
    return true;
  }
  region.refused = true;
  return false;
}

struct Switch {
  void (*work)(void*);
  void* arg;
  std::exception_ptr error;
  void* caller_sp = nullptr;  // where each side's registers were left by the last switch
  void* callee_sp = nullptr;
#ifdef TS_ASAN_FIBERS
  void* fake_stack = nullptr;
  const void* caller_bottom = nullptr;
  size_t caller_size = 0;
#endif
};
thread_local Switch* current = nullptr;

// Runs on the evaluation stack.
void entry() {
  Switch& s = *current;
#ifdef TS_ASAN_FIBERS
  __sanitizer_finish_switch_fiber(nullptr, &s.caller_bottom, &s.caller_size);
#endif
  {
    ScopedThreadStack on(region.base + PAGE, region.size - PAGE);
    // A machine-stack limit met on another stack says nothing about this one.
    InterpreterState& state = *interpreter_thread_state();
    char* const limit = std::exchange(state.stack_limit, nullptr);
    try {
      s.work(s.arg);
    } catch (...) {
      s.error = std::current_exception();
    }
    state.stack_limit = limit;
  }
#ifdef TS_ASAN_FIBERS
  __sanitizer_start_switch_fiber(nullptr, s.caller_bottom, s.caller_size);
#endif
}

}  // namespace

// The switch between the two stacks: the callee-saved registers and the floating-point control
// words pushed on the stack left, its place stored in *save, the other stack's taken from `to`.
// Unlike swapcontext it leaves the signal mask alone (two system calls a switch, three with
// getcontext). The evaluation stack starts at eval_stack_start, which calls eval_stack_entry
// on an aligned frame; that never returns (it switches back).
extern "C" {
__attribute__((visibility("hidden"))) void ts_eval_stack_switch(void** save, void* to);
__attribute__((visibility("hidden"))) void ts_eval_stack_start();
__attribute__((visibility("hidden"), noreturn, used)) void ts_eval_stack_entry() {
  entry();
  Switch& s = *current;
  ts_eval_stack_switch(&s.callee_sp, s.caller_sp);
  __builtin_trap();
}
}

asm(R"(
  .text
  .p2align 4
  .globl ts_eval_stack_switch
  .hidden ts_eval_stack_switch
  .type ts_eval_stack_switch, @function
ts_eval_stack_switch:
  .cfi_startproc
  endbr64
  pushq %rbp
  pushq %rbx
  pushq %r12
  pushq %r13
  pushq %r14
  pushq %r15
  subq $16, %rsp
  fnstcw (%rsp)
  stmxcsr 8(%rsp)
  movq %rsp, (%rdi)
  movq %rsi, %rsp
  fldcw (%rsp)
  ldmxcsr 8(%rsp)
  addq $16, %rsp
  popq %r15
  popq %r14
  popq %r13
  popq %r12
  popq %rbx
  popq %rbp
  ret
  .cfi_endproc
  .size ts_eval_stack_switch, .-ts_eval_stack_switch

  .p2align 4
  .globl ts_eval_stack_start
  .hidden ts_eval_stack_start
  .type ts_eval_stack_start, @function
ts_eval_stack_start:
  endbr64
  xorl %ebp, %ebp
  andq $-16, %rsp
  call ts_eval_stack_entry@PLT
  ud2
  .size ts_eval_stack_start, .-ts_eval_stack_start
)");

namespace {

// The first frame of the evaluation stack, as ts_eval_stack_switch leaves one: the control
// words, six registers, then the address it returns to.
void* first_frame(char* top) {
  constexpr size_t WORDS = 2 + 6 + 1;
  auto* frame = reinterpret_cast<uint64_t*>(top) - (WORDS + 1);  // 16-byte aligned
  uint16_t control = 0;
  uint32_t mxcsr = 0;
  asm volatile("fnstcw %0" : "=m"(control));
  asm volatile("stmxcsr %0" : "=m"(mxcsr));
  frame[0] = control;
  frame[1] = mxcsr;
  for (size_t k = 2; k < 8; ++k) frame[k] = 0;
  frame[8] = reinterpret_cast<uint64_t>(&ts_eval_stack_start);
  frame[9] = 0;
  return frame;
}

void* GC_CALLBACK set_stack_bottom(void* bottom) {
  GC_set_stackbottom(nullptr, static_cast<GC_stack_base*>(bottom));
  return nullptr;
}

// An address at least `bytes` below the caller's frame, the pages down to it touched.
__attribute__((noinline)) uintptr_t touched_below(size_t bytes) {
  volatile char* pad = static_cast<volatile char*>(__builtin_alloca(bytes));
  for (size_t k = 0; k < bytes; k += PAGE) pad[k] = 0;
  return reinterpret_cast<uintptr_t>(pad);
}

}  // namespace

#endif  // __x86_64__

void run_on_evaluation_stack(void (*work)(void*), void* arg) {
#if !defined(__x86_64__)
  work(arg);
#else
  if (region.running || !GC_thread_is_registered() || !make_region()) {
    work(arg);
    return;
  }
  Switch s{work, arg, nullptr};
  s.callee_sp = first_frame(region.top());

  // While the work runs, the collector scans the thread from its place on the evaluation stack
  // up to that stack's top, and the thread's own stack from below this frame to its bottom.
  GC_stack_base own_bottom{};
  GC_get_my_stackbottom(&own_bottom);
  auto* low = reinterpret_cast<sAnyval**>(touched_below(SWITCH_FRAMES) & ~uintptr_t{15});
  auto* high = static_cast<sAnyval**>(own_bottom.mem_base);
  ts_set_stack_root(&low, &high);
  GC_stack_base evaluation_bottom{};
  evaluation_bottom.mem_base = region.top();
  GC_call_with_alloc_lock(set_stack_bottom, &evaluation_bottom);

  region.running = true;
  current = &s;
  take_deepest_stack_point();
#ifdef TS_ASAN_FIBERS
  __sanitizer_start_switch_fiber(&s.fake_stack, region.base + PAGE, region.size - PAGE);
#endif
  ts_eval_stack_switch(&s.caller_sp, s.callee_sp);
#ifdef TS_ASAN_FIBERS
  __sanitizer_finish_switch_fiber(s.fake_stack, nullptr, nullptr);
#endif
  current = nullptr;
  region.running = false;

  GC_call_with_alloc_lock(set_stack_bottom, &own_bottom);
  ts_delete_stack(&low);
  // A deep evaluation leaves many pages behind: they go back to the system.
  if (take_deepest_stack_point() < reinterpret_cast<uintptr_t>(region.top() - KEPT))
    madvise(region.base + PAGE, region.size - PAGE - KEPT, MADV_DONTNEED);
  if (s.error) std::rethrow_exception(s.error);
#endif
}
