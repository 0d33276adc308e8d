// Per-cell marks of an input table: shown as a fraction, and as a mixed number. The marks live
// as long as the component; they are not stored and do not move with inserted rows.
#pragma once

#include <cstdint>

#include "datatables/bit_matrix.h"

class CellFormatInfo {
 public:
  virtual ~CellFormatInfo() = default;
  virtual void SetFraction(int32_t row, int32_t column, bool on) = 0;
  virtual bool IsFraction(int32_t row, int32_t column) const = 0;
  virtual void SetMixedNumber(int32_t row, int32_t column, bool on) = 0;
  virtual bool IsMixedNumber(int32_t row, int32_t column) const = 0;
};

// Two bit matrices, each 2 x 2 at first; setting outside grows a matrix to hold the cell.
class CellFormatInfoImpl final : public CellFormatInfo {
 public:
  void SetFraction(int32_t row, int32_t column, bool on) override { fraction_.set(row, column, on); }
  bool IsFraction(int32_t row, int32_t column) const override { return fraction_.get(row, column); }
  void SetMixedNumber(int32_t row, int32_t column, bool on) override { mixed_.set(row, column, on); }
  bool IsMixedNumber(int32_t row, int32_t column) const override { return mixed_.get(row, column); }

 private:
  class Plane {
   public:
    void set(int32_t row, int32_t column, bool on);
    bool get(int32_t row, int32_t column) const { return bits_.test(row, column); }
    int32_t rows() const { return bits_.rows(); }

   private:
    BitMatrix bits_{2, 2};
  };
  Plane fraction_, mixed_;
};
