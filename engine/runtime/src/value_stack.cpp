#include "runtime/value_stack.h"

#include <sys/mman.h>

#include <algorithm>

namespace {

size_t round_up(size_t n, size_t unit) { return (n + unit - 1) / unit * unit; }

char* reserve(size_t bytes) {
  void* p = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return p == MAP_FAILED ? nullptr : static_cast<char*>(p);
}

bool commit(char* start, size_t bytes) {
  return mprotect(start, bytes, PROT_READ | PROT_WRITE) == 0;
}

// Reservations given back by stacks of this thread, kept for the next stack of the same size:
// an evaluation then costs no mapping of its own.
struct Reservation {
  char* base = nullptr;
  size_t reserved = 0;
  size_t committed = 0;
};
struct StackCache {
  static constexpr int SIZE = 4;
  Reservation kept[SIZE];
  int count = 0;
  ~StackCache() {
    for (int k = 0; k < count; ++k) munmap(kept[k].base, kept[k].reserved);
  }
  bool take(size_t reserved, Reservation* out) {
    for (int k = count - 1; k >= 0; --k) {
      if (kept[k].reserved != reserved) continue;
      *out = kept[k];
      kept[k] = kept[--count];
      return true;
    }
    return false;
  }
  bool give(const Reservation& r) {
    if (count == SIZE) return false;
    kept[count++] = r;
    return true;
  }
};
thread_local StackCache cache;

}  // namespace

ValueStack::ValueStack(size_t commit_bytes, size_t reserve_bytes) {
  size_t c = round_up(round_up(commit_bytes, 4), PAGE);
  if (c == 0) c = PAGE;
  size_t r = round_up(reserve_bytes != 0 ? reserve_bytes : 4 * c, PAGE);
  if (Reservation kept; cache.take(r, &kept) && kept.committed == std::min(c, r)) {
    reserved_size_ = kept.reserved;
    committed_size_ = kept.committed;
    reservation_start_ = kept.base;
    reservation_end_ = kept.base + kept.reserved;
    committed_end_ = reservation_end_;
    committed_start_ = committed_end_ - kept.committed;
    return;
  } else if (kept.base != nullptr) {
    munmap(kept.base, kept.reserved);
  }
  char* base = reserve(r);
  while (base == nullptr && r > PAGE) {
    r = round_up(r / 2, PAGE);
    base = reserve(r);
  }
  if (base == nullptr) return;
  if (r < c) c = r;
  if (!commit(base + r - c, c)) {
    munmap(base, r);
    return;
  }
  reserved_size_ = r;
  committed_size_ = c;
  reservation_start_ = base;
  reservation_end_ = base + r;
  committed_end_ = reservation_end_;
  committed_start_ = committed_end_ - c;
}

ValueStack::~ValueStack() {
  if (reservation_start_ == nullptr) return;
  // A stack that grew is given back to the system: the next one starts small again.
  if (grown_ || !cache.give({reservation_start_, reserved_size_, committed_size_}))
    munmap(reservation_start_, reserved_size_);
}

bool ValueStack::grow() {
  size_t size = committed_size_ + GROWTH;
  if (size > reserved_size_) size = committed_size_ + PAGE;
  if (size > reserved_size_ || reservation_start_ == nullptr) return false;
  char* start = committed_end_ - size;
  if (!commit(start, size)) return false;
  committed_size_ = size;
  committed_start_ = start;
  grown_ = true;
  return true;
}
