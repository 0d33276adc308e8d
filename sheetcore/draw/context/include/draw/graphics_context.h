// The device-independent drawing interface. dspIC answers what layout needs (fonts, metrics,
// the display format in force); dspGraphicsContext adds every drawing operation. Regions,
// expressions, graphs and the document draw only through these, so the same code draws to the
// screen, a printed page, a picture recording and off-screen bitmaps. The window-system
// binding (winGraphicsContext) implements the abstract slots; tests use a recording context.
#pragma once

#include <cstdint>

#include "draw/gdi_objects.h"
#include "sheetcore/colors.h"
#include "sheetcore/geometry.h"

class DisplayFormat;
class NumericalFormat;
class ts_dibitmap;
class ts_pal;
class tsry_metafile;
class winGraphicsContext;
class docDocumentView;
class docDisplayableObject;
enum FontID : int;

// What dspGetClipRgn saved: the region and its state (2 copied, 3 selected, 5 none).
struct dspCLIPREGIONval {
  tsRgn* region = nullptr;
  int32_t state = 0;
};

enum eBkModes : int32_t { BK_OPAQUE = 0, BK_TRANSPARENT = 1 };
enum xorSHAPES : int32_t { XOR_ELLIPSE = 0, XOR_RECTANGLE = 1, XOR_LINE = 2 };

// dSetCurrentFont's text colour of a style: colour identifiers 2 to 16 name the fixed table,
// every other (none, -1, 1) the format's equation colour.
tsryRGBcolor style_text_color(const DisplayFormat& format, int color_id);

class dspIC {
 public:
  dspIC() = default;
  // A copy shares the display format and never owns it.
  dspIC(const dspIC& other);
  dspIC& operator=(const dspIC& other);
  virtual ~dspIC();

  // Slots 0 to 15.
  virtual int dspIsPrinter() = 0;
  virtual int IsMetafileGC() = 0;
  virtual tsFont* dspSelectFont(tsFont* font) = 0;
  virtual tsFont* dSetCurrentFont(FontID id, int with_attributes = 1) = 0;
  virtual int CharPixelsHigh() = 0;
  virtual int CharPixelsWide() = 0;
  virtual int CharPixelsAscent() = 0;
  virtual int CharPixelsDescent() = 0;
  virtual int CharPixelsInternalLeading() = 0;
  virtual int CurrentTextWidth(const char* text, int length) = 0;
  virtual int CurrentTextHeight(const char* text, int length) = 0;
  virtual int GetCharABCWidthsA(unsigned first, unsigned last, ABC* out) = 0;
  // GDI_ERROR on failure.
  virtual uint32_t GetLogicalGlyphMetrics(unsigned ch, GLYPHMETRICS* out) = 0;
  virtual int dspIsZoomed() = 0;
  virtual int set_mapmode_for_pack() = 0;
  virtual int clear_mapmode_for_pack() = 0;

  // Binding services beside the slots: the selected font object (never none) and a new font
  // from a description (none when it cannot be made; the caller deletes it after selecting the
  // previous font back).
  virtual tsFont* current_font() = 0;
  virtual tsFont* create_font_indirect(const LOGFONT& description) = 0;

  // Installs a display format; with `owned` the context deletes it.
  void set_display_format(DisplayFormat* format, bool owned);
  DisplayFormat* get_display_format() const { return m_format; }
  bool owns_display_format() const { return m_owned; }
  // No display format, or its cursor flag is 0.
  bool inactive() const;
  int dGetCurrentFont() const { return m_font; }
  // Requires a display format.
  NumericalFormat dspGetNumericalFormat() const;
  NumericalFormat SetNumericalFormat(const NumericalFormat& format);
  uint32_t state_word() const { return m_state; }
  void state_word(uint32_t v) { m_state = v; }

  // Identifiers with escaped (Symbol-font) characters: the pixel width, drawn at (x, y) when
  // `draw` is set (only a graphics context draws).
  int name_width_and_draw(const char* name, bool draw, int x, int y);
  // Style 11 ready for the Symbol characters of the current style.
  void prepare_symbol_font();
  // dspTextOut of the whole string; nothing on an information-only context.
  virtual int drawString(int x, int y, const char* text);

