// What a window proxy takes from its worksheet: the worksheet's place, which a relative media
// place follows, and its grid, in which the older size line of the legacy records counts.
#include <cstdio>
#include <string>

#include "locators/locator.h"
#include "records/record_io.h"
#include "sheetcore/document.h"
#include "sheetcore/window_proxy.h"

Locator WindowProxy::resolved_media_location() const {
  const Locator saved_media = saved_media_.locator();
  const Locator saved_worksheet = saved_worksheet_.locator();
  if (saved_media.empty()) return media_.locator();
  if (doc_ != nullptr && !saved_worksheet.empty() && !doc_->get_file_name().empty()) {
    Locator relative, absolute;
    if (saved_worksheet.CreateRel(relative, saved_media) != 0 &&
        doc_->get_file_name().CreateAbs(absolute, relative) != 0)
      return absolute;
  }
  return saved_media;
}

namespace {

// The longest record a reader takes back whole.
constexpr size_t kProxyLongestRecord = 254;

// A place as a path without protocol; false when it has none or it does not fit a record.
bool proxy_place_text(const Locator& where, std::string& text) {
  text.clear();
  return !where.empty() && where.WriteNoProtocol(text, 0) != 0 && !text.empty() && text.size() <= kProxyLongestRecord;
}

SerialLocator proxy_place_of(const char* text) {
  if (*text == '\0') return SerialLocator();
  const Locator where(text);
  return SerialLocator(where, where.Kind());
}

}  // namespace

int WindowProxy::write(TSRY_FILE* file) const {
  if (file == nullptr || doc_ == nullptr) return 0;
  // Both places first: a body cut short after one record would misread the next region.
  std::string media, worksheet;
  if (!proxy_place_text(media_.locator(), media)) return 0;
  if (!proxy_place_text(doc_->get_file_name(), worksheet)) return 0;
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
  saved_media_ = proxy_place_of(media);
  saved_worksheet_ = proxy_place_of(worksheet);
  // The media place as opening the window finds it, so that writing gives the records back.
  const Locator resolved = resolved_media_location();
  media_ = SerialLocator(resolved, resolved.Kind());
  set_size(extent);
  return 1;
}
