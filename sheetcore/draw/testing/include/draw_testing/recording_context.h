// A graphics context for tests: fixed font metrics (every character the same width, glyph
// metrics from a table) and a record of every operation it receives, with the pen, font
// style, text colour and clipping in force at the time.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "draw/graphics_context.h"

struct FixedMetrics {
  int height = 16;
  int ascent = 13;
  int descent = 3;
  int internal_leading = 3;
  int width = 8;  // every character
  int abc_a = 0;
  int abc_c = 0;
};

struct RecordedOp {
  std::string op;
  std::vector<int32_t> args;
  std::string text;
  int font_id = -1;
  int32_t pen_weight = 1;
  int32_t pen_style = 0;
  tsryRGBcolor text_color;
  uint32_t align = 0;
  int bk_mode = 0;
  int clip_depth = 0;
  int32_t font_height = 0;  // of the selected font object
  tsryRGBcolor pen_color;
  tsryRGBcolor brush_color{255, 255, 255};
};

class RecordingFont : public tsFont {
 public:
  explicit RecordingFont(const LOGFONT& lf) : m_lf(lf) {}
  bool get_log_font(LOGFONT* out) const override { *out = m_lf; return true; }
  const LOGFONT& log_font() const { return m_lf; }

 private:
  LOGFONT m_lf;
};

class RecordingPen : public ValuePen {
 public:
  using ValuePen::ValuePen;
};

class RecordingContext : public dspGraphicsContext {
 public:
  explicit RecordingContext(FixedMetrics metrics = {});
  ~RecordingContext() override;
  // The base state only; fonts, pens and records stay with each context.
  RecordingContext(const RecordingContext& other);
  RecordingContext& operator=(const RecordingContext& other);

  std::vector<RecordedOp> ops;
  FixedMetrics metrics;
  bool printer = false;
  bool metafile = false;
  // Glyph metrics by character code; other codes get a box of the character width and the
  // ascent, standing on the baseline.
  std::map<unsigned, GLYPHMETRICS> glyphs;
  // When set, the metrics above are those of a font this high: a selected font of another
  // height scales them (truncating).
  int metrics_font_height = 0;

  // The recorded operations named `op`.
  std::vector<RecordedOp> of(const std::string& op) const;
  void clear() { ops.clear(); }
  int clip_depth() const { return m_clip_depth; }
  int live_fonts() const { return m_live_fonts; }
  int live_pens() const { return m_live_pens; }
  // A metric of the selected font (see metrics_font_height).
  int scaled(int metric) const;

  using dspGraphicsContext::dspEllipse;
  using dspGraphicsContext::dspEllipse16;
  using dspGraphicsContext::dspExtTextOut;
  using dspGraphicsContext::dspSetViewportOrg;
  using dspGraphicsContext::dspSetWindowOrg;
  using dspGraphicsContext::dspTextOut;

  int dspIsPrinter() override { return printer; }
  int IsMetafileGC() override { return metafile; }
  tsFont* dspSelectFont(tsFont* font) override;
  tsFont* dSetCurrentFont(FontID id, int with_attributes = 1) override;
  int CharPixelsHigh() override { return scaled(metrics.height); }
  int CharPixelsWide() override { return scaled(metrics.width); }
  int CharPixelsAscent() override { return scaled(metrics.ascent); }
  int CharPixelsDescent() override { return scaled(metrics.descent); }
  int CharPixelsInternalLeading() override { return scaled(metrics.internal_leading); }
  int CurrentTextWidth(const char*, int length) override { return scaled(metrics.width) * length; }
  int CurrentTextHeight(const char*, int) override { return scaled(metrics.height); }
  int GetCharABCWidthsA(unsigned first, unsigned last, ABC* out) override;
  uint32_t GetLogicalGlyphMetrics(unsigned ch, GLYPHMETRICS* out) override;
  int dspIsZoomed() override { return 0; }
  int set_mapmode_for_pack() override { return rec("set_mapmode_for_pack", {}); }
  int clear_mapmode_for_pack() override { return rec("clear_mapmode_for_pack", {}); }
  tsFont* current_font() override { return m_font_obj; }
  tsFont* create_font_indirect(const LOGFONT& description) override;

