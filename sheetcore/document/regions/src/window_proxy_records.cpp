// The window proxy's archive body (its legacy text records read the worksheet and live with it).

#include "sheetcore/archive.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/window_proxy.h"

// Created from a file as a counted region, as every region on a worksheet is.
tsObject* WindowProxy::tsCreateObject() { return RegionObj<WindowProxy>::create(); }
tsRuntimeClass WindowProxy::tsclassWindowProxy = {
    "WindowProxy", "WindowProxy", static_cast<int32_t>(sizeof(WindowProxy)), 0, 0, 0,
    &WindowProxy::tsCreateObject, &docRegion::tsclassdocRegion, nullptr, 0, nullptr};
static TSX_CLASSINIT ts_classinit_WindowProxy(&WindowProxy::tsclassWindowProxy);

// The region common part first, as every region kind writes it.
void WindowProxy::read70(tsArchive& ar, uint16_t version) {
  docRegion::read70(ar, version);
  WindowProxyBlock block;
  block.read(ar);
  nested_ = block.nested;
  keep_size_ = static_cast<int32_t>(block.second);
  kind_number_ = block.third;
  window_size_ = {block.extent_x, block.extent_y};
  media_ = block.locator;
}

void WindowProxy::write70(tsArchive& ar, uint16_t version) const {
  docRegion::write70(ar, version);
  WindowProxyBlock block;
  block.nested = nested_;
  block.second = static_cast<uint32_t>(keep_size_);
  block.third = kind_number_;
  block.extent_x = window_size_.x;
  block.extent_y = window_size_.y;
  block.locator = media_;
  block.write(ar);
}
