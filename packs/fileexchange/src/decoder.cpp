#include "decoder.h"

#include "colour/colour_models.h"
#include "entry_args.h"
#include "image_errors.h"
#include "values/engine_callback.h"

namespace fileexchange {

using colour::rgb_to_hls;
using colour::rgb_to_hsv;

bool user_interrupted(XfnCallContext* ctx) {
  return ctx && ctx->callback && ctx->callback->ContinuingAction(1) == 1;
}

bool WholeFileDecoder::load(const std::string& path) {
  if (read_whole_file(path, bytes_)) return true;
  error_ = IMG_STREAM;
  return false;
}

int Decoder::getGrey(XfnCallContext* ctx, double** grey) {
  struct GreySink final : RowSink {
    const Decoder* self;
    double** grey;
    int cols;
    void row(int r, const uint8_t* rgb) override {
      for (int c = 0; c < cols; ++c) grey[c][r] = self->grey_of(rgb + 3 * c);
    }
  } sink;
  sink.self = this;
  sink.grey = grey;
  sink.cols = cols();
  return read_rows(ctx, sink, true);
}

int Decoder::getRGB(XfnCallContext* ctx, double** red, double** green, double** blue) {
  struct RgbSink final : RowSink {
    double** planes[3];
    int cols;
    void row(int r, const uint8_t* rgb) override {
      for (int p = 0; p < 3; ++p)
        if (planes[p])
          for (int c = 0; c < cols; ++c) planes[p][c][r] = rgb[3 * c + p];
    }
  } sink;
  sink.planes[0] = red;
  sink.planes[1] = green;
  sink.planes[2] = blue;
  sink.cols = cols();
  const int code = read_rows(ctx, sink, false);
  return code == 0 || code == IMG_USER_INTERRUPT ? code : colour_failure(code);
}

namespace {

// The three planes of a colour model, filled through a conversion of one pixel.
template <void (*Convert)(int, int, int, double*, double*, double*)>
struct ModelSink final : Decoder::RowSink {
  double** planes[3];
  int cols;
  void row(int r, const uint8_t* rgb) override {
    double ignored;
    for (int c = 0; c < cols; ++c) {
      const uint8_t* px = rgb + 3 * c;
      Convert(px[0], px[1], px[2], planes[0] ? &planes[0][c][r] : &ignored,
              planes[1] ? &planes[1][c][r] : &ignored, planes[2] ? &planes[2][c][r] : &ignored);
    }
  }
};

}  // namespace

int Decoder::getHLS(XfnCallContext* ctx, double** hue, double** lightness, double** saturation) {
  ModelSink<&rgb_to_hls> sink;
  sink.planes[0] = hue;
  sink.planes[1] = lightness;
  sink.planes[2] = saturation;
  sink.cols = cols();
  const int code = read_rows(ctx, sink, false);
  return code == 0 || code == IMG_USER_INTERRUPT ? code : colour_failure(code);
}

int Decoder::getHSV(XfnCallContext* ctx, double** hue, double** saturation, double** value) {
  ModelSink<&rgb_to_hsv> sink;
  sink.planes[0] = hue;
  sink.planes[1] = saturation;
  sink.planes[2] = value;
  sink.cols = cols();
  const int code = read_rows(ctx, sink, false);
  return code == 0 || code == IMG_USER_INTERRUPT ? code : colour_failure(code);
}

}  // namespace fileexchange
