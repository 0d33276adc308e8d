// CRealMatrix and CComplexMatrix: two-dimensional component data of 8-byte cells (numbers or
// text cells), with a unit, in the object's own planes. Sized through ILW2DData, shown through
// ILWDataType (and ILWDataImag when complex), texts through ILWStringData and ILWDataConv,
// ranges through "GetDataType", stored through IPersistStream.
//
// A client's Lock hands out the cell plane; while it holds it, every change through the
// object is refused (E_ACCESSDENIED) rather than taking the lock away.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "lwfc/data_interfaces.h"
#include "lwfc/persist_stream.h"
#include "platform/com_object.h"
#include "platform/dispatch.h"
#include "platform/tear_off.h"

namespace lwdata {

class DataMatrix final : public ts::ComObject<DataMatrix, ILWDataType, ILW2DData, ILWStringData,
                                              ILWUnitData, ILWDataConv, IPersistStream> {
 public:
  // Out of line, so that the object counts among this module's live objects.
  explicit DataMatrix(bool complex) noexcept;
  ~DataMatrix() override;

  // Besides the listed interfaces: the dispatch part, and the imaginary plane when complex.
  HRESULT QueryInterface(REFIID riid, void** object) override;

  // ILWDataType
  HRESULT GetType(int32_t* type) override;
  HRESULT GetDims(uint32_t* dims) override;
  HRESULT GetBounds(tagLWDATABOUNDS* bounds) override;
  HRESULT GetElementSize(uint32_t* size) override;
  HRESULT Lock(double** data) override;  // E_UNEXPECTED while unsized
  HRESULT Unlock() override;
  HRESULT Clone(ILWDataType** copy) override;

  // ILW2DData: rows, columns >= 1, at most MAX_DATA_ELEMENTS cells; E_OUTOFMEMORY otherwise,
  // E_ACCESSDENIED while a plane is locked. Units stay.
  HRESULT Create(int32_t rows, int32_t columns) override;
  HRESULT Reserved() override;
  HRESULT CreateNew(ILW2DData** object) override;

  // ILWStringData: E_FAIL outside; E_ACCESSDENIED while the cells are locked.
  HRESULT GetString(int32_t row, int32_t column, char* buffer, uint32_t size) override;
  HRESULT SetString(int32_t row, int32_t column, const char* text) override;
  HRESULT IsString(int32_t row, int32_t column, int32_t* is_string) override;

  // ILWUnitData: nine exponents and the unit system, not stored with the cells.
  HRESULT GetDimCount(int32_t* count) override;
  HRESULT SetDims(const double* exponents, int32_t count) override;
  HRESULT GetDim(int32_t index, double* exponent) override;
  HRESULT SetDim(int32_t index, double exponent) override;
  HRESULT SetExtra(int32_t value) override;
  HRESULT GetExtra(int32_t* value) override;

  // ILWDataConv: no nested data (E_NOTIMPL); texts of live text cells.
  HRESULT ElementData(double element, ILWDataType** data) override;
  HRESULT ElementText(double element, char* buffer, uint32_t size) override;

  // IPersistStream
  HRESULT GetClassID(CLSID* clsid) override;
  HRESULT IsDirty() override;  // S_OK until sized or loaded, S_FALSE afterwards
  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, int32_t clear_dirty) override;
  HRESULT GetSizeMax(ULARGE_INTEGER* size) override;  // E_NOTIMPL

  // Rows and columns from start to end (an end below its start: all of them) as a new
  // object of the same class; E_INVALIDARG for a range outside the object, E_UNEXPECTED
  // while unsized. Texts are copied, units are not.
  HRESULT CopyRange(ILWDataType** out, int32_t start_row, int32_t end_row, int32_t start_column,
                    int32_t end_column);

 private:
  class ImagPart final : public ts::TearOff<DataMatrix, ILWDataImag> {
   public:
    using TearOff::TearOff;
    HRESULT Lock(double** data) override;
    HRESULT Unlock() override;
  };

  class DispPart final : public ts::TearOff<DataMatrix, ts::DispatchImpl<DispPart, ILWDataDisp>> {
   public:
    using TearOff::TearOff;
    static const ts::DispatchTable<DispPart>& dispatch_table();
    HRESULT GetDataType(int32_t start_row, int32_t end_row, int32_t start_column,
                        int32_t end_column, ILWDataType** data) override {
      return owner_->CopyRange(data, start_row, end_row, start_column, end_column);
    }
  };

  // Frees the texts of the text cells.
  void free_texts() noexcept;
  // The cell number of (row, column), or -1 outside.
  int64_t cell_index(int32_t row, int32_t column) const;
  HRESULT lock_plane(std::vector<double>& plane, bool& locked, double** data);
  HRESULT unlock_plane(bool& locked);
  // Takes planes and shape (after Create or Load), freeing the old texts.
  void adopt(int32_t rows, int32_t columns, std::vector<double>&& cells,
             std::vector<double>&& imaginary) noexcept;

  const bool complex_;
  mutable std::mutex lock_;  // guards the flags, shape and planes
  bool holds_data_ = false;
  bool locked_ = false;
  bool imag_locked_ = false;
  int32_t rows_ = 0;
  int32_t columns_ = 0;
  std::vector<double> cells_;
  std::vector<double> imag_;
  double exponents_[9] = {};
  int32_t unit_system_ = 0;
  ImagPart imag_part_{this};
  DispPart disp_{this};
};

// Class-table creation functions (no aggregation).
HRESULT create_real_matrix(IUnknown* outer, REFIID riid, void** object);
HRESULT create_complex_matrix(IUnknown* outer, REFIID riid, void** object);

}  // namespace lwdata
