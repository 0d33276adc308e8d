#include "picture_opener.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "bmp_decoder.h"
#include "image_errors.h"
#include "gif_decoder.h"
#include "jpeg_decoder.h"
#include "numlib_decoders.h"
#include "pcx_decoder.h"
#include "png_decoder.h"
#include "tga_decoder.h"

namespace fileexchange {

namespace {

bool exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

int open_error(int error) {
  switch (error) {
    case ENOENT: return IMG_NOT_FOUND;
    case EACCES: return IMG_PERMISSION;
    case EMFILE: return IMG_TOO_MANY_FILES;
    default: return IMG_STREAM;
  }
}

}  // namespace

std::string complete_image_name(const std::string& name) {
  if (name.find('.') != std::string::npos) return name;
  std::string candidate;
  for (const char* extension : {"bmp", "jpg", "png", "gif", "tga", "pcx"}) {
    candidate = name + "." + extension;
    if (exists(candidate)) break;
  }
  return candidate;
}

int is_jfif_file(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return IMG_STREAM;
  char head[10];
  const size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  if (n < sizeof head) return IMG_STREAM;
  // JFIF, and every other JPEG file (Exif from cameras, Adobe): the start-of-image marker.
  const bool start_of_image = static_cast<unsigned char>(head[0]) == 0xFF && static_cast<unsigned char>(head[1]) == 0xD8 &&
                              static_cast<unsigned char>(head[2]) == 0xFF;
  return start_of_image || std::string(head + 6, 4) == "JFIF" ? 0 : IMG_UNRECOGNIZED;
}

bool numlib_picture_readers_bound() {
  return bind_pgm_reader() && bind_ppm_reader() && bind_tiff_reader();
}

int open_image_decoder(XfnCallContext* ctx, std::unique_ptr<Decoder>* out, const std::string& path) {
  out->reset();
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return open_error(errno);
  const int first = std::fgetc(f);
  int number = 0;
  if (first == 'P' && std::fscanf(f, "%d", &number) != 1) number = 0;
  std::fclose(f);
  if (first == EOF) return IMG_STREAM;

  std::unique_ptr<Decoder> decoder;
  switch (first) {
    case 'B':
      decoder = BmpDecoder::open(path);
      break;
    case 'I': case 'M':
      decoder = std::make_unique<TifDecoder>(ctx, path);
      break;
    case 'P':
      if (number == 3 || number == 6) decoder = std::make_unique<PpmDecoder>(ctx, path);
      else decoder = std::make_unique<PgmDecoder>(ctx, path);
      break;
    case 0x0A:
      decoder = PcxDecoder::open(path);
      break;
    case 'G':
      decoder = GifDecoder::open(path);
      break;
    case 0x89:
      decoder = PngDecoder::open(path);
      break;
    default: {
      const int jfif = is_jfif_file(path);
      if (jfif == 0) {
        decoder = std::make_unique<JpegDecoder>(path);
        break;
      }
      if (jfif != IMG_UNRECOGNIZED) return jfif;
      const int tga = probe_tga_file(path);
      if (tga != 0) return tga;
      decoder = TgaDecoder::open(path);
      break;
    }
  }
  int code = decoder->status();
  if (code == 0) code = decoder->begin();
  if (code == 0) *out = std::move(decoder);
  return code;
}

}  // namespace fileexchange