  int dspEllipse(int32_t l, int32_t t, int32_t r, int32_t b) override { return rec("dspEllipse", {l, t, r, b}); }
  int dspEllipse16(int32_t l, int32_t t, int32_t r, int32_t b) override { return rec("dspEllipse16", {l, t, r, b}); }
  int dspTextOut(int32_t x, int32_t y, const char* text, const tsryRGBcolor& c) override;
  int dspTextOut(int32_t x, int32_t y, const char* text, int length) override;
  int dspExtTextOut(int32_t x, int32_t y, uint32_t options, const shpRect& clip, const char* text,
                    uint32_t length, const int32_t* advances) override;
  shpPoint dspSetViewportOrg(int32_t x, int32_t y) override;
  shpPoint dspSetWindowOrg(int32_t x, int32_t y) override;
  winGraphicsContext* castToWin() override { return nullptr; }
  int PtVisible(const shpPoint&) override { return 1; }
  int RectVisible(const shpRect&) override { return 1; }
  int draw_dibitmap(int32_t x, int32_t y, ts_dibitmap*) override { return rec("draw_dibitmap", {x, y}); }
  int dspInvertRect(const shpRect& r) override { return rec("dspInvertRect", rect(r)); }
  int dspRectangle(const shpRect& r, const tsryRGBcolor& c) override;
  tsryRGBcolor CurrentPenColor() override { return m_pen ? m_pen->color() : tsryRGBcolor(0, 0, 0); }
  int32_t CurrentPenWeight() override { return m_pen ? m_pen->width() : 1; }
  int32_t CurrentPenStyle() override { return m_pen ? m_pen->style() : 0; }
  int clip_cursor_to_box(const shpRect& r) override { return rec("clip_cursor_to_box", rect(r)); }
  int dspLineDDAPolyline(const shpPoint* points, int count, int unscaled, double* distance,
                         int32_t* pen_down) override;
  int SynchronizeOrigins() override { return rec("SynchronizeOrigins", {}); }
  int execution_indicator(const shpRect& r, int on) override;
  int play_metafile(void*, int32_t x, int32_t y, int32_t w, int32_t h) override {
    return rec("play_metafile", {x, y, w, h});
  }
  int play_metafile(tsry_metafile*, int32_t x, int32_t y, int32_t w, int32_t h) override {
    return rec("play_metafile", {x, y, w, h});
  }
  int dClipRegion(int32_t top, int32_t left, int32_t bottom, int32_t right, int mode) override;
  int dUnclipRegion(int mode) override;
  int CreateMemoryGC(dspGraphicsContext*) override { return rec("CreateMemoryGC", {}); }
  int dspSetBkMode(eBkModes mode) override;
  tsryRGBcolor dspSetTextBkColor(const tsryRGBcolor& c) override;
  int CreateClientGC(docDocumentView*) override { return rec("CreateClientGC", {}); }
  int dspIsPrinterOrPreview() override { return printer; }
  int DoShow(docDisplayableObject*) override { return rec("DoShow", {}); }
  int dspDrawText(const char* text, int32_t length, const shpRect* r, uint32_t format) override;
  shpPoint dspTabbedTextOut(int32_t x, int32_t y, const char* text, int length, int, const int*, int) override;
  int copy_rect(int32_t l, int32_t t, int32_t r, int32_t b, dspGraphicsContext*, int32_t sx, int32_t sy) override {
    return rec("copy_rect", {l, t, r, b, sx, sy});
  }
  int shift_rect(const shpRect& r, const shpPoint& o) override {
    return rec("shift_rect", {r.left(), r.top(), r.right(), r.bottom(), o.x, o.y});
  }
  int dspPatBlt(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t rop) override {
    return rec("dspPatBlt", {x, y, w, h, static_cast<int32_t>(rop)});
  }
  uint32_t dspSetTextAlign(uint32_t flags) override;
  int dspSetPixel(int32_t x, int32_t y) override { return rec("dspSetPixel", {x, y}); }
  int dspIntersectClipRect(int32_t l, int32_t t, int32_t r, int32_t b) override {
    return rec("dspIntersectClipRect", {l, t, r, b});
  }
  int dspExcludeClipRect(int32_t l, int32_t t, int32_t r, int32_t b) override {
    return rec("dspExcludeClipRect", {l, t, r, b});
  }
  int dspGetClipRgn(dspCLIPREGIONval*&) override { return rec("dspGetClipRgn", {}); }
  int dspSelectClipRgn(tsRgn*) override { return rec("dspSelectClipRgn", {}); }
  int dspSelectClipRgn(dspCLIPREGIONval*) override { return rec("dspSelectClipRgn", {}); }
  shpRect dspSetPrinterDeviceMode() override;
  int dspUnsetPrinterDeviceMode(const shpRect& saved) override;
  int dspGetTextExtentPoint(const char*, uint32_t length, shpPoint* extent) override;
  shpPoint dspMoveTo(int32_t x, int32_t y) override;
  shpPoint dspMoveTo16(int32_t x, int32_t y) override { return dspMoveTo(x, y); }
  shpPoint dspLineTo(int32_t x, int32_t y) override;
  shpPoint dspLineTo16(int32_t x, int32_t y) override { return dspLineTo(x, y); }
  int dspPolyline(const shpPoint* points, int count) override;
  tsPen* dspSelectPen(tsPen* pen) override;
  tsBrush* dspSelectBrush(tsBrush* brush) override;
  tsDevBitmap* dspSelectDevBitmap(tsDevBitmap* b) override;
  tsPalette* dspSelectPalette(tsPalette* p, int) override;
  int dspRealizePalette() override { return 0; }
  int dspPolygon(const shpPoint* points, int count) override;
  int dspArc(const shpPoint* points) override;
  tsryRGBcolor dspSetTextColor(const tsryRGBcolor& c) override;
  int xor_draw_shape(int32_t l, int32_t t, int32_t r, int32_t b, xorSHAPES s) override {
    return rec("xor_draw_shape", {l, t, r, b, s});
  }
  shpRect Prepare_for_zoom(int32_t num, int32_t den) override;
  int UnPrepare_for_zoom(const shpRect& saved) override;
  int dspBitBlt(const shpPoint& d, const shpPoint& e, dspGraphicsContext*, const ts_pal*, const shpPoint& s) override {
    return rec("dspBitBlt", {d.x, d.y, e.x, e.y, s.x, s.y});
  }
  int big_region_indicator(const shpRect& r) override { return rec("big_region_indicator", rect(r)); }
  int32_t to_printer_dx(int32_t dx) override { return dx; }
  int32_t to_printer_dy(int32_t dy) override { return dy; }
  tsPen* create_pen(int32_t style, int32_t width, const tsryRGBcolor& color) override;
  tsryRGBcolor current_text_color() override { return m_text_color; }
  tsBrush* create_solid_brush(const tsryRGBcolor& color) override;
  int live_brushes() const { return m_live_brushes; }
  // The colour of the selected brush (white without one).
  tsryRGBcolor current_brush_color() const;

