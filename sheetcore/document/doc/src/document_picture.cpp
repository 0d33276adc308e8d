// The worksheet rendered as a picture: an SVG recording (both metafile kinds), a 24-bit bitmap
// or a copy of its palette.
#include "sheetcore/document_picture.h"

#include "bitmaps/dibitmap.h"
#include "bitmaps/metafile.h"
#include "display/display_format.h"
#include "qtdraw/qt_context.h"
#include "sheetcore/document.h"

DocumentPicture::DocumentPicture() = default;
DocumentPicture::~DocumentPicture() = default;

namespace {

// Draws the document's rectangle into a context whose origin is the rectangle's top-left.
void draw_into(docDocument& doc, dspGraphicsContext* gc, const shpRect& rect, DisplayFormat* format,
               bool fill) {
  gc->dspSetWindowOrg(rect.left(), rect.top());
  DisplayFormat* old = gc->get_display_format();
  const bool owned = gc->owns_display_format();
  if (format != nullptr) gc->set_display_format(format, false);
  if (fill) gc->dspRectangle(rect, doc.get_background_color());
  doc.redraw(gc, rect, nullptr, false, false, nullptr, false);
  gc->set_display_format(old, owned);
}

}  // namespace

int docDocument::getClipboardData(int kind, DocumentPicture* out, int, DisplayFormat* format) {
  if (out == nullptr) return 0;
  const shpRect rect = object_rect_;
  switch (kind) {
    case PK_METAFILE:
    case PK_ENHANCED_METAFILE: {
      std::unique_ptr<ts_metafile> recording = ts_metafile::metafile_for_rect(rect);
      std::unique_ptr<winGraphicsContext> gc(create_metafile_gc(recording.get()));
      if (!gc) return 0;
      draw_into(*this, gc.get(), rect, format, kind == PK_ENHANCED_METAFILE);
      close_metafile_gc(gc.get(), recording.get());
      out->metafile = std::move(recording);
      return 1;
    }
    case PK_BITMAP: {
      const int w = rect.right() - rect.left(), h = rect.bottom() - rect.top();
      if (w <= 0 || h <= 0) return 0;
      auto bitmap = std::make_unique<ts_dibitmap>();
      if (!bitmap->create24(static_cast<uint32_t>(w), static_cast<uint32_t>(h))) return 0;
      std::unique_ptr<winGraphicsContext> gc(winGraphicsContext::create_image_gc(w, h));
      if (!gc) return 0;
      draw_into(*this, gc.get(), rect, format, true);
      // Bitmap rows run bottom-up.
      bitmap->LockBitmap();
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          bitmap->SetPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(h - 1 - y), gc->device_pixel(x, y));
      bitmap->UnlockBitmap();
      out->bitmap = std::move(bitmap);
      return 1;
    }
    case PK_PALETTE: {
      const ts_pal& current = palettes_.current_palette();
      const ts_pal& chosen = current.count() > 0 ? current : palettes_.default_palette();
      if (chosen.count() == 0) return 0;
      out->palette = std::make_unique<ts_pal>(chosen.entries().data(), chosen.count());
      return 1;
    }
    default:
      return 0;
  }
}
