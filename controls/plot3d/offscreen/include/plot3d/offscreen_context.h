// A plot's rendering context in memory, through Mesa's off-screen interface. A program that
// links this library draws every plot through Mesa.
#pragma once

#include <cstdint>
#include <vector>

#include "plot3d/gl_context.h"

namespace plot3d {

class OffscreenContext {
 public:
  OffscreenContext() = default;
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  // A new RGBA context with a depth buffer drawing into a width x height buffer; replaces an
  // earlier one. False when Mesa refuses.
  bool create(int width, int height);
  // A second make_current of a current context does nothing; make_not_current releases the
  // context when it is current (true also when it was not).
  bool make_current();
  bool make_not_current();
  bool is_current() const;
  bool valid() const { return context_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  // RGBA bytes, rows bottom-up, after glFinish.
  const std::vector<uint8_t>& pixels();
  const ContextRecord& record() const { return record_; }

 private:
  void* context_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> buffer_;
  ContextRecord record_;
  uint64_t identity_ = 0;
};

}  // namespace plot3d
