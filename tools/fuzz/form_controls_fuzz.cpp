// Stored form-control state: the first byte chooses the control, the rest is its stream. Loading
// never crashes; what loads draws and saves, and saves the same again once loaded back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "formcontrols/form_control.h"
#include "formcontrols/form_factory.h"
#include "platform/stream.h"

namespace {

using Maker = HRESULT (*)(IUnknown*, REFIID, void**);
constexpr Maker kMakers[] = {forms::create_text_box, forms::create_list_box, forms::create_combo_box,
                             forms::create_slider};

class NullCanvas final : public ILWCanvas {
 public:
  void FillRect(const LWRect&, uint32_t) override {}
  void FrameRect(const LWRect&, uint32_t) override {}
  void Line(int32_t, int32_t, int32_t, int32_t, uint32_t) override {}
  void Text(int32_t, int32_t, const char*, uint32_t) override {}
};

IPersistStream* make(Maker maker) {
  void* object = nullptr;
  if (FAILED(maker(nullptr, IPersistStream::iid, &object))) std::abort();
  return static_cast<IPersistStream*>(object);
}

bool load(IPersistStream* control, std::span<const uint8_t> bytes) {
  IStream* stream = nullptr;
  if (FAILED(ts::create_memory_stream(bytes, &stream))) return false;
  const bool ok = SUCCEEDED(control->Load(stream));
  stream->Release();
  return ok;
}

std::vector<uint8_t> save(IPersistStream* control) {
  IStream* stream = nullptr;
  if (FAILED(ts::create_memory_stream(&stream))) std::abort();
  if (FAILED(control->Save(stream, 1))) std::abort();
  std::vector<uint8_t> bytes = ts::stream_bytes(stream);
  stream->Release();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const Maker maker = kMakers[data[0] % 4];
  IPersistStream* control = make(maker);
  if (load(control, std::span(data + 1, size - 1))) {
    NullCanvas canvas;
    void* view = nullptr;
    if (SUCCEEDED(control->QueryInterface(ILWViewControl::iid, &view))) {
      const LWRect r{0, 0, 200, 120};
      static_cast<ILWViewControl*>(view)->Draw(&canvas, &r);
      static_cast<ILWViewControl*>(view)->Release();
    }
    const std::vector<uint8_t> once = save(control);
    IPersistStream* again = make(maker);
    if (!load(again, once)) {
      std::fprintf(stderr, "saved form-control state does not load\n");
      std::abort();
    }
    const std::vector<uint8_t> twice = save(again);
    IPersistStream* third = make(maker);
    if (!load(third, twice) || save(third) != twice) {
      std::fprintf(stderr, "form-control state changes when saved again\n");
      std::abort();
    }
    third->Release();
    again->Release();
  }
  control->Release();
  return 0;
}
