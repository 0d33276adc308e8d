#include "numlib_decoders.h"

#include <cmath>
#include <cstdio>

#include "colour/colour_models.h"
#include "image_errors.h"

namespace fileexchange {

using colour::rgb_to_hls;
using colour::rgb_to_hsv;

namespace {

// Opens the file at path and hands it to read (a reader's call answering its error code),
// closing it after: 0 when read, IMG_NOT_FOUND when it will not open, IMG_STREAM when the
// reader fails.
template <class Read>
int read_picture_file(const std::string& path, Read read) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return IMG_NOT_FOUND;
  const _mutil_errcode e = read(f);
  std::fclose(f);
  return e ? IMG_STREAM : 0;
}

// Sample i of a plane; false for element types the copying does not handle.
bool sample(const _univ_mat& m, int64_t i, double* out) {
  switch (m.type) {
    case MUTIL_UINT8: *out = static_cast<const uint8_t*>(m.data)[i]; return true;
    case MUTIL_UINT16: *out = static_cast<const uint16_t*>(m.data)[i]; return true;
    case MUTIL_UINT32: *out = static_cast<const uint32_t*>(m.data)[i]; return true;
    case MUTIL_DOUBLE: *out = static_cast<const double*>(m.data)[i]; return true;
    default: return false;
  }
}

double largest_of(int32_t type) {
  switch (type) {
    case MUTIL_UINT8: return 255;
    case MUTIL_UINT16: return 65535;
    case MUTIL_UINT32: return 4294967295.0;
    default: return 0;
  }
}

// A sample brought to the 8-bit scale of the colour models by its type's range; doubles are
// taken as 8-bit values and limited to that range.
int eight_bit(double v, int32_t type) {
  if (type == MUTIL_DOUBLE) return v <= 0 || std::isnan(v) ? 0 : v >= 255 ? 255 : static_cast<int>(v);
  if (type == MUTIL_UINT8) return static_cast<int>(v);
  return static_cast<int>(std::floor(v * 255.0 / largest_of(type) + 0.5));
}

// Grey of a colour pixel in floating point, rounded half up and limited to the type's range.
double grey_value(double r, double g, double b, int32_t type) {
  const double a = 0.299 * r + 0.587 * g + 0.114 * b;
  if (type == MUTIL_DOUBLE) return a;
  const double top = largest_of(type);
  return a >= top ? top : std::floor(a + 0.5);
}

}  // namespace

int NumlibDecoder::getGrey(XfnCallContext* ctx, double** grey) {
  const int n = plane_count();
  const _univ_mat& first = *plane(0);
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < cols_; ++c) {
      const int64_t i = int64_t{r} * cols_ + c;
      double v[3] = {0, 0, 0};
      for (int k = 0; k < (n == 3 ? 3 : 1); ++k)
        if (!sample(*plane(k), i, &v[k])) return IMG_UNRECOGNIZED;
      if (grey && grey[c]) grey[c][r] = n == 3 ? grey_value(v[0], v[1], v[2], first.type) : v[0];
      if (polls_grey() && first.type == MUTIL_UINT8 && user_interrupted(ctx)) return IMG_USER_INTERRUPT;
    }
    if (polls_grey() && first.type != MUTIL_UINT8 && user_interrupted(ctx)) return IMG_USER_INTERRUPT;
  }
  return result(0);
}

int NumlibDecoder::getRGB(XfnCallContext*, double** red, double** green, double** blue) {
  double** planes[3] = {red, green, blue};
  const int n = plane_count();
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < cols_; ++c) {
      const int64_t i = int64_t{r} * cols_ + c;
      for (int k = 0; k < 3; ++k) {
        // A grey PGM sample goes into all three arrays; a one-plane TIFF only into red.
        if (n == 1 && k > 0 && kind_ == 4) break;
        double v;
        if (!sample(*plane(n == 3 ? k : 0), i, &v)) return IMG_UNRECOGNIZED;
        if (planes[k]) planes[k][c][r] = v;
      }
    }
  return result(0);
}

template <class Convert>
int NumlibDecoder::model(double** a, double** b, double** c, Convert convert) {
  double** out[3] = {a, b, c};
  double ignored[3];
  const int n = plane_count();
  const int32_t type = plane(0)->type;
  // A one-plane TIFF holds its colours as three column blocks side by side.
  const bool packed = kind_ == 4;
  const int t = packed ? cols_ / 3 : cols_;
  for (int r = 0; r < rows_; ++r)
    for (int j = 0; j < t; ++j) {
      int rgb[3];
      for (int k = 0; k < 3; ++k) {
        const int col = packed ? (k == 2 ? 2 * cols_ / 3 : k * t) + j : j;
        double v;
        if (!sample(*plane(n == 3 ? k : 0), int64_t{r} * cols_ + col, &v)) return IMG_UNRECOGNIZED;
        rgb[k] = eight_bit(v, type);
      }
      double* dst[3];
      for (int k = 0; k < 3; ++k) dst[k] = out[k] ? &out[k][j][r] : &ignored[k];
      convert(rgb[0], rgb[1], rgb[2], dst[0], dst[1], dst[2]);
    }
  return result(0);
}

int NumlibDecoder::getHLS(XfnCallContext*, double** hue, double** lightness, double** saturation) {
  return model(hue, lightness, saturation, rgb_to_hls);
}

int NumlibDecoder::getHSV(XfnCallContext*, double** hue, double** saturation, double** value) {
  return model(hue, saturation, value, rgb_to_hsv);
}

bool NumlibDecoder::bind(bool (*bind_reader)()) {
  if (!bind_reader()) {
    error_ = IMG_UNRECOGNIZED;
    return false;
  }
  readers_ = numlib_readers();
  return true;
}

PgmDecoder::PgmDecoder(XfnCallContext* ctx, const std::string& path) {
  if (!bind(bind_pgm_reader)) return;
  error_ = read_picture_file(path, [&](std::FILE* f) { return readers_.read_pgm(f, ctx, &image_); });
  if (error_ != 0) {
    image_ = {};
    return;
  }
  sized(image_);
}

PgmDecoder::~PgmDecoder() {
  if (image_.data && readers_.free_matrix) readers_.free_matrix(&image_);
}

int PgmDecoder::result(int) const {
  const int code = const_cast<PgmDecoder*>(this)->finish();
  return code ? IMG_WRAPPED + (code & 0xFFFF) : 0;
}

SetDecoder::~SetDecoder() {
  if (bound_ && set_.mats) {
    readers_.free_set_matrices(&set_);
    readers_.free_set(&set_);
  }
}

PpmDecoder::PpmDecoder(XfnCallContext* ctx, const std::string& path) {
  if (!bind(bind_ppm_reader)) return;
  bound_ = true;
  error_ = read_picture_file(path, [&](std::FILE* f) { return readers_.read_ppm(f, ctx, &set_); });
  if (error_ == 0 && set_.nmat != 3) error_ = IMG_STREAM;
  if (error_ != 0) return;
  sized(set_.mats[0]);
}

TifDecoder::TifDecoder(XfnCallContext* ctx, const std::string& path) {
  if (!bind(bind_tiff_reader)) return;
  bound_ = true;
  if (readers_.read_tiff(path.c_str(), ctx, &set_) != 0) {
    error_ = IMG_STREAM;
    return;
  }
  if (set_.nmat == 1) kind_ = 4;
  else if (set_.nmat != 3) error_ = IMG_UNRECOGNIZED;
  if (set_.nmat >= 1) sized(set_.mats[0]);
}

}  // namespace fileexchange
