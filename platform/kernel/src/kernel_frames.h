// The text frames that cross the pipe between the engine's process and the kernel process:
// a tag letter, the payload's length in decimal, ':' and the payload.
//
// Requests: 'P' prepare (a statement whose effects every later statement sees), 'E' evaluate
// (a statement evaluated from the prepared state), 'S' stop the statement in progress.
// Replies: 'O' the printed answer, 'X' the error text, 'M' the peak memory of the statement
// in KiB, 'F' the number of refused attempts at files, programs or sockets, 'Z' the end.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tskernel {

inline constexpr size_t kMaxFramePayload = size_t{64} << 20;

std::string frame(char tag, std::string_view payload);

struct Frame {
  char tag = 0;
  std::string payload;
};

// Reads frames from a byte stream that arrives in pieces.
class FrameReader {
 public:
  // Adds bytes; false (for good) once the stream breaks the format or a payload is too long.
  bool feed(const char* data, size_t size);
  // The next whole frame, if one has arrived.
  std::optional<Frame> next();
  bool failed() const { return failed_; }

 private:
  std::string buffer_;
  size_t start_ = 0;
  bool failed_ = false;
};

// A reply put together from its frames.
struct KernelReply {
  std::string output;
  std::string error;
  long peak_kib = -1;
  long refused_attempts = 0;
};

class ReplyReader {
 public:
  // Adds a frame; false when it has no place in a reply (unknown or repeated tag, a number
  // that is none).
  bool add(const Frame& f);
  bool complete() const { return complete_; }
  const KernelReply& reply() const { return reply_; }

 private:
  KernelReply reply_;
  unsigned seen_ = 0;
  bool complete_ = false;
};

// The frames of a reply, the end frame included.
std::string reply_frames(const KernelReply& reply);

}  // namespace tskernel
