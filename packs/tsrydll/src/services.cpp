#include "services.h"

#include <cstring>
#include <vector>

#include "host_link.h"
#include "temp_pool.h"
#include "wrappers.h"

namespace tsrydll {
namespace {

constexpr uint64_t kMaxTransform = 8000000;

// Column tables and one block per wanted part, from engine memory.
bool make_array(UserComplexArray* a, uint32_t rows, uint32_t cols, bool real, bool imag) {
  *a = UserComplexArray{};
  const uint64_t n = uint64_t{rows} * cols;
  if (rows == 0 || cols == 0 || n > kMaxTransform) return false;
  for (auto [want, table] : {std::pair{real, &a->real}, std::pair{imag, &a->imag}}) {
    if (!want) continue;
    auto** t = static_cast<double**>(service_allocate(static_cast<uint32_t>(cols * sizeof(double*))));
    auto* block = static_cast<double*>(service_allocate(static_cast<uint32_t>(n * sizeof(double))));
    if (!t || !block) return false;
    for (uint32_t c = 0; c < cols; ++c) t[c] = block + uint64_t{c} * rows;
    *table = t;
  }
  a->rows = rows;
  a->cols = cols;
  return true;
}

std::vector<CallContext>& contexts() {
  static auto* stack = new std::vector<CallContext>;
  return *stack;
}

// The transform of slot 34 on an array record of the input type; the result copied into new
// arrays of the output record.
int32_t transform(const void* input, void* output, int32_t input_type, int32_t direction) {
  CallContext call{};
  if (!current_call(&call) || !host() || !input || !output) return 0;
  if (input_type != USER_COMPLEX_ARRAY && input_type != USER_COMPLEX_VECTOR &&
      input_type != USER_REAL_MATRIX && input_type != USER_REAL_VECTOR)
    return 0;
  const bool matrix = input_type == USER_COMPLEX_ARRAY || input_type == USER_REAL_MATRIX;
  cTSRYStackType errors(call.location);
  const size_t mark = pool_mark();
  cTSRYDataType* in = make_wrapper(input_type, &errors, call.location, 0, 0, nullptr, nullptr);
  cTSRYDataType* out = nullptr;
  int32_t answer = 0;
  const TsHostCallbackTable& h = *host();
  if (in && in->take(input)) {
    h.pop_or_push_zeros(-1);
    if (in->store_result(0)) {
      if (h.complex_fft(call.location, call.frame, direction, 0) == 0) {
        out = make_wrapper(matrix ? USER_COMPLEX_ARRAY : USER_COMPLEX_VECTOR, &errors,
                           call.location, 0, 0, nullptr, nullptr);
        if (out && out->load_argument(true)) {
          answer = 1;
          if (matrix) {
            const auto& r = *static_cast<const UserComplexArray*>(out->record());
            auto& o = *static_cast<UserComplexArray*>(output);
            const uint64_t n = uint64_t{r.rows} * r.cols;
            if (n > kMaxTransform) answer = 0;
            UserComplexArray made{};
            if (answer && !make_array(&made, r.rows, r.cols, r.real != nullptr, r.imag != nullptr))
              answer = 0;
            for (uint32_t c = 0; answer && c < r.cols; ++c) {
              if (r.real) std::memcpy(made.real[c], r.real[c], r.rows * sizeof(double));
              if (r.imag) std::memcpy(made.imag[c], r.imag[c], r.rows * sizeof(double));
            }
            if (answer) o = made;
          } else {
            const auto& r = *static_cast<const UserComplexVector*>(out->record());
            auto& o = *static_cast<UserComplexVector*>(output);
            if (r.length > kMaxTransform) answer = 0;
            UserComplexVector made{r.length, nullptr, nullptr};
            const size_t bytes = r.length * sizeof(double);
            if (answer && r.real && !(made.real = static_cast<double*>(service_allocate(static_cast<uint32_t>(bytes))))) answer = 0;
            if (answer && r.imag && !(made.imag = static_cast<double*>(service_allocate(static_cast<uint32_t>(bytes))))) answer = 0;
            if (answer) {
              if (r.real) std::memcpy(made.real, r.real, bytes);
              if (r.imag) std::memcpy(made.imag, r.imag, bytes);
              o = made;
            }
          }
        }
      }
      h.pop_or_push_zeros(2);
    } else {
      h.pop_or_push_zeros(1);
    }
  }
  destroy_wrapper(out);
  destroy_wrapper(in);
  pool_release_to(mark);
  return answer;
}

}  // namespace

bool push_call_context(CallContext c) {
  try {
    contexts().push_back(c);
    return true;
  } catch (...) {
    return false;
  }
}

void pop_call_context(CallContext c) {
  auto& s = contexts();
  if (!s.empty() && s.back().frame == c.frame && s.back().location == c.location) s.pop_back();
}

bool current_call(CallContext* out) {
  if (contexts().empty()) return false;
  *out = contexts().back();
  return true;
}

void reset_call_contexts() { contexts().clear(); }

int32_t service_is_user_interrupted() { return host() ? host()->interrupted(1) : 0; }

void* service_allocate(uint32_t size) {
  ItsAllocator* gc = engine_allocator();
  if (!gc || size > 0x7FFFFFF0u) return nullptr;
  unsigned char* block = nullptr;
  // A failure answers null: no exception may cross the user library's frames.
  if (FAILED(gc->gcAlloc(&block, static_cast<int32_t>(size)))) return nullptr;
  return block;
}

void service_free(void* block) {
  if (ItsAllocator* gc = engine_allocator(); gc && block) gc->gcFree(static_cast<unsigned char*>(block));
}

int32_t service_inverse_fft(const void* input, void* output, int32_t input_type) {
  return transform(input, output, input_type, -1);
}
int32_t service_forward_fft(const void* input, void* output, int32_t input_type) {
  return transform(input, output, input_type, 1);
}

double service_uniform() { return host() ? host()->uniform_random() : 0.0; }

// The host leaves slots 44 to 46 empty: 14 finds the array still on top and fails, 15 gives
// the scalar back as a 1 x 1 array.
int32_t service_slot14(UserComplexArray* array, double*) {
  CallContext call{};
  if (!array || !current_call(&call) || !host()) return 0;
  host()->slot44(call.frame, call.location);
  return 0;
}

int32_t service_slot15(const double* scalar, UserComplexArray* out) {
  CallContext call{};
  if (!scalar || !out || !current_call(&call) || !host()) return 0;
  host()->slot45(call.frame, call.location);
  UserComplexArray made{};
  if (!make_array(&made, 1, 1, true, false)) return 0;
  made.real[0][0] = *scalar;
  *out = made;
  return 1;
}

int32_t service_slot16(TsHostWord a, TsHostWord b) { return host() ? host()->slot46(a, b) : 0; }

int32_t service_slot17(TsHostWord frame, TsHostWord location) {
  if (host()) host()->slot44(frame, location);
  return 0;
}
int32_t service_slot18(TsHostWord frame, TsHostWord location) {
  if (host()) host()->slot45(frame, location);
  return 0;
}

}  // namespace tsrydll