  // The state the harnesses compare before and after a routine.
  struct State {
    int font_id;
    const tsFont* font;
    tsryRGBcolor text_color;
    uint32_t align;
    const tsPen* pen;
    const tsBrush* brush;
    int bk_mode;
    int clip_depth;
    shpPoint window_origin;
    bool operator==(const State&) const = default;
  };
  State state() const;

 private:
  static std::vector<int32_t> rect(const shpRect& r) { return {r.left(), r.top(), r.right(), r.bottom()}; }
  int rec(const char* op, std::vector<int32_t> args, std::string text = {});
  std::vector<int32_t> points(const shpPoint* p, int count) const;

  class CountedFont;
  class CountedPen;
  std::unique_ptr<RecordingFont> m_style_fonts[19];
  RecordingFont m_stock_font;
  tsFont* m_font_obj;
  tsPen* m_pen = nullptr;
  tsBrush* m_brush = nullptr;
  tsDevBitmap* m_bitmap = nullptr;
  tsPalette* m_palette = nullptr;
  tsryRGBcolor m_text_color{0, 0, 0};
  tsryRGBcolor m_bk_color{255, 255, 255};
  uint32_t m_align = 0;
  int m_bk_mode = 0;
  int m_clip_depth = 0;
  int m_live_fonts = 0;
  int m_live_pens = 0;
  int m_live_brushes = 0;
  int m_printer_mode = 0;
  shpPoint m_position;
};
