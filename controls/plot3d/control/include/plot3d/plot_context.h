// The plot's own rendering context: made by the library that draws the plot's face at its first
// drawing, kept (and drawn with again) until the plot goes. The plot reaches it only through the
// operations of that library, which is the one that talks to the context's OpenGL.
#pragma once

namespace plot3d {

struct PlotContextOperations {
  bool (*make_current)(void* context);
  bool (*make_not_current)(void* context);
  // The polygon offset of whatever context is current on the thread.
  void (*polygon_offset)(float factor, float units);
  void (*destroy)(void* context);
};

class PlotContext {
 public:
  PlotContext() = default;
  ~PlotContext() { reset(); }
  PlotContext(const PlotContext&) = delete;
  PlotContext& operator=(const PlotContext&) = delete;

  // Takes `context`, which `operations` act on, in place of the one held.
  void adopt(void* context, const PlotContextOperations* operations) {
    reset();
    context_ = context;
    operations_ = context != nullptr ? operations : nullptr;
  }
  void* get() const { return context_; }
  bool owned() const { return context_ != nullptr; }
  // False while the plot owns no context.
  bool make_current() { return owned() && operations_->make_current(context_); }
  bool make_not_current() { return owned() && operations_->make_not_current(context_); }
  // Nothing while the plot owns no context (its drawing library is not loaded).
  void polygon_offset(float factor, float units) {
    if (owned()) operations_->polygon_offset(factor, units);
  }
  void reset() {
    if (owned()) operations_->destroy(context_);
    context_ = nullptr;
    operations_ = nullptr;
  }

 private:
  void* context_ = nullptr;
  const PlotContextOperations* operations_ = nullptr;
};

}  // namespace plot3d
