// A stand-in of the outside image-processing pack for tests: its four entries record their
// arguments and answer their first value argument unchanged.
#include <cstring>
#include <initializer_list>

#include "standin_record.h"

namespace {

outside_standin::Call last{};
int calls = 0;

void* record(const char* entry, std::initializer_list<void*> args) {
  last = {};
  std::strncpy(last.entry, entry, sizeof last.entry - 1);
  for (void* a : args) last.args[last.count++] = a;
  ++calls;
  return last.args[1];
}

}  // namespace

#define STANDIN extern "C" __attribute__((visibility("default")))

STANDIN const outside_standin::Call* standin_last_call(int* count) {
  *count = calls;
  return &last;
}
STANDIN void* imgread_raw(void* ctx, void* a1, void* a2, void* a3, void* a4, void* a5, void* a6, void* cwd) {
  return record("imgread_raw", {ctx, a1, a2, a3, a4, a5, a6, cwd});
}
STANDIN void* imgwrite_raw(void* ctx, void* a1, void* a2, void* a3, void* a4, void* cwd) {
  return record("imgwrite_raw", {ctx, a1, a2, a3, a4, cwd});
}
STANDIN void* imgwrite_gray(void* ctx, void* matrix, void* file, void* cwd) {
  return record("imgwrite_gray", {ctx, matrix, file, cwd});
}
STANDIN void* imgwrite_rgb(void* ctx, void* matrix, void* file, void* cwd) {
  return record("imgwrite_rgb", {ctx, matrix, file, cwd});
}
