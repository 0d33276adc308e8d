// Floating-point faults of a core that reports them itself, under the caller's settings.
#pragma once

#include <cfenv>

#include "platform/fp_guard.h"
#include "valuehelpers/structured_exceptions.h"

namespace matrixlib_detail {

// Sets the caller's pending flags aside on entry and puts them back on exit, so that check()
// sees only the faults of the work in between and none of them outlives the scope.
class FaultWatch {
 public:
  FaultWatch() noexcept {
    std::fegetexceptflag(&saved_, FE_ALL_EXCEPT);
    ts::fp_clear();
  }
  ~FaultWatch() {
    asm volatile("" ::: "memory");
    std::fesetexceptflag(&saved_, FE_ALL_EXCEPT);
  }
  FaultWatch(const FaultWatch&) = delete;
  FaultWatch& operator=(const FaultWatch&) = delete;

  // Throws the SE_FPE_Exception class of the first fault since entry.
  void check() const {
    const ts::FpFault raised = ts::fp_raised();
    if (ts::any_fault(raised)) throw_fp_fault(ts::fp_primary_fault(raised));
  }

 private:
  std::fexcept_t saved_;
};

}  // namespace matrixlib_detail
