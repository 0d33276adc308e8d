// JFIF files through libjpeg. Control leaves the library from its error exit and its progress
// monitor by longjmp back into the decoder, never by an exception through C code.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "decoder.h"

namespace fileexchange {

class JpegDecoder final : public Decoder {
 public:
  explicit JpegDecoder(const std::string& path);
  ~JpegDecoder() override;

  int status() const override { return status_; }
  int rows() const override { return rows_; }
  int cols() const override { return cols_; }

  struct State;  // libjpeg's records

 protected:
  int read_rows(XfnCallContext* ctx, RowSink& sink, bool grey) override;
  double grey_of(const uint8_t* rgb) const override { return rgb[0]; }

 private:
  std::FILE* file_ = nullptr;
  std::unique_ptr<State> state_;
  int status_ = 0;
  int rows_ = 0, cols_ = 0;
};

}  // namespace fileexchange
