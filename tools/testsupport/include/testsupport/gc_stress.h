// The collector's stress count (TESSARY_GC_STRESS) changed for one scope; the count and phase
// that the run was given come back after it.
#pragma once

#include <algorithm>

#include "gcext/ts_gc.h"

namespace ts::testing {

class ScopedGcStress {
 public:
  explicit ScopedGcStress(unsigned every)
      : saved_(ts_gc_stress()), saved_phase_(ts_gc_stress_phase()) {
    ts_gc_set_stress(every);
  }
  ~ScopedGcStress() {
    ts_gc_set_stress(saved_);
    ts_gc_set_stress_phase(saved_phase_);
  }
  ScopedGcStress(const ScopedGcStress&) = delete;
  ScopedGcStress& operator=(const ScopedGcStress&) = delete;

 private:
  unsigned saved_;
  unsigned saved_phase_;
};

// For tests that build many thousand values, where a collection at every allocation would
// take quadratic time: when stress is on, a collection at most every `every` allocations.
inline unsigned stress_at_most(unsigned every) {
  const unsigned now = ts_gc_stress();
  return now == 0 ? 0 : std::max(now, every);
}

}  // namespace ts::testing
