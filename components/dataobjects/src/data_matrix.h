// CRealMatrix and CComplexMatrix: two-dimensional component data held in the object's own
// planes, sized through ILW2DData and shown through ILWDataType (and ILWDataImag when complex).
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "lwfc/data_interfaces.h"

namespace lwdata {

class DataMatrix final : public ILWDataType, public ILW2DData {
 public:
  explicit DataMatrix(bool complex) noexcept;
  DataMatrix(const DataMatrix&) = delete;
  DataMatrix& operator=(const DataMatrix&) = delete;

  // IUnknown: ILWDataType, ILW2DData, and ILWDataImag for complex data.
  HRESULT QueryInterface(REFIID riid, void** object) override;
  uint32_t AddRef() override;
  uint32_t Release() override;

  // ILWDataType
  HRESULT GetType(int32_t* type) override;
  HRESULT GetDims(uint32_t* dims) override;
  HRESULT GetBounds(tagLWDATABOUNDS* bounds) override;
  HRESULT GetElementSize(uint32_t* size) override;
  HRESULT Lock(double** data) override;
  HRESULT Unlock() override;
  HRESULT Clone(ILWDataType** copy) override;

  // ILW2DData: rows, columns >= 1 (E_INVALIDARG), at most 2^28 - 1 elements (E_OUTOFMEMORY);
  // E_ACCESSDENIED while a plane is locked.
  HRESULT SetSize(int32_t rows, int32_t columns) override;

 private:
  // ILWDataImag as a part of the object: its Lock and Unlock have their own lock flag.
  class ImagPart final : public ILWDataImag {
   public:
    explicit ImagPart(DataMatrix* owner) noexcept : owner_(owner) {}
    HRESULT QueryInterface(REFIID riid, void** object) override {
      return owner_->QueryInterface(riid, object);
    }
    uint32_t AddRef() override { return owner_->AddRef(); }
    uint32_t Release() override { return owner_->Release(); }
    HRESULT Lock(double** data) override;
    HRESULT Unlock() override;

    bool locked = false;

   private:
    DataMatrix* owner_;
  };

  ~DataMatrix();
  HRESULT lock_plane(std::vector<double>& plane, bool& locked, double** data) const;

  std::atomic<uint32_t> refs_{0};
  bool complex_;
  int32_t rows_ = 0;
  int32_t columns_ = 0;
  std::vector<double> re_;
  std::vector<double> im_;
  bool re_locked_ = false;
  ImagPart imag_{this};
};

// Class-table creation functions (no aggregation).
HRESULT create_real_matrix(IUnknown* outer, REFIID riid, void** object);
HRESULT create_complex_matrix(IUnknown* outer, REFIID riid, void** object);

}  // namespace lwdata
