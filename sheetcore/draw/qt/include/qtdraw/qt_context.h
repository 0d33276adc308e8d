// winGraphicsContext: the drawing context bound to Qt. Contexts draw on an image (screen,
// memory and off-screen contexts, 96 dots per inch), a PDF page (printer contexts, 600 dots per
// inch, one logical unit is 1/96 inch) or an SVG recording. This header keeps Qt out; the
// device lives behind the shared holder.
#pragma once

#include <memory>
#include <string>

#include "draw/graphics_context.h"

struct dc_holder;
class qtFont;

// The logical resolution of every context and the printer's device resolution.
inline constexpr int LOGICAL_DPI = 96;
inline constexpr int PRINTER_DPI = 600;

// Makes the process's Qt application when there is none (offscreen without a display).
void ensure_qt_application();

class winGraphicsContext : public dspGraphicsContext {
 public:
  // A context without a device.
  winGraphicsContext();
  // Shares the device with the other context (one more reference).
  winGraphicsContext(const winGraphicsContext& other);
  winGraphicsContext& operator=(const winGraphicsContext& other);
  ~winGraphicsContext() override;

  // An image of the size in pixels, white; the memory flag is set.
  static winGraphicsContext* create_image_gc(int width, int height);
  // The image a window shows: an image context without the memory flag, so that what only
  // screens show is drawn into it (the editing cursor, selection feedback, page boundaries).
  static winGraphicsContext* create_window_image_gc(int width, int height);
  // A PDF of pages of the size in logical units; false when the file cannot be made.
  static winGraphicsContext* create_pdf_gc(const std::string& path, int width, int height);
  // An SVG recording of the size in logical units, into the file or, for an empty path, into
  // memory (recorded_svg after finish).
  static winGraphicsContext* create_svg_gc(const std::string& path, int width, int height);
  std::string recorded_svg() const;
  static dspGraphicsContext* CreateScreenMemoryGC();
  // Starts the next PDF page; false on another device.
  bool new_page();
  // Ends drawing; PDF and SVG files are written. False with the cause in `problem` when a
  // write of the PDF file failed.
  bool finish(std::string* problem = nullptr);
  // The image of an image context as PNG bytes (empty otherwise).
  std::string png_bytes() const;
  // The pixels of an image context (32 bits a pixel, 0xffRRGGBB; rows bytes_per_line apart),
  // for a window to show without a copy; null bits on other devices. Valid until the context
  // is resized or deleted.
  struct Pixels {
    const unsigned char* bits = nullptr;
    int width = 0;
    int height = 0;
    int bytes_per_line = 0;
  };
  Pixels image_pixels() const;
  // Moves an image context's pixels by (dx, dy) device pixels, as a window's contents move
  // when it scrolls; what the move uncovers keeps its old pixels. False on other devices.
  bool move_image_pixels(int dx, int dy);
  // Turns an image context's rows round so that row `top` becomes row 0 (the rows above it go
  // below). False on other devices.
  bool turn_image_rows(int top);
  // As png_bytes, of the image with its rows turned round so that row `top` comes first.
  std::string turned_png_bytes(int top) const;
  // Reads the colour of one device pixel of an image context (red | green << 8 | blue << 16).
  uint32_t device_pixel(int x, int y) const;
  bool has_device() const;
  // The family Qt resolved the current font to.
  std::string resolved_family();

  using dspGraphicsContext::dspEllipse;
  using dspGraphicsContext::dspEllipse16;
  using dspGraphicsContext::dspExtTextOut;
  using dspGraphicsContext::dspSetViewportOrg;
  using dspGraphicsContext::dspSetWindowOrg;
  using dspGraphicsContext::dspTextOut;

  int dspIsPrinter() override;
  int IsMetafileGC() override;
  tsFont* dspSelectFont(tsFont* font) override;
  tsFont* dSetCurrentFont(FontID id, int with_attributes = 1) override;
  int CharPixelsHigh() override;
  int CharPixelsWide() override;
  int CharPixelsAscent() override;
  int CharPixelsDescent() override;
  int CharPixelsInternalLeading() override;
  int CurrentTextWidth(const char* text, int length) override;
  int CurrentTextHeight(const char* text, int length) override;
  int GetCharABCWidthsA(unsigned first, unsigned last, ABC* out) override;
  uint32_t GetLogicalGlyphMetrics(unsigned ch, GLYPHMETRICS* out) override;
  int dspIsZoomed() override;
  int set_mapmode_for_pack() override;
  int clear_mapmode_for_pack() override;
  tsFont* current_font() override;
  tsFont* create_font_indirect(const LOGFONT& description) override;

