// Per-cell marks of an input table: shown as a fraction, and as a mixed number. The marks live
// as long as the component; they are not stored and do not move with inserted rows.
#pragma once

#include <cstdint>
#include <vector>

class CellFormatInfo {
 public:
  virtual ~CellFormatInfo() = default;
  virtual void SetFraction(int32_t row, int32_t column, bool on) = 0;
  virtual bool IsFraction(int32_t row, int32_t column) const = 0;
  virtual void SetMixedNumber(int32_t row, int32_t column, bool on) = 0;
  virtual bool IsMixedNumber(int32_t row, int32_t column) const = 0;
};

// Two growable bit planes, each 2 x 2 at first; setting outside grows a plane to hold the cell.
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
    bool get(int32_t row, int32_t column) const;
    int32_t rows() const { return rows_; }

   private:
    int32_t rows_ = 2, columns_ = 2;
    std::vector<bool> bits_ = std::vector<bool>(4, false);  // column-major
  };
  Plane fraction_, mixed_;
};
