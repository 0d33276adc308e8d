#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "sheetcore/block_buffer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Bytes put in chunks of one size come out of the file whole, in order, and are read back in
// chunks of another size; a block goes to the file only when full, the rest at the end.
TEST(BlockBuffer, BytesPassInOrderWhateverTheChunkSizes) {
  const uint32_t kBlock = BlockBuffer::kSize;
  for (const uint32_t total : {0u, 1u, kBlock - 1, kBlock, kBlock + 1, 3 * kBlock + 17}) {
    for (const uint32_t chunk : {1u, 1000u, kBlock, kBlock + 5}) {
      SCOPED_TRACE(testing::Message() << total << " bytes in chunks of " << chunk);
      Bytes data(total);
      for (uint32_t k = 0; k < total; ++k) data[k] = static_cast<uint8_t>(k * 7 + 3);

      BlockBuffer out;
      Bytes file;
      auto flush = [&] {
        file.insert(file.end(), out.bytes, out.bytes + out.used);
        out.used = 0;
      };
      for (uint32_t at = 0; at < total; at += chunk) {
        out.put(data.data() + at, std::min(chunk, total - at), flush);
        EXPECT_EQ(file.size() % kBlock, 0u);
      }
      flush();
      ASSERT_EQ(file, data);

      BlockBuffer in;
      size_t read_at = 0;
      auto refill = [&] {
        const uint32_t n = static_cast<uint32_t>(std::min<size_t>(kBlock, file.size() - read_at));
        std::copy(file.begin() + static_cast<long>(read_at), file.begin() + static_cast<long>(read_at + n), in.bytes);
        read_at += n;
        return n;
      };
      Bytes back;
      Bytes piece(chunk);
      for (uint32_t n; (n = in.get(piece.data(), chunk, refill)) > 0;) back.insert(back.end(), piece.begin(), piece.begin() + n);
      EXPECT_EQ(back, data);
    }
  }
}

}  // namespace