  // Only the identifier: the font itself is selected separately.
  void set_current_font_id(int id) { m_font = id; }

 private:
  DisplayFormat* m_format = nullptr;
  int m_font = -1;
  bool m_owned = false;
  uint32_t m_state = 0;
};

// The region drawn is being edited: its display format names an edit cursor.
inline bool editing(const dspIC* ic) { return !ic->inactive(); }

class dspGraphicsContext : public dspIC {
 public:
  dspGraphicsContext() = default;
  // The window origin and the viewport origin, set through the virtual setters by the
  // derived constructor (see init_origins).
  dspGraphicsContext(const dspGraphicsContext& other);
  // Copies only the origins, through the virtual setters.
  dspGraphicsContext& operator=(const dspGraphicsContext& other);
  ~dspGraphicsContext() override;

  // Slots 17 to 89.
  virtual int dspEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  virtual int dspEllipse16(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  virtual int dspTextOut(int32_t x, int32_t y, const char* text, const tsryRGBcolor& color) = 0;
  virtual int dspTextOut(int32_t x, int32_t y, const char* text, int length) = 0;
  virtual int dspExtTextOut(int32_t x, int32_t y, uint32_t options, const shpRect& clip,
                            const char* text, uint32_t length, const int32_t* advances) = 0;
  virtual shpPoint dspSetViewportOrg(int32_t x, int32_t y) = 0;
  virtual shpPoint dspSetWindowOrg(int32_t x, int32_t y) = 0;
  // Logical coordinates less the window origin.
  virtual int32_t TranslateX(const int32_t* x) { return *x - m_window_origin.x; }
  virtual int32_t TranslateX(int32_t x) { return x - m_window_origin.x; }
  virtual int32_t TranslateY(const int32_t* y) { return *y - m_window_origin.y; }
  virtual int32_t TranslateY(int32_t y) { return y - m_window_origin.y; }
  virtual winGraphicsContext* castToWin() = 0;
  virtual int PtVisible(const shpPoint& p) = 0;
  virtual int RectVisible(const shpRect& r) = 0;
  virtual int bNeedsDitheredBrush(const tsryRGBcolor&) { return 0; }
  virtual const shpPoint& dspGetViewportOrg() { return m_viewport_origin; }
  virtual const shpPoint& dspGetWindowOrg() { return m_window_origin; }
  // Every handle bit set gets a box of `side` at shpRect::GetSizeHandle's place, through dspBox.
  virtual int dspSizeHandles(const shpRect& r, int32_t handles, int32_t side, int filled);
  virtual int draw_dibitmap(int32_t x, int32_t y, ts_dibitmap* bitmap) = 0;
  virtual int dspInvertRect(const shpRect& r) = 0;
  virtual int dspRectangle(const shpRect& r, const tsryRGBcolor& fill) = 0;
  virtual tsryRGBcolor CurrentPenColor() = 0;
  virtual int32_t CurrentPenWeight() = 0;
  virtual int32_t CurrentPenStyle() = 0;
  virtual int clip_cursor_to_box(const shpRect& box) = 0;
  // A patterned polyline whose pattern runs on from `distance` and `pen_down`, both updated.
  virtual int dspLineDDAPolyline(const shpPoint* points, int count, int unscaled, double* distance,
                                 int32_t* pen_down) = 0;
  virtual int SynchronizeOrigins() = 0;
  virtual int execution_indicator(const shpRect& r, int on) = 0;
  virtual int play_metafile(void* enhanced_metafile, int32_t x, int32_t y, int32_t w, int32_t h) = 0;
  virtual int play_metafile(tsry_metafile* metafile, int32_t x, int32_t y, int32_t w, int32_t h) = 0;
  // Saves the state, then limits drawing to the rectangle (mode 0) or its inscribed ellipse.
  virtual int dClipRegion(int32_t top, int32_t left, int32_t bottom, int32_t right, int mode) = 0;
  virtual int dUnclipRegion(int mode) = 0;
  virtual int CreateMemoryGC(dspGraphicsContext* compatible) = 0;
  virtual int dspSetBkMode(eBkModes mode) = 0;
  virtual tsryRGBcolor dspSetTextBkColor(const tsryRGBcolor& c) = 0;
  virtual int CreateClientGC(docDocumentView* view) = 0;
  virtual int dspIsPrinterOrPreview() = 0;
  virtual int DoShow(docDisplayableObject* object) = 0;
  virtual int dspDrawText(const char* text, int32_t length, const shpRect* rect, uint32_t format) = 0;
  virtual shpPoint dspTabbedTextOut(int32_t x, int32_t y, const char* text, int length, int tabs,
                                    const int* positions, int origin) = 0;
  virtual int copy_rect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                        dspGraphicsContext* source, int32_t sx, int32_t sy) = 0;
  virtual int shift_rect(const shpRect& r, const shpPoint& offset) = 0;
  virtual int dspPatBlt(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t rop) = 0;
  virtual uint32_t dspSetTextAlign(uint32_t flags) = 0;
  virtual int dspSetPixel(int32_t x, int32_t y) = 0;
  virtual int dspIntersectClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  virtual int dspExcludeClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  virtual int dspGetClipRgn(dspCLIPREGIONval*& saved) = 0;
  virtual int dspSelectClipRgn(tsRgn* region) = 0;
  virtual int dspSelectClipRgn(dspCLIPREGIONval* saved) = 0;
  virtual shpRect dspSetPrinterDeviceMode() = 0;
  virtual int dspUnsetPrinterDeviceMode(const shpRect& saved) = 0;
  virtual int dspGetTextExtentPoint(const char* text, uint32_t length, shpPoint* extent) = 0;
  virtual shpPoint dspMoveTo(int32_t x, int32_t y) = 0;
  virtual shpPoint dspMoveTo16(int32_t x, int32_t y) = 0;
  virtual shpPoint dspLineTo(int32_t x, int32_t y) = 0;
  virtual shpPoint dspLineTo16(int32_t x, int32_t y) = 0;
  virtual int dspPolyline(const shpPoint* points, int count) = 0;
  virtual tsPen* dspSelectPen(tsPen* pen) = 0;
  virtual tsBrush* dspSelectBrush(tsBrush* brush) = 0;
  virtual tsDevBitmap* dspSelectDevBitmap(tsDevBitmap* bitmap) = 0;
  virtual tsPalette* dspSelectPalette(tsPalette* palette, int background) = 0;
  virtual int dspRealizePalette() = 0;
  virtual int dspPolygon(const shpPoint* points, int count) = 0;
  // Bounding box corners, start and end of the arc: four points.
  virtual int dspArc(const shpPoint* points) = 0;
  virtual tsryRGBcolor dspSetTextColor(const tsryRGBcolor& c) = 0;
  virtual int xor_draw_shape(int32_t left, int32_t top, int32_t right, int32_t bottom, xorSHAPES shape) = 0;
  // The previous window extent as (left, top), the viewport extent as (right, bottom).
  virtual shpRect Prepare_for_zoom(int32_t numerator, int32_t denominator) = 0;
  virtual int UnPrepare_for_zoom(const shpRect& saved) = 0;
  virtual int dspBitBlt(const shpPoint& dest, const shpPoint& extent, dspGraphicsContext* source,
                        const ts_pal* palette, const shpPoint& src) = 0;
  virtual int big_region_indicator(const shpRect& r) = 0;
  virtual int32_t to_printer_dx(int32_t dx) = 0;
  virtual int32_t to_printer_dy(int32_t dy) = 0;

