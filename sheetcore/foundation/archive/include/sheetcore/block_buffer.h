// A block between a caller and a file: bytes written gather in it until it is full, bytes read
// are served from the block last filled.
#pragma once

#include <cstdint>
#include <cstring>

struct BlockBuffer {
  static constexpr uint32_t kSize = 4096;

  uint8_t bytes[kSize];
  uint32_t used = 0;      // bytes in the block
  uint32_t position = 0;  // of those, the bytes read already

  // Appends `count` bytes; flush() is called whenever the block is full and must empty it.
  template <class Flush>
  void put(const void* data, uint32_t count, Flush&& flush) {
    const auto* in = static_cast<const uint8_t*>(data);
    while (count > 0) {
      if (used == kSize) flush();
      const uint32_t n = count < kSize - used ? count : kSize - used;
      std::memcpy(bytes + used, in, n);
      used += n;
      in += n;
      count -= n;
    }
  }

  // Copies up to `count` bytes out; once the block is read, refill() fills it again and answers
  // how many bytes it holds (0: the file ended). Answers the bytes copied.
  template <class Refill>
  uint32_t get(void* out, uint32_t count, Refill&& refill) {
    auto* to = static_cast<uint8_t*>(out);
    uint32_t done = 0;
    while (done < count) {
      if (position == used) {
        used = refill();
        position = 0;
        if (used == 0) break;
      }
      const uint32_t n = count - done < used - position ? count - done : used - position;
      std::memcpy(to + done, bytes + position, n);
      position += n;
      done += n;
    }
    return done;
  }
};
