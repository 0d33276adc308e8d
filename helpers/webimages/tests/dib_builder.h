// Packed bitmaps for the tests, built with the picture each should show (red, green, blue per
// pixel, top row first).
#pragma once

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "dib/dib_types.h"

struct TestDib {
  std::vector<uint8_t> bytes;    // the packed bitmap
  std::vector<uint8_t> picture;  // what it shows
  int width = 0, height = 0;
};

enum class Layout { Plain, Fields555, Fields565, Fields888, Rle };

inline void put_header(std::vector<uint8_t>& out, int width, int height, int bits,
                       uint32_t compression, uint32_t colors_used, int32_t ppm = 3780) {
  BITMAPINFOHEADER h{40, width, height, 1, static_cast<uint16_t>(bits), compression, 0, ppm, ppm,
                     colors_used, 0};
  out.resize(sizeof h);
  std::memcpy(out.data(), &h, sizeof h);
}

inline void put_u32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Run-length encoding of index rows (stored order), with runs and absolute stretches.
inline std::vector<uint8_t> rle_encode(const std::vector<std::vector<uint8_t>>& rows, int bits) {
  std::vector<uint8_t> out;
  for (const auto& row : rows) {
    size_t x = 0;
    while (x < row.size()) {
      size_t run = 1;
      while (x + run < row.size() && row[x + run] == row[x] && run < 255) ++run;
      if (run >= 2 || row.size() - x < 3) {
        out.push_back(static_cast<uint8_t>(run));
        out.push_back(bits == 8 ? row[x] : static_cast<uint8_t>(row[x] << 4 | row[x]));
        x += run;
        continue;
      }
      size_t n = 3;  // an absolute stretch of at least 3 pixels
      while (x + n < row.size() && n < 60 && row[x + n] != row[x + n - 1]) ++n;
      out.push_back(0);
      out.push_back(static_cast<uint8_t>(n));
      std::vector<uint8_t> packed;
      for (size_t i = 0; i < n; ++i) {
        if (bits == 8) packed.push_back(row[x + i]);
        else if (i % 2 == 0) packed.push_back(static_cast<uint8_t>(row[x + i] << 4));
        else packed.back() |= row[x + i];
      }
      if (packed.size() % 2) packed.push_back(0);
      out.insert(out.end(), packed.begin(), packed.end());
      x += n;
    }
    out.push_back(0);
    out.push_back(0);  // end of line
  }
  out.push_back(0);
  out.push_back(1);  // end of bitmap
  return out;
}

inline TestDib make_dib(int width, int height, int bits, Layout layout, bool top_down,
                        unsigned seed = 1) {
  std::mt19937 rng(seed);
  TestDib d;
  d.width = width;
  d.height = height;
  d.picture.resize(size_t(width) * height * 3);
  const size_t stride = (size_t(bits) * width + 31) / 32 * 4;
  uint32_t compression = BI_RGB;
  if (layout == Layout::Rle) compression = bits == 8 ? BI_RLE8 : BI_RLE4;
  if (layout == Layout::Fields555 || layout == Layout::Fields565 || layout == Layout::Fields888)
    compression = BI_BITFIELDS;
  const uint32_t colors = bits <= 8 ? (bits == 8 ? 200u : 1u << bits) : 0;
  put_header(d.bytes, width, top_down ? -height : height, bits, compression,
             bits == 8 ? colors : 0);
  std::vector<RGBQUAD> table(colors);
  for (auto& q : table) {
    q = {static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()), 0};
    d.bytes.insert(d.bytes.end(), {q.rgbBlue, q.rgbGreen, q.rgbRed, 0});
  }
  if (layout == Layout::Fields555) {
    put_u32(d.bytes, 0x7C00), put_u32(d.bytes, 0x03E0), put_u32(d.bytes, 0x001F);
  } else if (layout == Layout::Fields565) {
    put_u32(d.bytes, 0xF800), put_u32(d.bytes, 0x07E0), put_u32(d.bytes, 0x001F);
  } else if (layout == Layout::Fields888) {
    put_u32(d.bytes, 0xFF0000), put_u32(d.bytes, 0x00FF00), put_u32(d.bytes, 0x0000FF);
  }
  std::vector<std::vector<uint8_t>> index_rows;  // stored order
  std::vector<uint8_t> rows(stride * height);
  for (int s = 0; s < height; ++s) {
    const int y = top_down ? s : height - 1 - s;  // row from the top
    uint8_t* row = rows.data() + s * stride;
    uint8_t* shown = d.picture.data() + size_t(y) * width * 3;
    std::vector<uint8_t> indices;
    for (int x = 0; x < width; ++x, shown += 3) {
      if (bits <= 8) {
        // Runs of equal indices now and then, so that run-length data has both kinds.
        const uint8_t i = static_cast<uint8_t>((x / 3 % 2 ? x / 3 : rng()) % colors);
        indices.push_back(i);
        row[x * bits / 8] |= static_cast<uint8_t>(i << (8 - bits - (x * bits) % 8));
        shown[0] = table[i].rgbRed, shown[1] = table[i].rgbGreen, shown[2] = table[i].rgbBlue;
      } else if (bits == 16) {
        const unsigned p = rng() & 0xFFFF;
        row[2 * x] = p & 0xFF, row[2 * x + 1] = p >> 8;
        if (layout == Layout::Fields565) {
          shown[0] = (p >> 11 & 31) << 3, shown[1] = (p >> 5 & 63) << 2;
        } else {
          shown[0] = (p >> 10 & 31) << 3, shown[1] = (p >> 5 & 31) << 3;
        }
        shown[2] = (p & 31) << 3;
      } else {
        const int n = bits / 8;
        for (int k = 0; k < n; ++k) row[n * x + k] = static_cast<uint8_t>(rng());
        shown[0] = row[n * x + 2], shown[1] = row[n * x + 1], shown[2] = row[n * x];
      }
    }
    index_rows.push_back(indices);
  }
  if (layout == Layout::Rle) {
    const auto rle = rle_encode(index_rows, bits);
    d.bytes.insert(d.bytes.end(), rle.begin(), rle.end());
  } else {
    d.bytes.insert(d.bytes.end(), rows.begin(), rows.end());
  }
  return d;
}