  // Binding services beside the slots: a new pen (none when it cannot be made; deleted by the
  // caller after selecting the previous pen back) and the current text colour.
  virtual tsPen* create_pen(int32_t style, int32_t width, const tsryRGBcolor& color) = 0;
  virtual tsryRGBcolor current_text_color() = 0;
  // A solid brush of the colour (none when it cannot be made); deleted by the caller after
  // selecting the previous brush back.
  virtual tsBrush* create_solid_brush(const tsryRGBcolor& /*color*/) { return nullptr; }

  // What the abstract class does itself.
  void dSetAnnotating() { m_annotating = true; }
  void dClearAnnotating() { m_annotating = false; }
  bool annotating() const { return m_annotating; }
  bool IsMemoryGC() const { return m_memory; }
  // The owned auxiliary object, deleted with the context (never copied).
  class Auxiliary {
   public:
    virtual ~Auxiliary() = default;
  };
  void set_auxiliary(Auxiliary* aux);
  Auxiliary* auxiliary() const { return m_aux; }

  int dspTextOut(int32_t x, int32_t y, const char* text);
  int dspTextOut(const shpPoint& p, const char* text);
  int dspExtTextOut(int32_t x, int32_t y, uint32_t options, const shpRect& clip, const char* text);
  shpPoint dspSetViewportOrg(const shpPoint& p) { return dspSetViewportOrg(p.x, p.y); }
  shpPoint dspSetWindowOrg(const shpPoint& p) { return dspSetWindowOrg(p.x, p.y); }
  int drawString(int x, int y, const char* text) override;

