// Frame operations: every value on the stack sits in a collector handle, a root of the
// collector for as long as it is on the stack.
#include "call_frame.h"

#include "collector/garbage_collector.h"
#include "values/errors.h"

namespace oldxfn {
namespace {

CallFrame* g_current = nullptr;

}  // namespace

CallFrame* current_frame() { return g_current; }
CallFrame** current_frame_slot() { return &g_current; }
void reset_frames() { g_current = nullptr; }

CallFrame::CallFrame(XfnCallContext* ctx) : ctx_(ctx), enclosing_(g_current) {
  void* gc = nullptr;
  if (ctx && ctx->gc && SUCCEEDED(ctx->gc->QueryInterface(IGarbageCollector::iid, &gc)))
    collector_ = static_cast<IGarbageCollector*>(gc);
  g_current = this;
}

CallFrame::~CallFrame() {
  while (!stack_.empty()) pop();
  if (collector_) collector_->Release();
  g_current = enclosing_;
}

void CallFrame::push(Anyval* value) {
  if (!collector_) throw_gc_alloc_failure();
  sAnyval** cell = nullptr;
  if (FAILED(collector_->AllocHandle(&cell)) || !cell) throw_gc_alloc_failure();
  *cell = value;
  try {
    stack_.push_back(cell);
  } catch (...) {
    collector_->RemoveHandle(cell);
    throw;
  }
}

Anyval* CallFrame::pop() {
  if (stack_.empty()) return nullptr;
  auto** cell = static_cast<sAnyval**>(stack_.back());
  stack_.pop_back();
  Anyval* value = static_cast<Anyval*>(*cell);
  *cell = nullptr;
  collector_->RemoveHandle(cell);
  return value;
}

Anyval* CallFrame::at(int32_t position) const {
  if (stack_.empty()) return nullptr;
  const int32_t n = size();
  if (position < 1 || position > n) position = 1;
  return *static_cast<Anyval**>(stack_[static_cast<size_t>(n - position)]);
}

Anyval** CallFrame::handle_at(int32_t position) const {
  const int32_t n = size();
  if (position < 1 || position > n) return nullptr;
  return static_cast<Anyval**>(stack_[static_cast<size_t>(n - position)]);
}

bool CallFrame::holds(Anyval** handle) const {
  for (void* cell : stack_)
    if (cell == static_cast<void*>(handle)) return true;
  return false;
}

}  // namespace oldxfn