  int dspEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  int dspEllipse16(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  int dspTextOut(int32_t x, int32_t y, const char* text, const tsryRGBcolor& color) override;
  int dspTextOut(int32_t x, int32_t y, const char* text, int length) override;
  int dspExtTextOut(int32_t x, int32_t y, uint32_t options, const shpRect& clip, const char* text,
                    uint32_t length, const int32_t* advances) override;
  shpPoint dspSetViewportOrg(int32_t x, int32_t y) override;
  shpPoint dspSetWindowOrg(int32_t x, int32_t y) override;
  winGraphicsContext* castToWin() override { return this; }
  int PtVisible(const shpPoint& p) override;
  int RectVisible(const shpRect& r) override;
  int draw_dibitmap(int32_t x, int32_t y, ts_dibitmap* bitmap) override;
  int dspInvertRect(const shpRect& r) override;
  int dspRectangle(const shpRect& r, const tsryRGBcolor& fill) override;
  tsryRGBcolor CurrentPenColor() override;
  int32_t CurrentPenWeight() override;
  int32_t CurrentPenStyle() override;
  int clip_cursor_to_box(const shpRect&) override { return 0; }
  int dspLineDDAPolyline(const shpPoint* points, int count, int unscaled, double* distance,
                         int32_t* pen_down) override;
  int SynchronizeOrigins() override { return 0; }
  int execution_indicator(const shpRect& r, int on) override;
  int play_metafile(void* enhanced_metafile, int32_t x, int32_t y, int32_t w, int32_t h) override;
  int play_metafile(tsry_metafile* metafile, int32_t x, int32_t y, int32_t w, int32_t h) override;
  int dClipRegion(int32_t top, int32_t left, int32_t bottom, int32_t right, int mode) override;
  int dUnclipRegion(int mode) override;
  int CreateMemoryGC(dspGraphicsContext* compatible) override;
  int dspSetBkMode(eBkModes mode) override;
  tsryRGBcolor dspSetTextBkColor(const tsryRGBcolor& c) override;
  int CreateClientGC(docDocumentView* view) override;
  int dspIsPrinterOrPreview() override;
  int DoShow(docDisplayableObject* object) override;
  int dspDrawText(const char* text, int32_t length, const shpRect* rect, uint32_t format) override;
  shpPoint dspTabbedTextOut(int32_t x, int32_t y, const char* text, int length, int tabs,
                            const int* positions, int origin) override;
  int copy_rect(int32_t left, int32_t top, int32_t right, int32_t bottom, dspGraphicsContext* source,
                int32_t sx, int32_t sy) override;
  int shift_rect(const shpRect& r, const shpPoint& offset) override;
  int dspPatBlt(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t rop) override;
  uint32_t dspSetTextAlign(uint32_t flags) override;
  int dspSetPixel(int32_t x, int32_t y) override;
  int dspIntersectClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  int dspExcludeClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  int dspGetClipRgn(dspCLIPREGIONval*& saved) override;
  int dspSelectClipRgn(tsRgn* region) override;
  int dspSelectClipRgn(dspCLIPREGIONval* saved) override;
  shpRect dspSetPrinterDeviceMode() override;
  int dspUnsetPrinterDeviceMode(const shpRect& saved) override;
  int dspGetTextExtentPoint(const char* text, uint32_t length, shpPoint* extent) override;
  shpPoint dspMoveTo(int32_t x, int32_t y) override;
  shpPoint dspMoveTo16(int32_t x, int32_t y) override;
  shpPoint dspLineTo(int32_t x, int32_t y) override;
  shpPoint dspLineTo16(int32_t x, int32_t y) override;
  int dspPolyline(const shpPoint* points, int count) override;
  tsPen* dspSelectPen(tsPen* pen) override;
  tsBrush* dspSelectBrush(tsBrush* brush) override;
  tsDevBitmap* dspSelectDevBitmap(tsDevBitmap* bitmap) override;
  tsPalette* dspSelectPalette(tsPalette* palette, int background) override;
  int dspRealizePalette() override { return 0; }
  int dspPolygon(const shpPoint* points, int count) override;
  int dspArc(const shpPoint* points) override;
  tsryRGBcolor dspSetTextColor(const tsryRGBcolor& c) override;
  int xor_draw_shape(int32_t left, int32_t top, int32_t right, int32_t bottom, xorSHAPES shape) override;
  shpRect Prepare_for_zoom(int32_t numerator, int32_t denominator) override;
  int UnPrepare_for_zoom(const shpRect& saved) override;
  int dspBitBlt(const shpPoint& dest, const shpPoint& extent, dspGraphicsContext* source,
                const ts_pal* palette, const shpPoint& src) override;
  int big_region_indicator(const shpRect& r) override;
  int32_t to_printer_dx(int32_t dx) override;
  int32_t to_printer_dy(int32_t dy) override;
  tsPen* create_pen(int32_t style, int32_t width, const tsryRGBcolor& color) override;
  tsryRGBcolor current_text_color() override { return m_text_color; }
  tsBrush* create_solid_brush(const tsryRGBcolor& color) override;
  // A picture of width x height pixels (bytes R, G, B and an unused fourth, rows from the top)
  // stretched over the rectangle; 0 without a device.
  int draw_picture(const shpRect& target, const uint8_t* rgbx, int32_t width, int32_t height);
  // Device pixels per logical unit: the device's scale times the zoom.
  double device_scale() const;

  // The translations; the 16-bit forms clamp results outside a signed 16-bit integer to
  // +-31743.
  shpPoint Translate(const shpPoint& p) { return {TranslateX(p.x), TranslateY(p.y)}; }
  shpRect Translate(const shpRect& r);
  shpPoint Translate16(const shpPoint& p);
  static int32_t clamp16(int32_t v);

  uint32_t text_align() const { return m_align; }
  // The whole image of another image context stretched onto the rectangle.
  int stretch_from(const winGraphicsContext* source, const shpRect& dest);

 private:
  struct Fonts;
  // The fonts the contexts of this thread share while any of them lives.
  static std::shared_ptr<Fonts> thread_fonts();
  void release();
  // Applies the pen (or none) and brush to the painter for an operation.
  void apply_pen(bool with_pen = true);
  void apply_brush(bool with_brush);
  int draw_text_run(int32_t x, int32_t y, const char* text, int length);
  qtFont* font_obj();
  // Whether text is drawn from shaped glyphs kept by the font (on images).
  bool draws_glyphs() const;

  dc_holder* m_holder = nullptr;
  tsPen* m_pen = nullptr;
  tsBrush* m_brush = nullptr;
  tsFont* m_font = nullptr;
  tsPalette* m_palette = nullptr;
  tsDevBitmap* m_bitmap = nullptr;
  std::shared_ptr<Fonts> m_fonts;  // the style fonts, shared with the thread's other contexts
  tsryRGBcolor m_text_color{0, 0, 0};
  tsryRGBcolor m_bk_color{255, 255, 255};
  int m_bk_mode = 0;
  uint32_t m_align = 0;
  shpPoint m_position;
  int m_clip_depth = 0;
  int m_device_mode = 0;
};

class ts_metafile;
// The context that records a picture made by ts_metafile::metafile_for_rect, and its end: the
// SVG text goes into the picture.
winGraphicsContext* create_metafile_gc(ts_metafile* recording);
void close_metafile_gc(winGraphicsContext* context, ts_metafile* recording);

// Font and pen factories of the binding; null when the object cannot be made.
tsFont* create_ts_font(int height, int width, int weight, unsigned italic, unsigned underline,
                       unsigned charset, const char* face);
tsPen* create_ts_pen(unsigned style, int width, const unsigned char rgb[3]);
// The face that draws a face name: Liberation for the three classic faces, the Symbol face for
// "Symbol", the name itself otherwise.
std::string qt_face_for(const char* face);
// The face that draws Symbol-font codes (DejaVu Sans, which has the bracket pieces, else
// OpenSymbol).
std::string symbol_face();
