#include "gc_canvas.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "draw/gdi_objects.h"
#include "draw/gdi_records.h"
#include "draw/graphics_context.h"
#include "draw/selection_scope.h"
#include "qtdraw/qt_context.h"

void GcCanvas::FillRect(const LWRect& r, uint32_t colour) {
  if (r.width() <= 0 || r.height() <= 0) return;
  gc_.dspRectangle(shpRect(r.left, r.top, r.right, r.bottom), tsryRGBcolor(colour));
}

bool GcCanvas::Picture(const LWRect& r, const uint8_t* rgbx, int32_t width, int32_t height) {
  winGraphicsContext* qt = gc_.castToWin();
  return qt != nullptr && qt->draw_picture(shpRect(r.left, r.top, r.right, r.bottom), rgbx, width, height) != 0;
}

double GcCanvas::Zoom() const {
  const winGraphicsContext* qt = gc_.castToWin();
  if (qt == nullptr || gc_.dspIsPrinterOrPreview()) return 1.0;
  const double scale = qt->device_scale();
  return scale > 0 ? scale : 1.0;
}

void GcCanvas::Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) {
  SelectedPen pen(&gc_, 0, 1, tsryRGBcolor(colour));
  gc_.dspLine(x0, y0, x1, y1);
}

void GcCanvas::FrameRect(const LWRect& r, uint32_t colour) {
  if (r.width() <= 0 || r.height() <= 0) return;
  SelectedPen pen(&gc_, 0, 1, tsryRGBcolor(colour));
  const int32_t right = r.right - 1, bottom = r.bottom - 1;
  gc_.dspLine(r.left, r.top, right, r.top);
  gc_.dspLine(right, r.top, right, bottom);
  gc_.dspLine(right, bottom, r.left, bottom);
  gc_.dspLine(r.left, bottom, r.left, r.top);
}

void GcCanvas::Text(int32_t x, int32_t y, const char* text, uint32_t colour) {
  if (text == nullptr || *text == '\0') return;
  // The control names the text's top-left corner, whatever alignment the worksheet's own
  // drawing left in the context (equations draw on their baselines), and draws its own
  // background.
  const uint32_t previous = gc_.dspSetTextAlign(TA_LEFT | TA_TOP);
  const int mode = gc_.dspSetBkMode(BK_TRANSPARENT);
  gc_.dspTextOut(x, y, text, tsryRGBcolor(colour));
  gc_.dspSetBkMode(static_cast<eBkModes>(mode));
  gc_.dspSetTextAlign(previous);
}

GcCanvas::~GcCanvas() {
  if (font_ != nullptr) gc_.dspSelectFont(previous_font_);
}

void GcCanvas::SetFont(const LWFont& font) {
  // Built on the context's own font; without one there is none to put back afterwards.
  tsFont* own = font_ != nullptr ? previous_font_ : gc_.current_font();
  LOGFONT lf{};
  if (own == nullptr || !own->get_log_font(&lf)) return;
  if (!font.face.empty()) {
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    std::memcpy(lf.lfFaceName, font.face.data(), std::min(font.face.size(), sizeof lf.lfFaceName - 1));
  }
  if (font.height > 0) lf.lfHeight = -font.height;
  lf.lfWeight = font.bold ? 700 : 400;
  lf.lfItalic = font.italic ? 1 : 0;
  lf.lfUnderline = font.underline ? 1 : 0;
  lf.lfStrikeOut = font.strikethrough ? 1 : 0;
  std::unique_ptr<tsFont> made(gc_.create_font_indirect(lf));
  if (made == nullptr) return;
  tsFont* before = gc_.dspSelectFont(made.get());
  if (font_ == nullptr) previous_font_ = before;
  font_ = std::move(made);
}