  shpPoint dspLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  shpPoint dspLine(const shpPoint& a, const shpPoint& b) { return dspLine(a.x, a.y, b.x, b.y); }
  shpPoint dspLine16(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // A closed five-point outline; a pen wider than 1 starts one unit further left and ends one
  // unit higher so the corners close. Filled boxes are polygons.
  int dspBox(int32_t left, int32_t top, int32_t right, int32_t bottom, int filled);
  int dspBox(const shpRect& r, int filled) { return dspBox(r.left(), r.top(), r.right(), r.bottom(), filled); }
  int dspEllipse(const shpRect& r) { return dspEllipse(r.left(), r.top(), r.right(), r.bottom()); }
  int dspEllipse16(const shpRect& r) { return dspEllipse16(r.left(), r.top(), r.right(), r.bottom()); }
  int xor_draw_rect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return xor_draw_shape(left, top, right, bottom, XOR_RECTANGLE);
  }
  int xor_draw_rect(const shpRect& r) { return xor_draw_rect(r.left(), r.top(), r.right(), r.bottom()); }
  int xor_draw_ellipse(const shpRect& r) {
    return xor_draw_shape(r.left(), r.top(), r.right(), r.bottom(), XOR_ELLIPSE);
  }
  int xor_draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return xor_draw_shape(x1, y1, x2, y2, XOR_LINE);
  }
  // dClipRegion in top, left, bottom, right order, mode 0.
  int dClipBox(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return dClipRegion(top, left, bottom, right, 0);
  }
  int dClipBox(const shpRect& r) { return dClipBox(r.left(), r.top(), r.right(), r.bottom()); }
  int dUnclipBox() { return dUnclipRegion(0); }
  // The child draws relative to its own top-left corner until unprepare_offset_for_child is
  // given the answer (the previous window origin as upper-left corner).
  shpRect prepare_offset_for_child(const shpRect& child);
  void unprepare_offset_for_child(const shpRect& saved);

  // Math and label drawing.
  int q_stroke(const shpPoint& from, const shpPoint& to, int weight);
  int q_arc(const shpPoint* points, int weight);
  int q_op_str(int32_t x, int32_t y, const char* text);
  int draw_big_parens(const shpRect& box, bool both);
  int draw_big_square_parens(const shpRect& box, bool both);
  int draw_name(int32_t x, int32_t y, const char* name) { return name_width_and_draw(name, true, x, y); }

  // Off-screen context compatible with the screen; set by the binding at start-up.
  using ScreenGCFactory = dspGraphicsContext* (*)();
  static dspGraphicsContext* NewScreenGC();
  static void set_screen_gc_factory(ScreenGCFactory factory);

 protected:
  void set_memory_gc(bool on) { m_memory = on; }
  // The origins as stored; derived setters keep them here.
  shpPoint m_viewport_origin;
  shpPoint m_window_origin;

 private:
  bool m_annotating = false;
  Auxiliary* m_aux = nullptr;
  bool m_memory = false;
};

// Deletes a context through its virtual destructor; nothing for none.
void delete_graphics_context(dspGraphicsContext* context);
