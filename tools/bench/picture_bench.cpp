// Worksheet pictures: a 4000 x 3000 JPEG and PNG decoded into packed bitmaps, a 50 MB BMP read,
// and the legacy bitmap text form written and read (bytes per second of the bitmap block).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

// clang-format off
#include <jpeglib.h>
// clang-format on
#include <png.h>

#include "bitmaps/bitmap_text.h"
#include "bitmaps/bmp_reader.h"
#include "bitmaps/dibitmap.h"
#include "bitmaps/picture_loaders.h"
#include "dib/dib_types.h"
#include "records/record_file.h"

namespace {

constexpr uint32_t kW = 4000, kH = 3000;

// A smooth picture with some texture, as photographs and plots have.
std::vector<uint8_t> rgb_picture(uint32_t w, uint32_t h) {
  std::vector<uint8_t> px(size_t{w} * h * 3);
  std::mt19937 rng(5);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      uint8_t* p = px.data() + (size_t{y} * w + x) * 3;
      p[0] = static_cast<uint8_t>(x * 255 / w);
      p[1] = static_cast<uint8_t>(y * 255 / h);
      p[2] = static_cast<uint8_t>((x ^ y) + rng() % 8);
    }
  return px;
}

const std::vector<uint8_t>& jpeg_file() {
  static const std::vector<uint8_t> bytes = [] {
    const std::vector<uint8_t> px = rgb_picture(kW, kH);
    jpeg_compress_struct c{};
    jpeg_error_mgr e{};
    c.err = jpeg_std_error(&e);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = kW;
    c.image_height = kH;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 90, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < kH) {
      JSAMPROW row = const_cast<uint8_t*>(px.data() + size_t{c.next_scanline} * kW * 3);
      jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    std::vector<uint8_t> b(out, out + size);
    jpeg_destroy_compress(&c);
    std::free(out);
    return b;
  }();
  return bytes;
}

const std::vector<uint8_t>& png_file() {
  static const std::vector<uint8_t> bytes = [] {
    const std::vector<uint8_t> px = rgb_picture(kW, kH);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kW;
    image.height = kH;
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, px.data(), 0, nullptr);
    std::vector<uint8_t> b(size);
    png_image_write_to_memory(&image, b.data(), &size, 0, px.data(), 0, nullptr);
    b.resize(size);
    return b;
  }();
  return bytes;
}

// A 24-bit BMP of 4096 x 4096 pixels (48 MiB of rows).
const std::vector<uint8_t>& bmp_file() {
  static const std::vector<uint8_t> bytes = [] {
    const uint32_t side = 4096, stride = side * 3;
    std::vector<uint8_t> b(54 + size_t{stride} * side);
    BITMAPINFOHEADER h{40, int32_t(side), int32_t(side), 1, 24, BI_RGB, stride * side, 0, 0, 0, 0};
    const uint32_t total = static_cast<uint32_t>(b.size()), offset = 54;
    b[0] = 'B';
    b[1] = 'M';
    std::memcpy(b.data() + 2, &total, 4);
    std::memcpy(b.data() + 10, &offset, 4);
    std::memcpy(b.data() + 14, &h, 40);
    std::mt19937 rng(3);
    for (size_t i = 54; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i % 251 < 200 ? i / 4096 : rng());
    return b;
  }();
  return bytes;
}

void BM_JpegDecode4000x3000(benchmark::State& state) {
  const std::vector<uint8_t>& f = jpeg_file();
  for (auto _ : state) {
    std::vector<uint8_t> block = decode_jpeg_block(f.data(), f.size());
    if (block.empty()) state.SkipWithError("decoding failed");
    benchmark::DoNotOptimize(block.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 3);
}
BENCHMARK(BM_JpegDecode4000x3000)->Unit(benchmark::kMillisecond);

void BM_PngDecode4000x3000(benchmark::State& state) {
  const std::vector<uint8_t>& f = png_file();
  for (auto _ : state) {
    std::vector<uint8_t> block;
    if (decode_png_block(f.data(), f.size(), block) != png_ok) state.SkipWithError("decoding failed");
    benchmark::DoNotOptimize(block.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 3);
}
BENCHMARK(BM_PngDecode4000x3000)->Unit(benchmark::kMillisecond);

void BM_BmpRead50MB(benchmark::State& state) {
  const std::vector<uint8_t>& f = bmp_file();
  for (auto _ : state) {
    MemoryBmpSource source(f.data(), f.size());
    BmpReadResult r = read_bmp_image(source);
    if (r.block.empty()) state.SkipWithError("reading failed");
    benchmark::DoNotOptimize(r.block.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.size()));
}
BENCHMARK(BM_BmpRead50MB)->Unit(benchmark::kMillisecond);


// 1024 x 1024 at 24 bits, rows of the BMP benchmark's kind (runs and noise).
std::unique_ptr<ts_dibitmap> text_bitmap() {
  const uint32_t side = 1024, stride = side * 3;
  std::vector<uint8_t> block(40 + size_t{stride} * side);
  BITMAPINFOHEADER h{40, int32_t(side), int32_t(side), 1, 24, BI_RGB, stride * side, 0, 0, 0, 0};
  std::memcpy(block.data(), &h, 40);
  std::mt19937 rng(3);
  for (size_t i = 40; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i % 251 < 200 ? i / 4096 : rng());
  auto b = std::make_unique<ts_dibitmap>();
  b->attach(std::move(block));
  return b;
}

RecordFilePtr written_text(ts_dibitmap& b) {
  RecordFilePtr f(new_memory_record_file());
  begin_memory_record_file(f.get());
  write_ts_bitmap_bits(b, f.get());
  f->close();
  return f;
}

void BM_BitmapTextWrite(benchmark::State& state) {
  auto b = text_bitmap();
  for (auto _ : state) benchmark::DoNotOptimize(written_text(*b).get());
  state.SetBytesProcessed(int64_t(state.iterations()) * 1024 * 1024 * 3);
}
BENCHMARK(BM_BitmapTextWrite)->Unit(benchmark::kMillisecond);

void BM_BitmapTextRead(benchmark::State& state) {
  auto b = text_bitmap();
  auto f = written_text(*b);
  for (auto _ : state) {
    f->position = 0;
    f->status = 0;
    auto back = read_dibitmap_from_body(f.get(), nullptr);
    if (!back) state.SkipWithError("reading failed");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 1024 * 1024 * 3);
}
BENCHMARK(BM_BitmapTextRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
