// Decoders of PGM, PPM and TIFF pictures: the numeric library's readers read the whole picture
// into matrices when the decoder is made; the get operations copy them into the caller's
// columns, wide samples unchanged.
#pragma once

#include <string>

#include "decoder.h"
#include "numlib_binding.h"

namespace fileexchange {

// What the three decoders share: the error, the size, the copying of one or three planes.
class NumlibDecoder : public Decoder {
 public:
  int status() const override { return error_; }
  int rows() const override { return rows_; }
  int cols() const override { return cols_; }
  int kind() const override { return kind_; }
  int getGrey(XfnCallContext* ctx, double** grey) override;
  int getRGB(XfnCallContext* ctx, double** red, double** green, double** blue) override;
  int getHLS(XfnCallContext* ctx, double** hue, double** lightness, double** saturation) override;
  int getHSV(XfnCallContext* ctx, double** hue, double** saturation, double** value) override;

 protected:
  // The picture's planes (one or three), once read.
  virtual const _univ_mat* plane(int k) const = 0;
  virtual int plane_count() const = 0;
  // Asks the engine while copying a grey picture (PGM only).
  virtual bool polls_grey() const { return false; }
  // PGM get operations end by reporting the status as a wrapped code.
  virtual int result(int code) const { return code; }
  void sized(const _univ_mat& first) {
    rows_ = first.nrow;
    cols_ = first.ncol;
  }
  // Binds the numlib reader through bind_reader and takes the readers; false, with status
  // IMG_UNRECOGNIZED, when it will not bind.
  bool bind(bool (*bind_reader)());
  int read_rows(XfnCallContext*, RowSink&, bool) override { return 0; }

  int error_ = 0;
  int kind_ = 0;
  NumlibReaders readers_;

 private:
  template <class Convert>
  int model(double** a, double** b, double** c, Convert convert);
  int rows_ = 0;
  int cols_ = 0;
};

class PgmDecoder final : public NumlibDecoder {
 public:
  PgmDecoder(XfnCallContext* ctx, const std::string& path);
  ~PgmDecoder() override;

 private:
  const _univ_mat* plane(int) const override { return &image_; }
  int plane_count() const override { return 1; }
  bool polls_grey() const override { return true; }
  int result(int code) const override;
  _univ_mat image_{};
};

// PPM and TIFF pictures: a set of one or three planes.
class SetDecoder : public NumlibDecoder {
 public:
  ~SetDecoder() override;

 protected:
  const _univ_mat* plane(int k) const override { return &set_.mats[k]; }
  int plane_count() const override { return set_.nmat; }
  _mat_set set_{};
  bool bound_ = false;
};

class PpmDecoder final : public SetDecoder {
 public:
  PpmDecoder(XfnCallContext* ctx, const std::string& path);
};

class TifDecoder final : public SetDecoder {
 public:
  TifDecoder(XfnCallContext* ctx, const std::string& path);
};

}  // namespace fileexchange
