#include "png_decoder.h"

#include <png.h>

#include <climits>
#include <cstring>

#include "entry_args.h"
#include "image_errors.h"

namespace fileexchange {

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";

// libpng's simplified reader; freed when it goes.
struct PngImage {
  png_image image{};
  PngImage() { image.version = PNG_IMAGE_VERSION; }
  ~PngImage() { png_image_free(&image); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
};

}  // namespace

bool is_png_signature(const std::string& head) { return head.compare(0, 8, kSignature, 8) == 0; }

void PngDecoder::parse() {
  if (!is_png_signature(bytes_)) {
    error_ = IMG_UNRECOGNIZED;
    return;
  }
  PngImage png;
  if (!png_image_begin_read_from_memory(&png.image, bytes_.data(), bytes_.size())) {
    error_ = IMG_CORRUPT;
    return;
  }
  const int64_t width = png.image.width, height = png.image.height;
  // The result (three planes of doubles) must fit a matrix value.
  if (width <= 0 || height <= 0 || width * height > INT32_MAX / 8 / 3) {
    error_ = IMG_NO_MEMORY;
    return;
  }
  width_ = static_cast<int>(width);
  height_ = static_cast<int>(height);
  grey_file_ = (png.image.format & PNG_FORMAT_FLAG_COLOR) == 0;
}

int PngDecoder::read_rows(XfnCallContext* ctx, RowSink& sink, bool) {
  if (error_) return error_;
  if (user_interrupted(ctx)) return IMG_USER_INTERRUPT;
  PngImage png;
  if (!png_image_begin_read_from_memory(&png.image, bytes_.data(), bytes_.size())) return IMG_CORRUPT;
  if (static_cast<int64_t>(png.image.width) != width_ || static_cast<int64_t>(png.image.height) != height_)
    return IMG_CORRUPT;
  png.image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png.image));
  const png_color white{255, 255, 255};
  if (!png_image_finish_read(&png.image, &white, pixels.data(), 0, nullptr)) return IMG_CORRUPT;
  const size_t stride = static_cast<size_t>(width_) * 3;
  for (int r = 0; r < height_; ++r) {
    if (r % 64 == 63 && user_interrupted(ctx)) return IMG_USER_INTERRUPT;
    sink.row(r, pixels.data() + stride * r);
  }
  return 0;
}

}  // namespace fileexchange
