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

namespace {

// The pixel itself as red, green and blue.
void copy_rgb(int r, int g, int b, double* red, double* green, double* blue) {
  *red = r;
  *green = g;
  *blue = b;
}

// The three planes of a colour model (any may be null), filled through a conversion of one
// pixel.
template <void (*Convert)(int, int, int, double*, double*, double*)>
struct ModelSink final : Decoder::RowSink {
  ModelSink(double** first, double** second, double** third, int columns)
      : planes{first, second, third}, cols(columns) {}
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

int Decoder::read_colour_rows(XfnCallContext* ctx, RowSink& sink) {
  const int code = read_rows(ctx, sink, false);
  return code == 0 || code == IMG_USER_INTERRUPT ? code : colour_failure(code);
}

int Decoder::getRGB(XfnCallContext* ctx, double** red, double** green, double** blue) {
  ModelSink<&copy_rgb> sink(red, green, blue, cols());
  return read_colour_rows(ctx, sink);
}

int Decoder::getHLS(XfnCallContext* ctx, double** hue, double** lightness, double** saturation) {
  ModelSink<&rgb_to_hls> sink(hue, lightness, saturation, cols());
  return read_colour_rows(ctx, sink);
}

int Decoder::getHSV(XfnCallContext* ctx, double** hue, double** saturation, double** value) {
  ModelSink<&rgb_to_hsv> sink(hue, saturation, value, cols());
  return read_colour_rows(ctx, sink);
}

}  // namespace fileexchange
