#include "older_class_state.h"

#include "lwfc/class_upgrade.h"
#include "lwfc/control_interfaces.h"
#include "lwfc/persist_stream.h"
#include "platform/class_table.h"
#include "platform/com_object.h"
#include "platform/stream.h"

namespace {

constexpr int32_t kWorksheetHostProtocol = 100;

// The only container a control made for writing sees: the worksheet's class and the generation
// being written, so that it saves its layout as that generation held it.
class GenerationOnlySite final : public ts::ComObject<GenerationOnlySite, ILWContainer, ILWContainer2> {
 public:
  explicit GenerationOnlySite(uint16_t generation) : generation_(generation) {}
  HRESULT GetApp(ILWApp** app) override {
    if (app != nullptr) *app = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetVersion(int32_t* version) override {
    if (version == nullptr) return E_INVALIDARG;
    *version = kWorksheetHostProtocol;
    return S_OK;
  }
  HRESULT GetClassID(CLSID* clsid) override {
    if (clsid == nullptr) return E_INVALIDARG;
    *clsid = CLSID_TsryContainer;
    return S_OK;
  }
  HRESULT GetFileVersion(uint32_t* version) override {
    if (version == nullptr) return E_INVALIDARG;
    *version = generation_;
    return S_OK;
  }

 private:
  uint16_t generation_;
};

template <class I>
I* query_older(IUnknown* object) {
  void* found = nullptr;
  return SUCCEEDED(object->QueryInterface(I::iid, &found)) ? static_cast<I*>(found) : nullptr;
}

}  // namespace

std::optional<CLSID> component_class_of(const std::string& class_text) {
  if (std::optional<CLSID> parsed = ts::parse_guid(class_text)) return parsed;
  CLSID by_name{};
  if (FAILED(ts::clsid_from_progid(class_text, &by_name))) return std::nullopt;
  return by_name;
}

std::optional<std::vector<uint8_t>> state_as_older_class(IUnknown* current, const CLSID& older, uint16_t generation) {
  if (current == nullptr) return std::nullopt;
  void* made = nullptr;
  if (FAILED(ts::create_object(ts::format_guid(older), ILWObject::iid, &made)) || made == nullptr) return std::nullopt;
  auto* object = static_cast<ILWObject*>(made);
  std::optional<std::vector<uint8_t>> state;
  auto* site = ts::make_com<GenerationOnlySite>(generation).Detach();
  (void)object->SetContainerSite(site);
  ILWClassUpgrade* upgrade = query_older<ILWClassUpgrade>(object);
  IPersistStream* persist = query_older<IPersistStream>(object);
  IStream* stream = nullptr;
  if (upgrade != nullptr && persist != nullptr && SUCCEEDED(upgrade->TakeStateFrom(current)) &&
      SUCCEEDED(ts::create_memory_stream(&stream)) && SUCCEEDED(persist->Save(stream, 0)))
    state = ts::stream_bytes(stream);
  if (stream != nullptr) stream->Release();
  if (persist != nullptr) persist->Release();
  if (upgrade != nullptr) upgrade->Release();
  object->Release();
  site->Release();
  return state;
}
