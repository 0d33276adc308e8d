#include "draw_testing/recording_context.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "display/display_format.h"
#include "display/font_styles.h"

class RecordingContext::CountedFont : public RecordingFont {
 public:
  CountedFont(const LOGFONT& lf, int* live) : RecordingFont(lf), m_live(live) { ++*m_live; }
  ~CountedFont() override { --*m_live; }

 private:
  int* m_live;
};

class RecordingContext::CountedPen : public RecordingPen {
 public:
  CountedPen(int32_t s, int32_t w, const tsryRGBcolor& c, int* live) : RecordingPen(s, w, c), m_live(live) {
    ++*m_live;
  }
  ~CountedPen() override { --*m_live; }

 private:
  int* m_live;
};

namespace {

class CountedBrush : public tsBrush {
 public:
  CountedBrush(const tsryRGBcolor& c, int* live) : m_color(c), m_live(live) { ++*m_live; }
  ~CountedBrush() override { --*m_live; }
  void get_color(uint8_t rgb[3]) const override {
    rgb[0] = m_color.red();
    rgb[1] = m_color.green();
    rgb[2] = m_color.blue();
  }

 private:
  tsryRGBcolor m_color;
  int* m_live;
};

LOGFONT stock_description() {
  LOGFONT lf;
  lf.lfHeight = -13;
  std::strcpy(lf.lfFaceName, "Sans");
  return lf;
}

}  // namespace

RecordingContext::RecordingContext(FixedMetrics m)
    : metrics(m), m_stock_font(stock_description()), m_font_obj(&m_stock_font) {}

RecordingContext::~RecordingContext() = default;

RecordingContext::RecordingContext(const RecordingContext& other)
    : dspGraphicsContext(other), metrics(other.metrics), m_stock_font(other.m_stock_font),
      m_font_obj(&m_stock_font) {}

RecordingContext& RecordingContext::operator=(const RecordingContext& other) {
  dspGraphicsContext::operator=(other);
  return *this;
}

std::vector<RecordedOp> RecordingContext::of(const std::string& op) const {
  std::vector<RecordedOp> out;
  for (const RecordedOp& r : ops)
    if (r.op == op) out.push_back(r);
  return out;
}

int RecordingContext::rec(const char* op, std::vector<int32_t> args, std::string text) {
  RecordedOp r;
  r.op = op;
  r.args = std::move(args);
  r.text = std::move(text);
  r.font_id = dGetCurrentFont();
  r.pen_weight = CurrentPenWeight();
  r.pen_style = CurrentPenStyle();
  r.text_color = m_text_color;
  r.align = m_align;
  r.bk_mode = m_bk_mode;
  r.clip_depth = m_clip_depth;
  LOGFONT lf;
  m_font_obj->get_log_font(&lf);
  r.font_height = lf.lfHeight;
  r.pen_color = CurrentPenColor();
  r.brush_color = current_brush_color();
  ops.push_back(std::move(r));
  return 1;
}

std::vector<int32_t> RecordingContext::points(const shpPoint* p, int count) const {
  std::vector<int32_t> out;
  for (int i = 0; i < count; ++i) {
    out.push_back(p[i].x);
    out.push_back(p[i].y);
  }
  return out;
}

int RecordingContext::scaled(int metric) const {
  LOGFONT lf;
  if (metrics_font_height <= 0 || m_font_obj == nullptr || !m_font_obj->get_log_font(&lf) || lf.lfHeight == 0)
    return metric;
  return metric * std::abs(lf.lfHeight) / metrics_font_height;
}

tsFont* RecordingContext::dspSelectFont(tsFont* font) {
  if (!font) return nullptr;
  if (font == m_font_obj) return font;
  tsFont* previous = m_font_obj;
  m_font_obj = font;
  return previous;
}

tsFont* RecordingContext::dSetCurrentFont(FontID id, int) {
  DisplayFormat* format = get_display_format();
  if (!format || id < 0 || id >= FONT_STYLE_COUNT) return nullptr;
  const font_style& style = (*format->font_mapper)[id];
  if (!m_style_fonts[id]) {
    LOGFONT lf;
    lf.lfHeight = -metrics.height;
    std::strncpy(lf.lfFaceName, style.face, LF_FACESIZE - 1);
    m_style_fonts[id] = std::make_unique<RecordingFont>(lf);
  }
  set_current_font_id(id);
  if (!format->keep_text_color) dspSetTextColor(style_text_color(*format, style.color_id));
  return dspSelectFont(m_style_fonts[id].get());
}

