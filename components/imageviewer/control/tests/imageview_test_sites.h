// Containers for the viewer's tests: a worksheet site, and one that offers a clipboard of pictures
// held in memory.
#pragma once

#include <cstdint>
#include <vector>

#include "lwfc/control_interfaces.h"
#include "platform/com_object.h"
#include "platform/picture_clipboard.h"

namespace imageview_test {

// A worksheet container's site answering `Extra` besides ILWContainer.
template <class Derived, class... Extra>
class WorksheetSite : public ts::ComObject<Derived, ILWContainer, Extra...> {
 public:
  HRESULT GetApp(ILWApp**) override { return E_NOTIMPL; }
  HRESULT GetVersion(int32_t* version) override {
    *version = 100;
    return S_OK;
  }
  HRESULT GetClassID(CLSID* clsid) override {
    *clsid = CLSID_TsryContainer;
    return S_OK;
  }
};

// A container whose site offers a clipboard of pictures held in memory.
class ClipboardSite final : public WorksheetSite<ClipboardSite, IPictureClipboard> {
 public:
  HRESULT SetBitmap(const uint8_t* block, uint32_t size) override {
    held.assign(block, block + size);
    return S_OK;
  }
  HRESULT GetBitmap(std::vector<uint8_t>* block) override {
    *block = held;
    return held.empty() ? S_FALSE : S_OK;
  }
  HRESULT HasBitmap() override { return held.empty() ? S_FALSE : S_OK; }
  std::vector<uint8_t> held;
};

}  // namespace imageview_test
