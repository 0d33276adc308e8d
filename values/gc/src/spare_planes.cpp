// Released outside planes kept for the next plane of about their size: their pages stay
// mapped and warm, so the next plane needs no fresh pages (page faults, pages cleared by the
// system, huge-page compaction) — what large results made one after the other paid for most.
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

#include "gc_roots.h"
#include "gcext/ts_gc.h"

namespace {

constexpr size_t MAX_SPARES = 8;
// Spares may hold as many bytes as the live planes, and this much in any case.
constexpr size_t MIN_SPARE_BYTES = size_t{16} << 20;

struct Spare {
  double* block;
  size_t capacity;  // doubles
};

struct Spares {
  std::mutex lock;
  std::vector<Spare> kept;
  size_t bytes = 0;
};

// Never destroyed: planes may be released by finalisers at exit.
Spares& spares() {
  static auto* s = new Spares;
  return *s;
}

}  // namespace

namespace tsgc {

double* take_spare_plane(size_t n, size_t& capacity) {
  Spares& s = spares();
  const std::lock_guard<std::mutex> hold(s.lock);
  size_t best = s.kept.size();
  // The smallest that fits, and not much larger: a small plane does not take a large block.
  for (size_t i = 0; i < s.kept.size(); ++i) {
    const size_t c = s.kept[i].capacity;
    if (c >= n && c - n <= n / 4 && (best == s.kept.size() || c < s.kept[best].capacity)) best = i;
  }
  if (best == s.kept.size()) return nullptr;
  const Spare found = s.kept[best];
  s.kept.erase(s.kept.begin() + static_cast<std::ptrdiff_t>(best));
  s.bytes -= found.capacity * sizeof(double);
  capacity = found.capacity;
  return found.block;
}

void keep_or_free_plane(double* block, size_t capacity, size_t live_bytes) {
  const size_t bytes = capacity * sizeof(double);
  const size_t limit = live_bytes > MIN_SPARE_BYTES ? live_bytes : MIN_SPARE_BYTES;
  Spares& s = spares();
  {
    const std::lock_guard<std::mutex> hold(s.lock);
    if (s.kept.size() < MAX_SPARES && bytes <= limit && s.bytes + bytes <= limit) {
      try {
        s.kept.push_back({block, capacity});
        s.bytes += bytes;
        return;
      } catch (const std::bad_alloc&) {
      }
    }
  }
  std::free(block);
}

}  // namespace tsgc

extern "C" {

size_t ts_spare_plane_bytes(void) {
  Spares& s = spares();
  const std::lock_guard<std::mutex> hold(s.lock);
  return s.bytes;
}

void ts_drop_spare_planes(void) {
  std::vector<Spare> gone;
  {
    Spares& s = spares();
    const std::lock_guard<std::mutex> hold(s.lock);
    gone.swap(s.kept);
    s.bytes = 0;
  }
  for (const Spare& spare : gone) std::free(spare.block);
}

}  // extern "C"
