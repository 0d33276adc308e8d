// Kernel output text: the reader never crashes, always answers a value, and fails only with
// its own message keys. The collector is created through its ProgID: run with TESSARY_HOME
// set to the build home.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzz_collector.h"
#include "platform/class_table.h"
#include "symbridge/kernel_output.h"
#include "values/allocator.h"
#include "values/message_keys.h"
#include "values/views.h"

namespace {

ItsAllocator* allocator() { return fuzz::collector(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const sAnyval* v = translate_kernel_output(allocator(), reinterpret_cast<const char*>(data), size);
  if (v == nullptr) std::abort();
  if (v->type == Err) {
    const sString* key = as<sError>(v)->description;
    if (key == nullptr || (std::strcmp(key->data.val, keys::COULD_NOT_PARSE) != 0 &&
                           std::strcmp(key->data.val, keys::INVAL_INTEGRAL) != 0))
      std::abort();
  }
  return 0;
}
