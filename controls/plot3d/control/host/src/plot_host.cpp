#include "plot3d/plot_host.h"

#include <string>

#include "lwfc/control_interfaces.h"

namespace plot3d {
namespace {

class CanvasBridge final : public ILWCanvas {
 public:
  explicit CanvasBridge(HostCanvas& c) : c_(c) {}
  void FillRect(const LWRect& r, uint32_t colour) override { c_.fill_rect(r.left, r.top, r.right, r.bottom, colour); }
  void FrameRect(const LWRect& r, uint32_t colour) override { c_.frame_rect(r.left, r.top, r.right, r.bottom, colour); }
  void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) override { c_.line(x0, y0, x1, y1, colour); }
  void Text(int32_t x, int32_t y, const char* text, uint32_t colour) override { c_.text(x, y, text, colour); }

 private:
  HostCanvas& c_;
};

}  // namespace

PlotHost::PlotHost(IUnknown* control) {
  if (!control) return;
  control->QueryInterface(ILWViewControl::iid, reinterpret_cast<void**>(&view_));
  control->QueryInterface(ILWProperties::iid, reinterpret_cast<void**>(&properties_));
  if (view_) view_->DoVerb(LWVERB_INPLACEACTIVATE);
}

PlotHost::~PlotHost() {
  if (view_) {
    view_->DoVerb(LWVERB_HIDE);
    view_->Release();
  }
  if (properties_) properties_->Release();
}

bool PlotHost::draw(HostCanvas& canvas, int32_t width, int32_t height) {
  if (!view_) return false;
  CanvasBridge bridge(canvas);
  const LWRect bounds{0, 0, width, height};
  return SUCCEEDED(view_->Draw(&bridge, &bounds));
}

bool PlotHost::send(uint32_t message, uintptr_t flags, int32_t x, int32_t y) {
  return view_ && view_->OnWindowMessage(message, flags, x, y) == S_OK;
}

bool PlotHost::wheel(int32_t delta, int32_t x, int32_t y) {
  const auto word = static_cast<uint16_t>(static_cast<int16_t>(delta));
  return send(kWheel, static_cast<uintptr_t>(word) << 16, x, y);
}

bool PlotHost::spinning() const {
  std::string value;
  return properties_ && SUCCEEDED(properties_->GetProperty("Spinning", &value)) && value == "1";
}

void PlotHost::set_size(int32_t width, int32_t height) {
  if (!view_ || width <= 0 || height <= 0) return;
  const LWSize size{width, height};
  view_->SetExtent(&size);
}

}  // namespace plot3d
