// The contract of the picture decoders. A decoder is made by the opener (which reads the
// header and reports a bad file through status), then asked for its size, then read once
// through one get operation that fills column arrays: array[c][r] is the pixel of picture row
// r (0 = top) and column c. Get operations return an image error code; none throws.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "values/allocator.h"

namespace fileexchange {

class Decoder {
 public:
  virtual ~Decoder() = default;

  virtual int status() const = 0;
  virtual int begin() { return status(); }
  virtual int finish() { return status(); }
  virtual int rows() const = 0;
  virtual int cols() const = 0;
  // 4 for a decoder whose one plane already holds the colour blocks side by side.
  virtual int kind() const { return 0; }

  // Decoders that hold whole pictures of wider samples fill the arrays themselves.
  virtual int getGrey(XfnCallContext* ctx, double** grey);
  virtual int getRGB(XfnCallContext* ctx, double** red, double** green, double** blue);
  virtual int getHLS(XfnCallContext* ctx, double** hue, double** lightness, double** saturation);
  virtual int getHSV(XfnCallContext* ctx, double** hue, double** saturation, double** value);

 public:
  // Receives picture row `row` (0 = top) as red, green and blue bytes, cols() pixels.
  class RowSink {
   public:
    virtual void row(int row, const uint8_t* rgb) = 0;

   protected:
    ~RowSink() = default;
  };

 protected:
  // Delivers every row of the picture to the sink in any order, asking the engine between
  // rows whether to go on; returns an image error code (IMG_USER_INTERRUPT when stopped).
  // With `grey` the decoder may deliver its own grey conversion (equal red, green and blue).
  virtual int read_rows(XfnCallContext* ctx, RowSink& sink, bool grey) = 0;
  // The code a failed colour read reports (the grey read reports the code itself).
  virtual int colour_failure(int code) const { return code; }
  // read_rows for the colour planes, a failure reported through colour_failure.
  int read_colour_rows(XfnCallContext* ctx, RowSink& sink);
  // Grey of a colour pixel in whole-number arithmetic.
  virtual double grey_of(const uint8_t* rgb) const {
    return (299 * rgb[0] + 587 * rgb[1] + 114 * rgb[2] + 500) / 1000;
  }
};

// A decoder that reads its whole file at construction and parses it from memory.
class WholeFileDecoder : public Decoder {
 public:
  int status() const override { return error_; }
  int rows() const override { return height_; }
  int cols() const override { return width_; }

 protected:
  // Reads the file into bytes_; false, with status IMG_STREAM, when it cannot be read.
  bool load(const std::string& path);

  std::string bytes_;
  size_t at_ = 0;
  int error_ = 0;
  int width_ = 0, height_ = 0;
};

// A whole-file decoder of format D, which parses bytes_ in its parse(): made from a file or
// from the file's bytes (the fuzz targets' way in). A bad file shows in status().
template <class D>
class ParsedFileDecoder : public WholeFileDecoder {
 public:
  static std::unique_ptr<D> open(const std::string& path) {
    auto d = std::make_unique<D>();
    ParsedFileDecoder& file = *d;
    if (file.load(path)) file.parse();
    return d;
  }
  static D from_bytes(std::string bytes) {
    D d;
    ParsedFileDecoder& file = d;
    file.bytes_ = std::move(bytes);
    file.parse();
    return d;
  }

 protected:
  virtual void parse() = 0;
};

// True when the engine asks the call to stop.
bool user_interrupted(XfnCallContext* ctx);

}  // namespace fileexchange
