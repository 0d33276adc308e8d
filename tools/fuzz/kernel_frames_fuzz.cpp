// Frames from the kernel process (which runs worksheet statements): the reader never crashes,
// never holds more than one payload's worth, and a reply it completes encodes back to frames
// that read as the same reply.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "kernel_frames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tskernel;
  FrameReader reader;
  ReplyReader reply;
  // Fed in two pieces, as bytes arrive from a socket.
  const char* bytes = reinterpret_cast<const char*>(data);
  size_t fed = size / 2;
  bool ok = reader.feed(bytes, fed);
  while (ok && !reply.complete()) {
    std::optional<Frame> f = reader.next();
    if (!f) {
      if (fed == size || !reader.feed(bytes + fed, size - fed)) break;
      fed = size;
      continue;
    }
    if (f->payload.size() > kMaxFramePayload) std::abort();
    if (!reply.add(*f)) break;
  }
  if (reply.complete()) {
    FrameReader again;
    ReplyReader copy;
    const std::string text = reply_frames(reply.reply());
    if (!again.feed(text.data(), text.size())) std::abort();
    while (auto f = again.next())
      if (!copy.add(*f)) std::abort();
    if (!copy.complete() || copy.reply().output != reply.reply().output ||
        copy.reply().error != reply.reply().error || copy.reply().peak_kib != reply.reply().peak_kib)
      std::abort();
  }
  return 0;
}
