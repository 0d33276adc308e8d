// Test helpers: fixture bytes, and the pixels of a packed bitmap block decoded by the Windows
// layout alone.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dib/dib_types.h"

inline std::vector<uint8_t> file_bytes(const std::string& name) {
  std::ifstream in(std::string(TS_TEST_DATA_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline uint32_t u32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24; }

// Red, green, blue of every pixel, top row first, decoded from the packed block by the
// Windows layout alone.
inline std::vector<uint8_t> pixels_of(const std::vector<uint8_t>& block) {
  BITMAPINFOHEADER h;
  std::memcpy(&h, block.data(), 40);
  EXPECT_GT(h.biHeight, 0) << "rows are kept bottom-up";
  const uint32_t w = h.biWidth, rows = h.biHeight;
  const uint8_t* masks = block.data() + 40;
  const uint8_t* table = masks + (h.biCompression == BI_BITFIELDS ? 12 : 0);
  const uint8_t* bits = table + 4 * h.biClrUsed;
  const uint32_t stride = (h.biBitCount * w + 31) / 32 * 4;
  uint32_t m[3] = {0x7C00, 0x03E0, 0x001F};
  if (h.biBitCount == 32) m[0] = 0xFF0000, m[1] = 0xFF00, m[2] = 0xFF;
  if (h.biCompression == BI_BITFIELDS)
    for (int i = 0; i < 3; ++i) m[i] = u32(masks + 4 * i);
  std::vector<uint8_t> out;
  for (uint32_t y = 0; y < rows; ++y) {
    const uint8_t* row = bits + size_t{rows - 1 - y} * stride;
    for (uint32_t x = 0; x < w; ++x) {
      const uint32_t bit = x * h.biBitCount;
      if (h.biBitCount <= 8) {
        const uint32_t i = (row[bit / 8] >> (8 - h.biBitCount - bit % 8)) & ((1u << h.biBitCount) - 1);
        EXPECT_LT(i, h.biClrUsed);
        out.insert(out.end(), {table[4 * i + 2], table[4 * i + 1], table[4 * i]});
      } else if (h.biBitCount == 24) {
        out.insert(out.end(), {row[3 * x + 2], row[3 * x + 1], row[3 * x]});
      } else {
        const uint32_t v = h.biBitCount == 16 ? uint32_t(row[2 * x] | row[2 * x + 1] << 8) : u32(row + 4 * x);
        for (uint32_t mask : m) {
          const int shift = std::countr_zero(mask);
          const uint32_t max = mask >> shift;
          out.push_back(static_cast<uint8_t>(((v & mask) >> shift) * 255 / max));
        }
      }
    }
  }
  return out;
}

