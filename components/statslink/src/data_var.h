// Outputs of a statistics script function stay in the program after a call. CQmintDataVar
// holds one such program variable for its function: its name, the copy fetched from the
// program (shared by every data object that points at it) and those data objects. CQmintData
// is the data object sent downstream: it fetches the variable only when a consumer first
// touches the data, and tells another statistics component the variable's name instead, so
// that data passed between two of them never leaves the program.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "compbase/data_value.h"
#include "lwfc/data_interfaces.h"
#include "lwfc/persist_stream.h"
#include "platform/com_object.h"

namespace statslink {

class CQmintScriptFunction;
class CQmintData;

// Private to this module, in process only.
struct IQmintVar : IUnknown {
  static constexpr IID iid = ts::make_guid("86A03704-A18D-11D1-9B9B-00400516DA0A");

  // S_FALSE (name unchanged) when the variable is gone, else its name and S_OK.
  virtual HRESULT GetVarName(std::string* name) = 0;  // 3
  // 1 when this object's data was fetched, else 0.
  virtual HRESULT IsLoaded(int32_t* loaded) = 0;      // 4
};

class CQmintDataVar {
 public:
  CQmintDataVar(CQmintScriptFunction* owner, std::string name);
  ~CQmintDataVar();
  CQmintDataVar(const CQmintDataVar&) = delete;
  CQmintDataVar& operator=(const CQmintDataVar&) = delete;

  void AddData(CQmintData* data);
  void RemoveData(CQmintData* data);
  bool IsInUse();
  const std::string& name() const { return name_; }
  // A new reference to a clone of the fetched copy (fetched first when there is none); null
  // when nothing could be made.
  ILWDataType* FetchData();
  // A new data object on this variable, attached to `value` as the factory made it.
  bool MakeValue(CLWDataValue& value);

 private:
  std::mutex lock_;
  std::string name_;
  CQmintScriptFunction* owner_;
  ts::ComPtr<ILWDataType> fetched_;
  std::vector<CQmintData*> data_;
};

class CQmintData final
    : public ts::ComObject<CQmintData, ILWDataType, ILW2DData, IPersistStream, IQmintVar> {
 public:
  explicit CQmintData(CQmintDataVar* variable);

  // ILWDataType
  HRESULT GetType(int32_t* type) override;
  HRESULT GetDims(uint32_t* dims) override;
  HRESULT GetBounds(tagLWDATABOUNDS* bounds) override;
  HRESULT GetElementSize(uint32_t* size) override;
  HRESULT Lock(double** data) override;
  HRESULT Unlock() override;
  HRESULT Clone(ILWDataType** copy) override;
  // ILW2DData: the data cannot be reshaped through this object.
  HRESULT Create(int32_t rows, int32_t columns) override;
  HRESULT Reserved() override { return S_FALSE; }
  HRESULT CreateNew(ILW2DData** object) override;
  // IPersistStream: the fetched matrix under its own class.
  HRESULT GetClassID(CLSID* clsid) override;
  HRESULT IsDirty() override;
  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, int32_t clear_dirty) override;
  HRESULT GetSizeMax(ULARGE_INTEGER* size) override;
  // IQmintVar
  HRESULT GetVarName(std::string* name) override;
  HRESULT IsLoaded(int32_t* loaded) override;

  // The variable is gone (called under the variable's lock).
  void ForgetVariable() { variable_ = nullptr; }

  ~CQmintData() override;

 private:
  // The data, fetched at the first use; null when there is none.
  ILWDataType* data();
  ts::ComPtr<IPersistStream> persist();

  std::mutex lock_;
  ts::ComPtr<ILWDataType> data_;
  CQmintDataVar* variable_;
};

// The name of the program variable behind `value`; false (the name unchanged) when it holds
// no such data object or its variable is gone.
bool GetQmintVarName(const CLWDataValue& value, std::string& name);

}  // namespace statslink
