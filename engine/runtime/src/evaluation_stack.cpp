#include "evaluation_stack.h"

#define GC_THREADS
#include <gc/gc.h>
#include <sys/mman.h>
#include <ucontext.h>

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
  ucontext_t caller;
  ucontext_t callee;
#ifdef TS_ASAN_FIBERS
  void* fake_stack = nullptr;
  const void* caller_bottom = nullptr;
  size_t caller_size = 0;
#endif
};
thread_local Switch* current = nullptr;

// Runs on the evaluation stack; returning resumes the caller (the context's link).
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

void run_on_evaluation_stack(void (*work)(void*), void* arg) {
  if (region.running || !GC_thread_is_registered() || !make_region()) {
    work(arg);
    return;
  }
  Switch s{work, arg, nullptr, {}, {}};
  if (getcontext(&s.callee) != 0) {
    work(arg);
    return;
  }
  s.callee.uc_stack.ss_sp = region.base + PAGE;
  s.callee.uc_stack.ss_size = region.size - PAGE;
  s.callee.uc_link = &s.caller;
  makecontext(&s.callee, entry, 0);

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
  swapcontext(&s.caller, &s.callee);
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
}
