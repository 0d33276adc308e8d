// Matrices into pictures.
#include <cmath>

#include "colour/colour_models.h"
#include "imageviewer/image_view.h"

namespace imageviewer {

uint8_t to_byte(double x) {
  const double y = std::floor(x + 0.5);
  const double r = std::fmod(y, 256.0);
  if (!std::isfinite(r)) return 0;
  return static_cast<uint8_t>(static_cast<int>(r) & 0xFF);
}

int luminance(int r, int g, int b) {
  return static_cast<int>(std::floor((299.0 * r + 587.0 * g + 114.0 * b) * 0.001 + 0.5));
}

namespace {

Colour colour_of_model(int32_t model, double p1, double p2, double p3) {
  uint8_t r = 0, g = 0, b = 0;
  switch (model) {
    case kModelHSV:
      colour::hsv_to_rgb(&p1, &p2, &p3, &r, &g, &b);
      break;
    case kModelHLS:
      colour::hls_to_rgb(&p1, &p2, &p3, &r, &g, &b);
      break;
    default:
      r = to_byte(p1), g = to_byte(p2), b = to_byte(p3);
  }
  return rgb(r, g, b);
}

}  // namespace

ViewHost& ViewHost::none() {
  static ViewHost host;
  return host;
}

ImageView::ImageView(ViewHost* host) : host_(host ? host : &ViewHost::none()) {}
ImageView::~ImageView() = default;
ImageView::ImageView(ImageView&&) noexcept = default;
ImageView& ImageView::operator=(ImageView&&) noexcept = default;

void ImageView::release_picture() {
  display_.reset();
  main_.release();
}

void ImageView::load_picture(Picture picture, bool transpose_if_set) {
  display_.reset();
  main_ = std::move(picture);
  main_.drop_histogram();
  palette_dispatch();
  fit_size();
  if (transpose_if_set && state_.transpose) transpose_picture();
  changed();
  fire_if_output();
}

void ImageView::prepare(int width, int height, int depth) {
  display_.reset();
  main_.create(width, height, depth);
  main_.fill(host_->background());
}

void ImageView::check_interrupt(const char* message, int argument) {
  if (host_->interrupted()) throw ViewError(message, argument);
}

void ImageView::convert_one(const MatrixRef& m) {
  display_.reset();
  if (m.nested) throw ViewError("may not be nested", 1);
  if (state_.color_data_type == kModelGrey) {
    prepare(m.cols, m.rows, 8);
    main_.set_palette(greyscale_palette());
    for (int j = 0; j < m.cols && !main_.empty(); ++j) {
      check_interrupt("ImageviewInterrupted", 0);
      for (int i = 0; i < m.rows; ++i) main_.set_index(j, i, to_byte(m.at(i, j)));
    }
    fit_size();
    if (!main_.empty()) main_.set_palette(greyscale_palette());
  } else {
    if (m.cols % 3 != 0) throw ViewError("ImageviewColumnsNotTriple", 33325);
    const int w = m.cols / 3;
    prepare(w, m.rows, 24);
    for (int j = 0; j < w && !main_.empty(); ++j) {
      check_interrupt("interrupted", 0);
      for (int i = 0; i < m.rows; ++i)
        main_.set_colour(j, i, colour_of_model(state_.color_data_type, m.at(i, j), m.at(i, j + w), m.at(i, j + 2 * w)));
    }
    if (!state_.neutral_window()) build_display_copy();
    palette_dispatch();
    fit_size();
  }
  if (state_.transpose) transpose_picture();
}

void ImageView::convert_three(const MatrixRef& a, const MatrixRef& b, const MatrixRef& c) {
  display_.reset();
  if (!a.same_size(b) || !b.same_size(c)) {
    const int argument = a.same_size(b) ? 3 : b.same_size(c) ? 1 : a.same_size(c) ? 2 : 0;
    throw ViewError("array size mismatch", argument);
  }
  const int32_t model = state_.color_data_type;
  prepare(a.cols, a.rows, model == kModelGrey ? 8 : 24);
  if (model == kModelGrey) main_.set_palette(greyscale_palette());
  for (int j = 0; j < a.cols && !main_.empty(); ++j) {
    check_interrupt("interrupted", 0);
    for (int i = 0; i < a.rows; ++i) {
      if (model == kModelGrey)
        main_.set_index(j, i, static_cast<uint8_t>(luminance(to_byte(a.at(i, j)), to_byte(b.at(i, j)), to_byte(c.at(i, j)))));
      else
        main_.set_colour(j, i, colour_of_model(model, a.at(i, j), b.at(i, j), c.at(i, j)));
    }
  }
  if (model != kModelGrey && !state_.neutral_window()) build_display_copy();
  palette_dispatch();
  fit_size();
  if (state_.transpose) transpose_picture();
}

}  // namespace imageviewer