int RecordingContext::GetCharABCWidthsA(unsigned first, unsigned last, ABC* out) {
  for (unsigned c = first; c <= last; ++c, ++out) {
    out->abcA = metrics.abc_a;
    out->abcB = static_cast<uint32_t>(metrics.width - metrics.abc_a - metrics.abc_c);
    out->abcC = metrics.abc_c;
  }
  return 1;
}

uint32_t RecordingContext::GetLogicalGlyphMetrics(unsigned ch, GLYPHMETRICS* out) {
  const auto it = glyphs.find(ch);
  if (it != glyphs.end()) {
    *out = it->second;
  } else {
    *out = {};
    out->gmBlackBoxX = static_cast<uint32_t>(metrics.width);
    out->gmBlackBoxY = static_cast<uint32_t>(metrics.ascent);
    out->gmptGlyphOriginY = metrics.ascent;
    out->gmCellIncX = static_cast<int16_t>(metrics.width);
  }
  return 1;
}

tsFont* RecordingContext::create_font_indirect(const LOGFONT& description) {
  rec("create_font", {description.lfHeight, description.lfWidth, description.lfWeight},
      description.lfFaceName);
  return new CountedFont(description, &m_live_fonts);
}

tsPen* RecordingContext::create_pen(int32_t style, int32_t width, const tsryRGBcolor& color) {
  return new CountedPen(style, width, color, &m_live_pens);
}

int RecordingContext::dspTextOut(int32_t x, int32_t y, const char* text, const tsryRGBcolor& c) {
  const tsryRGBcolor previous = m_text_color;
  m_text_color = c;
  rec("dspTextOut", {x, y}, text);
  m_text_color = previous;
  return 1;
}

int RecordingContext::dspTextOut(int32_t x, int32_t y, const char* text, int length) {
  return rec("dspTextOut", {x, y}, std::string(text, static_cast<size_t>(length)));
}

int RecordingContext::dspExtTextOut(int32_t x, int32_t y, uint32_t options, const shpRect& clip,
                                    const char* text, uint32_t length, const int32_t*) {
  return rec("dspExtTextOut",
             {x, y, static_cast<int32_t>(options), clip.left(), clip.top(), clip.right(), clip.bottom()},
             std::string(text, length));
}

shpPoint RecordingContext::dspSetViewportOrg(int32_t x, int32_t y) {
  m_viewport_origin = {x, y};
  return m_viewport_origin;
}

shpPoint RecordingContext::dspSetWindowOrg(int32_t x, int32_t y) {
  return std::exchange(m_window_origin, shpPoint(x, y));
}

int RecordingContext::dspRectangle(const shpRect& r, const tsryRGBcolor& c) {
  std::vector<int32_t> a = rect(r);
  a.push_back(static_cast<int32_t>(c.packed()));
  return rec("dspRectangle", std::move(a));
}

int RecordingContext::dspLineDDAPolyline(const shpPoint* p, int count, int unscaled, double* distance,
                                         int32_t* pen_down) {
  std::vector<int32_t> a = points(p, count);
  a.insert(a.begin(), {unscaled, static_cast<int32_t>(std::lround(*distance)), *pen_down});
  rec("dspLineDDAPolyline", std::move(a));
  // A pattern of 6 on, 2 off carried along the trace.
  double length = 0;
  for (int i = 1; i < count; ++i) length += std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
  *distance = std::fmod(*distance + length, 8.0);
  *pen_down = *distance < 6.0;
  return 1;
}

int RecordingContext::execution_indicator(const shpRect& r, int on) {
  std::vector<int32_t> a = rect(r);
  a.push_back(on);
  return rec("execution_indicator", std::move(a));
}

int RecordingContext::dClipRegion(int32_t top, int32_t left, int32_t bottom, int32_t right, int mode) {
  rec("dClipRegion", {top, left, bottom, right, mode});
  ++m_clip_depth;
  return 1;
}

