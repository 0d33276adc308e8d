// A stand-in of the outside image-processing pack for tests: its four entries record their
// arguments and answer their first value argument unchanged.
#include <cstring>
#include <initializer_list>

#include "standin_record.h"

// The engine's types, by name only: the entries have the signatures the pack is called with.
struct Anyval;
struct XfnCallContext;
using V = Anyval*;
using Ctx = XfnCallContext*;

namespace {

outside_standin::Call last{};
int calls = 0;

V record(const char* entry, std::initializer_list<void*> args) {
  last = {};
  std::strncpy(last.entry, entry, sizeof last.entry - 1);
  for (void* a : args) last.args[last.count++] = a;
  ++calls;
  return static_cast<V>(last.args[1]);
}

}  // namespace

#define STANDIN extern "C" __attribute__((visibility("default")))

STANDIN const outside_standin::Call* standin_last_call(int* count) {
  *count = calls;
  return &last;
}
STANDIN V imgread_raw(Ctx ctx, V a1, V a2, V a3, V a4, V a5, V a6, V cwd) {
  return record("imgread_raw", {ctx, a1, a2, a3, a4, a5, a6, cwd});
}
STANDIN V imgwrite_raw(Ctx ctx, V a1, V a2, V a3, V a4, V cwd) {
  return record("imgwrite_raw", {ctx, a1, a2, a3, a4, cwd});
}
STANDIN V imgwrite_gray(Ctx ctx, V matrix, V file, V cwd) {
  return record("imgwrite_gray", {ctx, matrix, file, cwd});
}
STANDIN V imgwrite_rgb(Ctx ctx, V matrix, V file, V cwd) {
  return record("imgwrite_rgb", {ctx, matrix, file, cwd});
}
