// The kernel process's end of the socket pair to the engine: request frames in, reply frames
// out.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "kernel_frames.h"

namespace tskernel {

class ControlChannel {
 public:
  explicit ControlChannel(int fd) : fd_(fd) {}
  int fd() const { return fd_; }

  // Reads what has arrived (blocking until something does when `wait`); false once the
  // engine's end is closed or sent bytes that are no frames.
  bool pump(bool wait);
  // The oldest frame received and not taken yet.
  std::optional<Frame> take();
  // Takes every waiting stop frame; true when there was one. Other frames stay.
  bool take_stops();
  // Writes all of `bytes`; false when the engine's end is gone.
  bool write_all(const std::string& bytes);

 private:
  int fd_;
  FrameReader reader_;
  std::deque<Frame> frames_;
};

}  // namespace tskernel
