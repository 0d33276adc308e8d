#include "data_var.h"

#include <algorithm>
#include <new>

#include "script_function.h"

namespace statslink {
namespace {

// `method` of `target` with `args`; E_FAIL without a target.
template <class Target, class... Params, class... Args>
HRESULT forward_call(Target* target, HRESULT (Target::*method)(Params...), Args... args) {
  return target != nullptr ? (target->*method)(args...) : E_FAIL;
}

}  // namespace

CQmintDataVar::CQmintDataVar(CQmintScriptFunction* owner, std::string name)
    : name_(std::move(name)), owner_(owner) {}

CQmintDataVar::~CQmintDataVar() {
  const std::lock_guard<std::mutex> hold(lock_);
  for (CQmintData* d : data_) d->ForgetVariable();
  data_.clear();
  fetched_.Reset();
}

void CQmintDataVar::AddData(CQmintData* data) {
  const std::lock_guard<std::mutex> hold(lock_);
  data_.push_back(data);
}

void CQmintDataVar::RemoveData(CQmintData* data) {
  const std::lock_guard<std::mutex> hold(lock_);
  data_.erase(std::remove(data_.begin(), data_.end(), data), data_.end());
  // The next use of the variable (a later call) fetches afresh.
  if (data_.empty()) fetched_.Reset();
}

bool CQmintDataVar::IsInUse() {
  const std::lock_guard<std::mutex> hold(lock_);
  return !data_.empty();
}

ILWDataType* CQmintDataVar::FetchData() {
  const std::lock_guard<std::mutex> hold(lock_);
  if (!fetched_) {
    CLWDataValue value;
    const std::string target = owner_->GetJoinedName(".mat.", name_);
    bool got = owner_->ConvertToMatrix(name_, target) && owner_->GetMatrix(target, value);
    if (!got) {
      // What the program cannot convert or deliver reads as 0.
      value.Destroy();
      got = owner_->factory().CreateRealMatrix(&value, 1, 1);
    }
    if (got) fetched_.Attach(value.Detach());
  }
  if (!fetched_) return nullptr;
  ILWDataType* copy = nullptr;
  if (FAILED(fetched_->Clone(&copy)) || copy == nullptr) return nullptr;
  return copy;
}

bool CQmintDataVar::MakeValue(CLWDataValue& value) {
  value.Destroy();
  if (!owner_->factory().CreateRealMatrix(&value, 1, 1)) return false;
  value.Destroy();
  ts::ComPtr<CQmintData> data(new (std::nothrow) CQmintData(this));
  if (!data) return false;
  return value.Attach(static_cast<ILWDataType*>(data.Get()));
}

CQmintData::CQmintData(CQmintDataVar* variable) : variable_(variable) {
  if (variable_ != nullptr) variable_->AddData(this);
}

CQmintData::~CQmintData() {
  if (variable_ != nullptr) variable_->RemoveData(this);
}

ILWDataType* CQmintData::data() {
  if (!data_) {
    const std::lock_guard<std::mutex> hold(lock_);
    if (!data_ && variable_ != nullptr) data_.Attach(variable_->FetchData());
  }
  return data_.Get();
}

HRESULT CQmintData::GetType(int32_t* type) { return forward_call(data(), &ILWDataType::GetType, type); }
HRESULT CQmintData::GetDims(uint32_t* dims) { return forward_call(data(), &ILWDataType::GetDims, dims); }
HRESULT CQmintData::GetBounds(tagLWDATABOUNDS* bounds) { return forward_call(data(), &ILWDataType::GetBounds, bounds); }
HRESULT CQmintData::GetElementSize(uint32_t* size) { return forward_call(data(), &ILWDataType::GetElementSize, size); }
HRESULT CQmintData::Lock(double** out) { return forward_call(data(), &ILWDataType::Lock, out); }
HRESULT CQmintData::Unlock() { return forward_call(data(), &ILWDataType::Unlock); }

HRESULT CQmintData::Clone(ILWDataType** copy) {
  if (copy == nullptr) return E_POINTER;
  *copy = nullptr;
  // A variable that is gone leaves a copy of what was fetched: nothing is lost.
  if (variable_ == nullptr && data_) return data_->Clone(copy);
  auto* clone = new (std::nothrow) CQmintData(variable_);
  if (clone == nullptr) return E_OUTOFMEMORY;
  clone->AddRef();
  *copy = clone;
  return S_OK;
}

HRESULT CQmintData::Create(int32_t, int32_t) { return E_OUTOFMEMORY; }

HRESULT CQmintData::CreateNew(ILW2DData** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  return E_OUTOFMEMORY;
}

ts::ComPtr<IPersistStream> CQmintData::persist() {
  ts::ComPtr<IPersistStream> p;
  if (ILWDataType* d = data())
    d->QueryInterface(IPersistStream::iid, reinterpret_cast<void**>(&p));
  return p;
}

HRESULT CQmintData::GetClassID(CLSID* clsid) {
  auto p = persist();
  if (!p) return E_FAIL;
  p->GetClassID(clsid);
  return S_OK;
}
HRESULT CQmintData::IsDirty() { return forward_call(persist().Get(), &IPersistStream::IsDirty); }
HRESULT CQmintData::Load(IStream* stream) { return forward_call(persist().Get(), &IPersistStream::Load, stream); }
HRESULT CQmintData::Save(IStream* stream, int32_t clear_dirty) {
  return forward_call(persist().Get(), &IPersistStream::Save, stream, clear_dirty);
}
HRESULT CQmintData::GetSizeMax(ULARGE_INTEGER* size) { return forward_call(persist().Get(), &IPersistStream::GetSizeMax, size); }

HRESULT CQmintData::GetVarName(std::string* name) {
  if (name == nullptr) return E_POINTER;
  if (variable_ == nullptr) return S_FALSE;
  *name = variable_->name();
  return S_OK;
}

HRESULT CQmintData::IsLoaded(int32_t* loaded) {
  if (loaded == nullptr) return E_POINTER;
  *loaded = data_ ? 1 : 0;
  return S_OK;
}

bool GetQmintVarName(const CLWDataValue& value, std::string& name) {
  ILWDataType* d = value.Get();
  if (d == nullptr) return false;
  ts::ComPtr<IQmintVar> var;
  if (FAILED(d->QueryInterface(IQmintVar::iid, reinterpret_cast<void**>(&var))) || !var)
    return false;
  // A variable that is gone names nothing in the program: its data must cross as data.
  return var->GetVarName(&name) == S_OK;
}

}  // namespace statslink
