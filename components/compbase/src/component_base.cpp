#include "compbase/component_base.h"

#include <cstdio>
#include <vector>

#include "compbase/step_messages.h"
#include "lwfc/little_endian.h"
#include "platform/com_object.h"

namespace {

// Stored properties larger than this are refused before anything is allocated.
constexpr uint32_t kMaxStoredBytes = 16u << 20;

HRESULT read_exact(IStream* stream, void* buffer, uint32_t size) {
  uint32_t got = 0;
  const HRESULT hr = stream->Read(buffer, size, &got);
  if (FAILED(hr)) return hr;
  return got == size ? S_OK : E_FAIL;
}

}  // namespace

HRESULT CLWComponentBase::QueryInterface(REFIID riid, void** object) {
  const HRESULT hr = ComObject::QueryInterface(riid, object);
  if (hr != E_NOINTERFACE) return hr;
  *object = query_more(riid);
  if (*object == nullptr) return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

HRESULT CLWComponentBase::GetPortCounts(int32_t* inputs, int32_t* outputs) {
  if (inputs == nullptr || outputs == nullptr) return E_POINTER;
  *inputs = in_ports_.GetSize();
  *outputs = out_ports_.GetSize();
  return S_OK;
}

HRESULT CLWComponentBase::SetState(int32_t state) {
  if (state < 0 || state > 2) return E_INVALIDARG;
  const int32_t old = state_;
  state_ = state;
  if (old == 2 && state == 0) OnExecStart();
  if (state == 2) OnExecStop();
  return S_OK;
}

HRESULT CLWComponentBase::IsStepEnabled() { return OnExecStepEnabled() ? S_OK : S_FALSE; }

HRESULT CLWComponentBase::Step(uint32_t token) {
  if (token == 0) return E_INVALIDARG;
  token_ = token;
  if (OnExecStep()) return S_OK;
  token_ = 0;
  return E_FAIL;
}

HRESULT CLWComponentBase::SetInputQueue(int32_t index, ILWQueueInput* queue) {
  return in_ports_.Attach(index, queue) ? S_OK : E_INVALIDARG;
}

HRESULT CLWComponentBase::SetOutputQueue(int32_t index, ILWQueueOutput* queue) {
  return out_ports_.Attach(index, queue) ? S_OK : E_INVALIDARG;
}

HRESULT CLWComponentBase::SetExecContainer(ILWItemContainerExec* container) {
  container_ = container;
  return S_OK;
}

void CLWComponentBase::StepComplete() {
  const uint32_t token = token_;
  token_ = 0;
  if (container_ != nullptr && token != 0)
    container_->StepComplete(static_cast<ILWObjectExec*>(this), token);
}

void CLWComponentBase::FatalErrorMsg(const std::string& text) {
  if (container_ != nullptr) container_->FatalError(static_cast<ILWObjectExec*>(this), text.c_str());
  else ShowMessage(text);
  RequestStop();
}

void CLWComponentBase::StepMessage(const std::string& text) {
  ts::ComPtr<ILWStepMessage> keeper;
  if (container_ != nullptr &&
      SUCCEEDED(container_->QueryInterface(ILWStepMessage::iid, reinterpret_cast<void**>(&keeper))) && keeper &&
      SUCCEEDED(keeper->StepMessage(static_cast<ILWObjectExec*>(this), text.c_str())))
    return;
  ShowMessage(text);
}

void CLWComponentBase::RequestStop() {
  if (container_ != nullptr) container_->RequestExecState(static_cast<ILWObjectExec*>(this), 2);
}

bool CLWComponentBase::IsPaused() {
  int32_t state = 0;
  if (container_ == nullptr) return true;
  return SUCCEEDED(container_->GetExecState(static_cast<ILWObjectExec*>(this), &state)) &&
         state == 1;
}

void CLWComponentBase::ShowMessage(const std::string& text) const {
  if (sink_) {
    sink_(text);
    return;
  }
  std::fprintf(stderr, "Error: %s\n", text.c_str());
}

void CLWComponentBase::ExchangeBaseProperties(CPropExchange& px, int32_t version, int32_t* skip_bytes) {
  px.PX_Long("LWOleControl_Version", version);
  px.PX_Long("LWOleControl_Style", style_);
  px.PX_Long("LWOleControl_Style", style_);
  int32_t inputs = in_ports_.GetSize();
  int32_t outputs = out_ports_.GetSize();
  px.PX_Long("LWOleControl_InputNum", inputs);
  px.PX_Long("LWOleControl_OutputNum", outputs);
  if (skip_bytes != nullptr) px.PX_Long("SkipBytes", *skip_bytes);
  if (px.IsLoading()) {
    if (inputs >= 0 && inputs <= 64) in_ports_.SetSize(inputs);
    if (outputs >= 0 && outputs <= 64) out_ports_.SetSize(outputs);
  }
}

void CLWComponentBase::DoPropExchange(CPropExchange& px) {
  int32_t skip = 0;
  ExchangeBaseProperties(px, 10, &skip);
}

HRESULT CLWComponentBase::Load(IStream* stream) {
  if (stream == nullptr) return E_POINTER;
  uint8_t head[4];
  if (HRESULT hr = read_exact(stream, head, 4); FAILED(hr)) return hr;
  const uint32_t size = lwfc::load_le<uint32_t>(head);
  if (size > kMaxStoredBytes) return E_FAIL;
  std::vector<uint8_t> bytes(size);
  if (HRESULT hr = read_exact(stream, bytes.data(), size); FAILED(hr)) return hr;
  CPropExchange px(true);
  if (!CPropExchange::Load(bytes, px)) return E_FAIL;
  DoPropExchange(px);
  modified_ = false;
  return S_OK;
}

HRESULT CLWComponentBase::Save(IStream* stream, int32_t clear_dirty) {
  if (stream == nullptr) return E_POINTER;
  CPropExchange px(false, exchange_version());
  DoPropExchange(px);
  const std::vector<uint8_t> bytes = px.Save();
  const auto size = static_cast<uint32_t>(bytes.size());
  const uint8_t head[4] = {static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8),
                           static_cast<uint8_t>(size >> 16), static_cast<uint8_t>(size >> 24)};
  uint32_t written = 0;
  if (HRESULT hr = stream->Write(head, 4, &written); FAILED(hr) || written != 4)
    return FAILED(hr) ? hr : STG_E_MEDIUMFULL;
  if (HRESULT hr = stream->Write(bytes.data(), size, &written); FAILED(hr) || written != size)
    return FAILED(hr) ? hr : STG_E_MEDIUMFULL;
  if (clear_dirty) modified_ = false;
  return S_OK;
}

HRESULT CLWComponentBase::GetSizeMax(ULARGE_INTEGER* size) {
  if (size == nullptr) return E_POINTER;
  CPropExchange px(false, exchange_version());
  DoPropExchange(px);
  size->QuadPart = 4 + px.Save().size();
  return S_OK;
}
