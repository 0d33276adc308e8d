// aMatrixWrapper: a private copy of an engine matrix shown to components through the data
// interfaces (ILWDataType and its companions), with sub-ranges, embedded-element conversion,
// text cells, unit data and persistence in the matrix stream format.
//
// One object, one reference count; each interface is a part (a nested class) that forwards
// IUnknown to the object. The matrix lives in a handle cell of the collector that made the
// wrapper. Components may write anything into a locked plane, so an element that looks like a
// value reference is only followed when the wrapper itself put that reference there (its
// known references, kept alive by a second handle); others become the default NaN.
#pragma once

#include <atomic>
#include <cstdint>
#include <unordered_set>

#include "collector/garbage_collector.h"
#include "lwfc/data_interfaces.h"
#include "lwfc/persist_stream.h"
#include "platform/com_object.h"
#include "platform/dispatch.h"
#include "platform/error_info.h"
#include "platform/tear_off.h"
#include "values/allocator.h"
#include "values/views.h"

namespace collector {

// The class id that a wrapper's IPersistStream reports.
inline constexpr CLSID CLSID_MatrixWrapper = ts::make_guid("0BC14A18-92B6-11D1-B186-0060971E2EC7");

class aMatrixWrapper {
 public:
  // A wrapper over `matrix` (a compacted copy the wrapper owns from now on), asked for riid:
  // the first reference. E_OUTOFMEMORY when the collector gives no handle cells.
  static HRESULT create(IGarbageCollector* collector, sMatrix* matrix, REFIID riid, void** out);

  aMatrixWrapper(const aMatrixWrapper&) = delete;
  aMatrixWrapper& operator=(const aMatrixWrapper&) = delete;

  HRESULT QueryInterface(REFIID riid, void** object);
  uint32_t AddRef();
  uint32_t Release();

 private:
  // IUnknown of a part: the object's.
  template <class I>
  using Part = ts::TearOff<aMatrixWrapper, I>;

  class ILWDataTypeWrapper final : public Part<ILWDataType> {
   public:
    using TearOff::TearOff;
    HRESULT GetType(int32_t* type) override;
    HRESULT GetDims(uint32_t* dims) override;
    HRESULT GetBounds(tagLWDATABOUNDS* bounds) override;
    HRESULT GetElementSize(uint32_t* size) override;
    HRESULT Lock(double** data) override;
    HRESULT Unlock() override;
    HRESULT Clone(ILWDataType** copy) override;
    bool locked = false;
  };

  class ILWDataConvWrapper final : public Part<ILWDataConv> {
   public:
    using TearOff::TearOff;
    HRESULT ElementData(double element, ILWDataType** data) override;
    HRESULT ElementText(double element, char* buffer, uint32_t size) override;
  };

  class ILWDataImagWrapper final : public Part<ILWDataImag> {
   public:
    using TearOff::TearOff;
    HRESULT Lock(double** data) override;
    HRESULT Unlock() override;
    bool locked = false;
  };

  class IPersistStreamWrapper final : public Part<IPersistStream> {
   public:
    using TearOff::TearOff;
    HRESULT GetClassID(CLSID* clsid) override;
    HRESULT IsDirty() override;
    HRESULT Load(IStream* stream) override;
    HRESULT Save(IStream* stream, int32_t clear_dirty) override;
    HRESULT GetSizeMax(ULARGE_INTEGER* size) override;
  };

  class CLWDataDisp final : public Part<ts::DispatchImpl<CLWDataDisp, ILWDataDisp>> {
   public:
    using TearOff::TearOff;
    static const ts::DispatchTable<CLWDataDisp>& dispatch_table();
    HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, uint16_t flags, DISPPARAMS* params,
                   VARIANT* result, EXCEPINFO* excep, uint32_t* arg_err) override;
    HRESULT GetDataType(int32_t start_row, int32_t end_row, int32_t start_column,
                        int32_t end_column, ILWDataType** data) override;
  };

  class CImpISupportErrorInfo final : public Part<ISupportErrorInfo> {
   public:
    using TearOff::TearOff;
    HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;
  };

  class ILWUnitDataWrapper final : public Part<ILWUnitData> {
   public:
    using TearOff::TearOff;
    HRESULT GetDimCount(int32_t* count) override;
    HRESULT SetDims(const double* exponents, int32_t count) override;
    HRESULT GetDim(int32_t index, double* exponent) override;
    HRESULT SetDim(int32_t index, double exponent) override;
    HRESULT SetExtra(int32_t value) override;
    HRESULT GetExtra(int32_t* value) override;
    double exponents[9] = {};
    int32_t extra = 0;
  };

  class ILWStringDataWrapper final : public Part<ILWStringData> {
   public:
    using TearOff::TearOff;
    HRESULT GetString(int32_t row, int32_t column, char* buffer, uint32_t size) override;
    HRESULT SetString(int32_t row, int32_t column, const char* text) override;
    HRESULT IsString(int32_t row, int32_t column, int32_t* is_string) override;
  };

  explicit aMatrixWrapper(IGarbageCollector* collector) noexcept;
  ~aMatrixWrapper();

  // The wrapped matrix; null when the cell holds none.
  sMatrix* matrix() const;
  // The collector's allocator; null when it gives none.
  ts::ComPtr<ItsAllocator> allocator() const;
  // Puts `matrix` in the cell and learns the references it holds.
  HRESULT hold(sMatrix* matrix);
  // Records a reference the wrapper itself stores, keeping its value alive.
  HRESULT learn(sAnyval* value);
  // The value an element refers to when the wrapper knows the reference; else null.
  sAnyval* known_value(double element) const;
  // Turns every element of the real plane that looks like an unknown reference into the
  // default NaN: done before the plane is read as values.
  void sanitise() const;
  // A zeroed real plane for a matrix that has none (an all-zero matrix). False without memory.
  bool ensure_real_plane(sMatrix* m);
  // The element (row, column) of the real plane, or null when out of range or absent.
  double* element(int32_t row, int32_t column) const;

  std::atomic<uint32_t> refs_{0};
  ts::ComPtr<IGarbageCollector> collector_;
  sAnyval** cell_ = nullptr;  // the matrix
  sCons** keep_ = nullptr;    // the values of the known references
  std::unordered_set<uint64_t> known_;

  ILWDataTypeWrapper data_type_{this};
  ILWDataConvWrapper conv_{this};
  ILWDataImagWrapper imag_{this};
  IPersistStreamWrapper persist_{this};
  CLWDataDisp disp_{this};
  CImpISupportErrorInfo errors_{this};
  ILWUnitDataWrapper units_{this};
  ILWStringDataWrapper strings_{this};
};

// CreateObject's work on a value: shared by the collector and the wrappers.
HRESULT create_data_object(IGarbageCollector* collector, sAnyval* value, IUnknown** ret);

// Rows r0..r1 and columns c0..c1 of s (0-based, either way round) as a new matrix value, or an
// error value naming the offending index (r0 2, r1 3, c0 4, c1 5), or the shared out-of-memory
// error value. Raises the allocation failure when the allocator call fails.
Anyval* matrix_index_range(aMatrix* s, ItsAllocator* gc, int r0, int r1, int c0, int c1);

}  // namespace collector
