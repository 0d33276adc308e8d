#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "bitmaps/bmp_reader.h"
#include "bitmaps/picture_loaders.h"
#include "dib/dib_types.h"

namespace {

struct Decoder {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  jpeg_source_mgr source{};
  std::jmp_buf leave{};
};

[[noreturn]] void error_exit(j_common_ptr info) {
  std::longjmp(static_cast<Decoder*>(info->client_data)->leave, 1);
}
void no_output(j_common_ptr) {}

const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

void init_source(j_decompress_ptr) {}
void term_source(j_decompress_ptr) {}
// The data ran out: an end-of-image marker lets the decoder finish what it has.
boolean fill_input(j_decompress_ptr info) {
  WARNMS(info, JWRN_JPEG_EOF);
  info->src->next_input_byte = kEndOfImage;
  info->src->bytes_in_buffer = 2;
  return TRUE;
}
void skip_input(j_decompress_ptr info, long count) {
  if (count <= 0) return;
  jpeg_source_mgr* src = info->src;
  while (static_cast<unsigned long>(count) > src->bytes_in_buffer) {
    count -= static_cast<long>(src->bytes_in_buffer);
    fill_input(info);
  }
  src->next_input_byte += count;
  src->bytes_in_buffer -= static_cast<size_t>(count);
}

// Every step that can leave by the error exit; the block lives in the caller's frame.
bool decode(Decoder& d, const uint8_t* data, size_t size, std::vector<uint8_t>& block) {
  if (setjmp(d.leave)) return false;
  jpeg_create_decompress(&d.info);
  d.info.mem->max_memory_to_use = static_cast<long>(kBmpBlockLimit);
  d.source.init_source = init_source;
  d.source.fill_input_buffer = fill_input;
  d.source.skip_input_data = skip_input;
  d.source.resync_to_restart = jpeg_resync_to_restart;
  d.source.term_source = term_source;
  d.source.next_input_byte = data;
  d.source.bytes_in_buffer = size;
  d.info.src = &d.source;
  jpeg_read_header(&d.info, TRUE);
  const uint64_t pixels = uint64_t{d.info.image_width} * d.info.image_height;
  if (pixels == 0 || pixels > kBmpPixelLimit) return false;
  if (d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK) return false;
  const bool grey = d.info.jpeg_color_space == JCS_GRAYSCALE;
  d.info.out_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_calc_output_dimensions(&d.info);
  const uint32_t width = d.info.output_width, height = d.info.output_height;
  const int components = d.info.output_components;
  const uint64_t stride = (uint64_t{width} * components + 3) / 4 * 4;
  const uint32_t colours = grey ? 256 : 0;

  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = static_cast<int32_t>(width);
  h.biHeight = static_cast<int32_t>(height);
  h.biPlanes = 1;
  h.biBitCount = static_cast<uint16_t>(components * 8);
  h.biSizeImage = static_cast<uint32_t>(stride * height);
  if (d.info.density_unit == 2) {
    h.biXPelsPerMeter = d.info.X_density * 100;
    h.biYPelsPerMeter = d.info.Y_density * 100;
  }
  h.biClrUsed = colours;
  block.assign(sizeof h + colours * 4 + stride * height, 0);
  std::memcpy(block.data(), &h, sizeof h);
  for (uint32_t i = 0; i < colours; ++i) std::memset(block.data() + sizeof h + i * 4, static_cast<int>(i), 3);
  uint8_t* rows = block.data() + sizeof h + colours * 4;

  jpeg_start_decompress(&d.info);
  JSAMPARRAY line = (*d.info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&d.info), JPOOL_IMAGE,
                                                width * components, 1);
  while (d.info.output_scanline < height) {
    const uint32_t y = d.info.output_scanline;
    if (jpeg_read_scanlines(&d.info, line, 1) != 1) return false;
    uint8_t* out = rows + (height - 1 - y) * stride;
    if (grey) {
      std::memcpy(out, line[0], width);
    } else {
      for (uint32_t x = 0; x < width; ++x) {
        out[3 * x] = line[0][3 * x + 2];
        out[3 * x + 1] = line[0][3 * x + 1];
        out[3 * x + 2] = line[0][3 * x];
      }
    }
  }
  jpeg_finish_decompress(&d.info);
  return true;
}

}  // namespace

std::vector<uint8_t> decode_jpeg_block(const uint8_t* data, size_t size) {
  std::vector<uint8_t> block;
  if (!data || size == 0) return block;
  Decoder d;
  d.info.err = jpeg_std_error(&d.errors);
  d.errors.error_exit = error_exit;
  d.errors.output_message = no_output;
  d.info.client_data = &d;
  const bool ok = decode(d, data, size, block);
  jpeg_destroy_decompress(&d.info);
  if (!ok) block.clear();
  return block;
}
