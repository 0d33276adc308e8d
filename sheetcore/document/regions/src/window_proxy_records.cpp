// The window proxy's stored forms: three records of the legacy text body and its archive body.
#include <cstdio>
#include <cstring>
#include <string>

#include "records/record_io.h"
#include "sheetcore/archive.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/window_proxy.h"

// Created from a file as a counted region, as every region on a worksheet is.
tsObject* WindowProxy::tsCreateObject() { return RegionObj<WindowProxy>::create(); }
tsRuntimeClass WindowProxy::tsclassWindowProxy = {
    "WindowProxy", "WindowProxy", static_cast<int32_t>(sizeof(WindowProxy)), 0, 0, 0,
    &WindowProxy::tsCreateObject, &docRegion::tsclassdocRegion, nullptr, 0, nullptr};
static TSX_CLASSINIT ts_classinit_WindowProxy(&WindowProxy::tsclassWindowProxy);

namespace {

// The longest record a reader takes back whole.
constexpr size_t kLongestRecord = 254;

// A place as a path without protocol; false when it has none or it does not fit a record.
bool place_text(const Locator& where, std::string& text) {
  text.clear();
  return !where.empty() && where.WriteNoProtocol(text, 0) != 0 && !text.empty() && text.size() <= kLongestRecord;
}

SerialLocator place_of(const char* text) {
  if (*text == '\0') return SerialLocator();
  const Locator where(text);
  return SerialLocator(where, where.Kind());
}

}  // namespace

int WindowProxy::write(TSRY_FILE* file) const {
  if (file == nullptr || doc_ == nullptr) return 0;
  // Both places first: a body cut short after one record would misread the next region.
  std::string media, worksheet;
  if (!place_text(media_.locator(), media)) return 0;
  if (!place_text(doc_->get_file_name(), worksheet)) return 0;
  const shpBox& b = box_;
  char size[96];
  std::snprintf(size, sizeof size, "%d %d %d %d %d", b.width(), b.height(), window_size_.x, window_size_.y,
                keep_size_);
  for (const std::string& line : {media, worksheet, std::string(size)})
    if (wrtrec_cstring(file, line) != 0) return 0;
  return 1;
}

int WindowProxy::read(TSRY_FILE* file) {
  if (file == nullptr) return 0;
  nested_ = compute_nested() ? 1 : 0;
  char media[256], worksheet[256], size[256];
  if (readrec(file, media) || readrec(file, worksheet) || readrec(file, size)) return 0;
  int w = 0, h = 0, ww = 0, wh = 0, keep = 0;
  shpPoint extent;
  if (std::sscanf(size, "%d %d %d %d %d", &w, &h, &ww, &wh, &keep) == 5) {
    if (ww < 0 || wh < 0 || ww > kMaxSize || wh > kMaxSize) return 0;
    extent = {w, h};
    window_size_ = {ww, wh};
    keep_size_ = keep;
  } else if (std::sscanf(size, "%d %d", &w, &h) == 2) {
    // The older line counts grid steps.
    const shpPoint g = doc_ != nullptr ? doc_->grid() : shpPoint{kGridW, kGridH};
    const long long x = static_cast<long long>(w) * g.x, y = static_cast<long long>(h) * g.y;
    if (x < 0 || y < 0 || x > kMaxSize || y > kMaxSize) return 0;
    extent = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
    window_size_ = extent;
    keep_size_ = 0;
  } else {
    return 0;
  }
  if (extent.x < 0 || extent.y < 0 || extent.x > kMaxSize || extent.y > kMaxSize) return 0;
  saved_media_ = place_of(media);
  saved_worksheet_ = place_of(worksheet);
  // The media place as opening the window finds it, so that writing gives the records back.
  const Locator resolved = resolved_media_location();
  media_ = SerialLocator(resolved, resolved.Kind());
  set_size(extent);
  return 1;
}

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
