// cTSRYFunction: the call of one registered function. Floating-point faults of the user
// function are read from the status flags when it returns and reported as error 0.
#include "function_call.h"

#include <cmath>

#include "host_link.h"
#include "platform/fp_guard.h"
#include "registration.h"
#include "services.h"
#include "temp_pool.h"
#include "wrappers.h"

namespace tsrydll {
namespace {

class cTSRYFunction : public cTSRYStackType {
 public:
  cTSRYFunction(TsHostWord frame, TsHostWord location, const AdapterFunctionRecord* entry)
      : cTSRYStackType(location), call_{frame, location}, record_(entry), mark_(pool_mark()) {
    pushed_ = push_call_context(call_);
    if (!pushed_) {
      record(kNotEnoughMemory, 0);
      return;
    }
    if (!record_ || !record_->function || record_->arg_count == 0 || record_->arg_count > 10 ||
        !record_->arg_types || record_->result_type == 0)
      { record(kInvalidDllFunction, 0); return; }
    n_ = record_->arg_count;
    for (int32_t k = 0; k < n_; ++k) {
      const int32_t type = record_->arg_types[k];
      const bool known = (type >= 0 && type <= 8) || type == USER_IN_FILE ||
                         type == USER_OUT_FILE || type == USER_FUNCTION;
      if (!known) { record(kInvalidPrototype, 0); return; }
      const ArgumentSignature* sig =
          record_->has_argument_function[k] ? &record_->argument_functions[k] : nullptr;
      args_[k] = make_wrapper(type, this, location, k, n_, sig, record_->folder);
      if (!args_[k]) { record(kNotEnoughMemory, 0); return; }
      if (!args_[k]->load_argument(false)) return;
    }
    if (record_->result_type < 1 || record_->result_type > 8)
      { record(kInvalidPrototype, 0); return; }
    result_ = make_wrapper(record_->result_type, this, location, 0, 0, nullptr, nullptr);
    if (!result_) { record(kNotEnoughMemory, 0); return; }
    complete_ = true;
  }

  ~cTSRYFunction() override {
    for (auto* w : args_) destroy_wrapper(w);
    destroy_wrapper(result_);
    pool_release_to(mark_);
    if (pushed_) pop_call_context(call_);
  }

  void run() {
    const TsHostCallbackTable& h = *host();
    if (!failed() && complete_) {  // a wrapper may refuse without recording an error
      double tol = 0.001;
      if (record_->pass_tol == 1) tol = h.tolerance(call_.frame, call_.location);
      int32_t origin = 0;
      double asked = 0;
      if (record_->pass_origin && h.option(call_.frame, call_.location, 3, &asked) != 0)
        origin = static_cast<int32_t>(std::floor(asked + 0.5));
      void* pointers[10] = {};
      for (int32_t k = 0; k < n_; ++k) pointers[k] = args_[k]->value_pointer();
      int32_t status = 0;
      ts::FpFault fault = ts::FpFault::none;
      {
        ts::FpGuard guard;
        status = call_user_function(record_->function, result_->result_pointer(), pointers, n_,
                                    record_->pass_tol, record_->pass_origin, tol, origin);
        fault = guard.check();
      }
      if (ts::any_fault(fault)) {
        record(kFloatingPoint, 0);
      } else if (status != 0) {
        decode(status);
      } else {
        for (int32_t k = 0; k < n_; ++k) {
          h.replace_top_by_matrix(0x804, nullptr, nullptr, 0, 0, 0);
          h.pop_or_push_zeros(1);
        }
        if (result_->store_result(1)) {
          pool_release_to(mark_);
          return;
        }
      }
    }
    report();
  }

 private:
  void decode(int32_t status) {
    const auto word = static_cast<uint32_t>(status);
    const int32_t k = static_cast<int32_t>(word & 0xFFFF);
    const int32_t a = static_cast<int32_t>(word >> 16);
    const int32_t count = record_->message_count ? *record_->message_count : 0;
    // Error 0 would name the entry before the group's texts.
    const int32_t code = k >= 1 && k <= count ? record_->message_base - 1 + k : kUnrecognizedError;
    const TsHostWord where = a >= 1 && a <= n_ ? location_of(a) : 0;
    record(code, where);
  }
  TsHostWord location_of(int32_t a) const { return host()->argument_location(a, n_, call_.location); }

  void report() {
    if (!failed()) record(kInvalidErrorCode, 0);
    pool_release_to(mark_);
    const TsHostCallbackTable& h = *host();
    if (code() >= 0) h.push_error(call_.frame, location(), code(), adapter_module());
    else h.push_error_negative(call_.frame, location(), -code(), adapter_module());
  }

  CallContext call_;
  const AdapterFunctionRecord* record_;
  size_t mark_;
  bool pushed_ = false;
  bool complete_ = false;
  int32_t n_ = 0;
  cTSRYDataType* args_[10] = {};
  cTSRYDataType* result_ = nullptr;
};

}  // namespace

void execute_function(TsHostWord frame, TsHostWord location, int32_t index) {
  if (index < 0 || index >= function_total() || !host()) return;
  cTSRYFunction call(frame, location, function_record(index));
  call.run();
}

}  // namespace tsrydll
