#include "jpeg_file.h"

// libjpeg's header needs size_t and FILE declared first.
#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

namespace webimages {
namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf recovery;
};

void jpeg_failed(j_common_ptr info) {
  char message[JMSG_LENGTH_MAX];
  info->err->format_message(info, message);
  std::fprintf(stderr, "web image writer: libjpeg: %s\n", message);
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->recovery, 1);
}

void jpeg_silent(j_common_ptr, int) {}

}  // namespace

bool write_jpeg_file(FILE* file, const JpegImage& image, uint8_t* row_buffer) {
  // Only plain data lives in this frame: libjpeg leaves it by longjmp on errors.
  jpeg_compress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = jpeg_failed;
  errors.base.emit_message = jpeg_silent;
  if (setjmp(errors.recovery)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = image.width;
  info.image_height = image.height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  if (image.x_density && image.y_density) {
    info.density_unit = 2;  // dots per centimetre
    info.X_density = image.x_density;
    info.Y_density = image.y_density;
  }
  jpeg_set_quality(&info, image.quality, FALSE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    image.row(image.context, info.next_scanline, row_buffer);
    JSAMPROW rows[1] = {row_buffer};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace webimages