int RecordingContext::dUnclipRegion(int mode) {
  --m_clip_depth;
  return rec("dUnclipRegion", {mode});
}

int RecordingContext::dspSetBkMode(eBkModes mode) {
  return std::exchange(m_bk_mode, mode == BK_TRANSPARENT ? 1 : 0);
}

tsryRGBcolor RecordingContext::dspSetTextBkColor(const tsryRGBcolor& c) {
  return std::exchange(m_bk_color, c);
}

int RecordingContext::dspDrawText(const char* text, int32_t length, const shpRect* r, uint32_t format) {
  std::vector<int32_t> a = rect(*r);
  a.push_back(static_cast<int32_t>(format));
  rec("dspDrawText", std::move(a), std::string(text, static_cast<size_t>(length)));
  return metrics.height;
}

shpPoint RecordingContext::dspTabbedTextOut(int32_t x, int32_t y, const char* text, int length, int,
                                            const int*, int) {
  rec("dspTabbedTextOut", {x, y}, std::string(text, static_cast<size_t>(length)));
  return {metrics.width * length, metrics.height};
}

uint32_t RecordingContext::dspSetTextAlign(uint32_t flags) {
  return std::exchange(m_align, flags);
}

shpRect RecordingContext::dspSetPrinterDeviceMode() {
  ++m_printer_mode;
  rec("dspSetPrinterDeviceMode", {});
  return {1, 1, 1, 1};
}

int RecordingContext::dspUnsetPrinterDeviceMode(const shpRect&) {
  --m_printer_mode;
  return rec("dspUnsetPrinterDeviceMode", {});
}

int RecordingContext::dspGetTextExtentPoint(const char*, uint32_t length, shpPoint* extent) {
  *extent = {metrics.width * static_cast<int32_t>(length), metrics.height};
  return 0;
}

shpPoint RecordingContext::dspMoveTo(int32_t x, int32_t y) {
  const shpPoint previous = m_position;
  m_position = {x, y};
  rec("dspMoveTo", {x, y});
  return previous;
}

shpPoint RecordingContext::dspLineTo(int32_t x, int32_t y) {
  const shpPoint previous = m_position;
  m_position = {x, y};
  rec("dspLineTo", {x, y});
  return previous;
}

int RecordingContext::dspPolyline(const shpPoint* p, int count) {
  return rec("dspPolyline", points(p, count), m_printer_mode ? "printer" : "");
}

int RecordingContext::dspPolygon(const shpPoint* p, int count) { return rec("dspPolygon", points(p, count)); }

int RecordingContext::dspArc(const shpPoint* p) { return rec("dspArc", points(p, 4)); }

tsPen* RecordingContext::dspSelectPen(tsPen* pen) {
  return std::exchange(m_pen, pen);
}

tsBrush* RecordingContext::dspSelectBrush(tsBrush* brush) {
  return std::exchange(m_brush, brush);
}

tsDevBitmap* RecordingContext::dspSelectDevBitmap(tsDevBitmap* b) {
  return std::exchange(m_bitmap, b);
}

tsPalette* RecordingContext::dspSelectPalette(tsPalette* p, int) {
  return std::exchange(m_palette, p);
}

tsryRGBcolor RecordingContext::dspSetTextColor(const tsryRGBcolor& c) {
  return std::exchange(m_text_color, c);
}

shpRect RecordingContext::Prepare_for_zoom(int32_t num, int32_t den) {
  rec("Prepare_for_zoom", {num, den});
  return {1, 1, 1, 1};
}

int RecordingContext::UnPrepare_for_zoom(const shpRect& saved) { return rec("UnPrepare_for_zoom", rect(saved)); }

RecordingContext::State RecordingContext::state() const {
  return {dGetCurrentFont(), m_font_obj, m_text_color, m_align, m_pen, m_brush, m_bk_mode, m_clip_depth,
          m_window_origin};
}

tsBrush* RecordingContext::create_solid_brush(const tsryRGBcolor& color) {
  return new CountedBrush(color, &m_live_brushes);
}

tsryRGBcolor RecordingContext::current_brush_color() const {
  if (!m_brush) return {255, 255, 255};
  uint8_t rgb[3];
  m_brush->get_color(rgb);
  return {rgb[0], rgb[1], rgb[2]};
}
