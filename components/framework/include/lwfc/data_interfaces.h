// The data-object interfaces through which components exchange numbers, matrices and texts.
// Slots follow IUnknown's three in declaration order. Two-dimensional data is column-major:
// dimension 0 (the columns) runs slowest, element (row, column) at row + column x rows.
#pragma once

#include <cstdint>

#include "platform/dispatch.h"
#include "platform/unknown.h"

// The bounds of one dimension.
struct tagLWDATABOUNDS {
  int32_t lLBound;
  int32_t lUBound;
};

struct ILWDataType : IUnknown {
  static constexpr IID iid = ts::make_guid("C98C54C0-6331-11D0-A68D-00A024CF05D1");

  // 1 when real data is present, plus 2 when imaginary data is present.
  virtual HRESULT GetType(int32_t* type) = 0;                  // 3
  virtual HRESULT GetDims(uint32_t* dims) = 0;                 // 4
  // One pair per dimension (the caller's array holds GetDims of them).
  virtual HRESULT GetBounds(tagLWDATABOUNDS* bounds) = 0;      // 5
  virtual HRESULT GetElementSize(uint32_t* size) = 0;          // 6
  // The real data. Already locked: null and E_ACCESSDENIED from the data objects, S_FALSE
  // from the collector's matrix wrappers; callers take only S_OK as a lock.
  virtual HRESULT Lock(double** data) = 0;                     // 7
  // E_ACCESSDENIED from the data objects when not locked.
  virtual HRESULT Unlock() = 0;                                // 8
  // An independent copy; a failure when none could be made.
  virtual HRESULT Clone(ILWDataType** copy) = 0;               // 9
};

// Offered only by data that has an imaginary part.
struct ILWDataImag : IUnknown {
  static constexpr IID iid = ts::make_guid("C98C54C1-6331-11D0-A68D-00A024CF05D1");

  virtual HRESULT Lock(double** data) = 0;  // 3; already locked: as ILWDataType::Lock
  virtual HRESULT Unlock() = 0;             // 4
};

// Sizes two-dimensional data: every element zero afterwards.
struct ILW2DData : IUnknown {
  static constexpr IID iid = ts::make_guid("C98C54C3-6331-11D0-A68D-00A024CF05D1");

  // E_OUTOFMEMORY for a count below 1 or without memory (the object unchanged).
  virtual HRESULT Create(int32_t rows, int32_t columns) = 0;  // 3
  virtual HRESULT Reserved() = 0;                             // 4: no effect, S_FALSE
  // A new, empty object of the same class (the first reference).
  virtual HRESULT CreateNew(ILW2DData** object) = 0;          // 5
};

// Embedded elements (the 64-bit patterns of a locked plane) turned into data or text.
struct ILWDataConv : IUnknown {
  static constexpr IID iid = ts::make_guid("A041280E-BAC3-11D1-B19D-0060971E663A");

  // A data object for an embedded element that is not text; E_FAIL otherwise.
  virtual HRESULT ElementData(double element, ILWDataType** data) = 0;        // 3
  // The text of an embedded text element, cut to size - 1 characters and a NUL; E_FAIL
  // otherwise.
  virtual HRESULT ElementText(double element, char* buffer, uint32_t size) = 0;  // 4
};

// Text cells; rows and columns count from 0.
struct ILWStringData : IUnknown {
  static constexpr IID iid = ts::make_guid("0BE24B18-12BD-11D3-98C0-00104B69FF23");

  // The cell's text and its NUL; lwfc::BUFFER_TOO_SMALL (and the text cut) when it does not
  // fit `size` bytes; E_FAIL out of range or not text.
  virtual HRESULT GetString(int32_t row, int32_t column, char* buffer, uint32_t size) = 0;  // 3
  virtual HRESULT SetString(int32_t row, int32_t column, const char* text) = 0;           // 4
  virtual HRESULT IsString(int32_t row, int32_t column, int32_t* is_string) = 0;          // 5
};

// The unit of the data: nine exponents and one extra word.
struct ILWUnitData : IUnknown {
  static constexpr IID iid = ts::make_guid("6512DD05-E925-11D2-98B4-00104B69FF23");

  virtual HRESULT GetDimCount(int32_t* count) = 0;                      // 3: 9
  // 4: the data objects answer S_OK without effect, the matrix wrappers E_NOTIMPL.
  virtual HRESULT SetDims(const double* exponents, int32_t count) = 0;
  // Indices 0 to 8 (E_INVALIDARG otherwise); the extra word is the unit system.
  virtual HRESULT GetDim(int32_t index, double* exponent) = 0;          // 5
  virtual HRESULT SetDim(int32_t index, double exponent) = 0;           // 6
  virtual HRESULT SetExtra(int32_t value) = 0;                          // 7
  virtual HRESULT GetExtra(int32_t* value) = 0;                         // 8
};

// Ranges of the data as new data objects, also reachable by name through IDispatch
// ("GetDataType", DISPID 1: four indices in, the data object as the result).
struct ILWDataDisp : IDispatch {
  static constexpr IID iid = ts::make_guid("5F38C20C-B203-11D1-B19D-0060971E663A");
  using Base = IDispatch;

  virtual HRESULT GetDataType(int32_t start_row, int32_t end_row, int32_t start_column,
                              int32_t end_column, ILWDataType** data) = 0;
};
inline constexpr DISPID DISPID_LWDATA_GETDATATYPE = 1;

// The data classes of the component data library: 2-D real and complex matrices.
inline constexpr CLSID CLSID_CRealMatrix = ts::make_guid("C98C5400-6331-11D0-A68D-00A024CF05D1");
inline constexpr CLSID CLSID_CComplexMatrix =
    ts::make_guid("C98C5401-6331-11D0-A68D-00A024CF05D1");
inline constexpr const char* PROGID_CRealMatrix = "LWData.2DReal";
inline constexpr const char* PROGID_CComplexMatrix = "LWData.2DComplex";
// The dispatch interfaces of the two classes: "GetDataType" only.
inline constexpr IID DIID_CRealMatrix = ts::make_guid("A82E1039-181D-11D2-BF53-00104B38A2A3");
inline constexpr IID DIID_CComplexMatrix = ts::make_guid("3CE4422D-1FD7-11D2-BF59-00104B38A2A3");

namespace lwfc {

// ERROR_INSUFFICIENT_BUFFER as an HRESULT.
inline constexpr HRESULT BUFFER_TOO_SMALL = HRESULT_FROM_WIN32(122);

// Copies `text` into `buffer` of `size` bytes: whole with its NUL (S_OK), or its first
// size - 1 characters and a NUL (S_FALSE). E_POINTER without text or buffer, E_INVALIDARG for
// size 0 (nothing written).
HRESULT copy_text_to_buffer(const char* text, char* buffer, uint32_t size);

}  // namespace lwfc
