#include "desktop/worksheet_frames.h"

#include <algorithm>
#include <cstring>

#include "platform/variant.h"
#include "qtdraw/qt_context.h"
#include "sheetcore/document.h"
#include "sheetcore/worksheet_values.h"

namespace desk {

WorksheetFrameSource::WorksheetFrameSource(docDocument& doc, const shpRect& rect)
    : doc_(doc),
      rect_(std::min(rect.left(), rect.right()), std::min(rect.top(), rect.bottom()),
            std::max(rect.left(), rect.right()), std::max(rect.top(), rect.bottom())) {}

bool WorksheetFrameSource::define_frame(int frame) {
  VARIANT value{};
  value.vt = VT_R8;
  value.dblVal = frame;
  return define_worksheet_value(doc_, "FRAME", &value, nullptr);
}

QImage WorksheetFrameSource::render() {
  doc_.Recalculate();
  const int width = std::max(1, rect_.right() - rect_.left());
  const int height = std::max(1, rect_.bottom() - rect_.top());
  std::unique_ptr<winGraphicsContext> gc(winGraphicsContext::create_image_gc(width, height));
  if (gc == nullptr) return {};
  gc->dspSetWindowOrg(rect_.left(), rect_.top());
  doc_.redraw(gc.get(), rect_, nullptr, false, false, nullptr, true);
  const winGraphicsContext::Pixels pixels = gc->image_pixels();
  if (pixels.bits == nullptr) return {};
  QImage image(pixels.width, pixels.height, QImage::Format_RGB32);
  for (int y = 0; y < pixels.height; ++y)
    std::memcpy(image.scanLine(y), pixels.bits + static_cast<size_t>(y) * pixels.bytes_per_line,
                static_cast<size_t>(pixels.width) * 4);
  return image;
}

}  // namespace desk
