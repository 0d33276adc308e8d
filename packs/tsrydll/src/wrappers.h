// Wrappers of user-function arguments and results: each converts the host value at its
// stack position into the record a user function reads, and a filled record back into a host
// value. Every refusal records an error code (the built-in message table) on its owner.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "xfnabi/tessary_xfn.h"

namespace tsrydll {

// Built-in error codes (indices of the built-in message table).
enum ErrorCode : int32_t {
  kFloatingPoint = 0, kGeneralProtection = 1, kNullPointer = 2, kMustBeScalar = 3,
  kMustBeArray = 4, kMustBeVector = 5, kMustBeFunction = 6, kMustBeImaginary = 7,
  kSubscriptTooLarge = 8, kInvalidDllFunction = 9, kInvalidErrorCode = 10,
  kIllegalContext = 11, kInvalidPrototype = 12, kMustBeInteger = 13, kNoReturnArray = 14,
  kNotEnoughMemory = 15, kIncompatibleDimensions = 16, kMustBeReal = 17,
  kUnrecognizedError = 18, kIntegerTooLarge = 19, kIntegerTooSmall = 20, kStringRequired = 21
};

// Collects the first error of one call (or one service request).
class cTSRYStackType {
 public:
  explicit cTSRYStackType(TsHostWord location = 0) : default_location_(location) {}
  virtual ~cTSRYStackType() = default;
  // Keeps (code, location) unless an error is recorded already; location 0 names the call.
  void record(int32_t code, TsHostWord location);
  bool failed() const { return recorded_; }
  int32_t code() const { return code_; }
  TsHostWord location() const { return location_; }

 private:
  TsHostWord default_location_;
  bool recorded_ = false;
  int32_t code_ = 0;
  TsHostWord location_ = 0;
};

// The signature of a function-typed argument: result type, count, types.
struct ArgumentSignature {
  int32_t result_type = 0;
  int32_t count = 0;
  const int32_t* types = nullptr;
};

class cTSRYDataType {
 public:
  // With count > 0: argument index of count (stack position count - index, location from host
  // slot 32); with count 0: the result, at the top, located at `location`.
  cTSRYDataType(cTSRYStackType* owner, TsHostWord location, int32_t index, int32_t count);
  virtual ~cTSRYDataType() = default;
  cTSRYDataType(const cTSRYDataType&) = delete;
  cTSRYDataType& operator=(const cTSRYDataType&) = delete;

  virtual int32_t type_code() const = 0;
  virtual void* value_pointer() { return record(); }
  virtual void* result_pointer() { return record(); }
  virtual bool load_argument(bool copy) = 0;
  virtual bool load_preallocated() { return false; }
  // Pushes exactly one value (mode 0 copy, 1 hand over).
  virtual bool store_result(int32_t mode) = 0;
  // Adopts the record a caller hands over (TessaryEvaluate's argument records).
  virtual bool take(const void* record);
  // Takes the next record pointer of a variable argument list; a null pointer records 2.
  bool take_from_arg_list(va_list* ap);
  virtual void* record() = 0;

  void fail(int32_t code) { owner_->record(code, location_); }
  int32_t position() const { return position_; }
  void set_position(int32_t p) { position_ = p; }
  cTSRYStackType* owner() const { return owner_; }

 protected:
  cTSRYStackType* owner_;
  TsHostWord location_;
  int32_t position_;
};

// A new wrapper for a type code (0 to 8, 13, 14, 15); null for another code. Wrappers live in
// memory the collector scans, because their records may hold engine storage.
cTSRYDataType* make_wrapper(int32_t type, cTSRYStackType* owner, TsHostWord location,
                            int32_t index, int32_t count, const ArgumentSignature* signature,
                            const char* folder);
void destroy_wrapper(cTSRYDataType* w);

// Evaluation of a function-typed argument (TessaryEvaluate and its preallocated form).
void* evaluate_argument_function(void* handle, void* result, bool prealloc, va_list* ap,
                                 bool* ok);

}  // namespace tsrydll
