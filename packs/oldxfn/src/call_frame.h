// The call frame of one old-style call: its value stack of collector handles, the hidden
// working folder and tolerance, the call's context. Frames nest through host slot 4; the
// current frame is process-wide.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "values/allocator.h"
#include "values/views.h"

struct IGarbageCollector;

namespace oldxfn {

class CallFrame {
 public:
  // Becomes the current frame; the previous one is its enclosing frame.
  explicit CallFrame(XfnCallContext* ctx);
  // Discards what is left on the stack and makes the enclosing frame current again.
  ~CallFrame();
  CallFrame(const CallFrame&) = delete;
  CallFrame& operator=(const CallFrame&) = delete;

  void push(Anyval* value);
  // Null on an empty stack.
  Anyval* pop();
  int32_t size() const { return static_cast<int32_t>(stack_.size()); }
  // Position 1 is the top; outside 1..size the top. Null on an empty stack.
  Anyval* at(int32_t position) const;
  // The handle at a position within the stack, else null.
  Anyval** handle_at(int32_t position) const;
  // True when the handle is one of this frame's stack entries.
  bool holds(Anyval** handle) const;

  XfnCallContext* context() const { return ctx_; }
  bool file_argument = false;
  std::string working_folder;
  bool has_working_folder = false;
  Anyval* tolerance = nullptr;  // kept on the machine stack of the call as well
  // A failure inside a host slot, rethrown once the library has returned (no exception
  // crosses a library's frames).
  std::exception_ptr pending;

 private:
  XfnCallContext* ctx_;
  IGarbageCollector* collector_ = nullptr;
  CallFrame* enclosing_;
  std::vector<void*> stack_;  // collector handles (sAnyval**): the collector scans their cells
};

// The innermost running frame, or null.
CallFrame* current_frame();
// The address of the current-frame pointer, as handed to ExecuteXFN.
CallFrame** current_frame_slot();
// Forgets every frame (tests).
void reset_frames();

}  // namespace oldxfn
