// What the abstract contexts do themselves: display format and font bookkeeping, copies,
// the text and line helpers, boxes, clipping order and child offsets.
#include "draw/graphics_context.h"

#include <cstring>

#include "display/display_format.h"
#include "display/numerical_format.h"

namespace {

// Colour identifiers 1 to 16.
constexpr uint8_t STYLE_COLORS[16][3] = {
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
    {0, 128, 128},   {128, 128, 128}, {192, 192, 192}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

dspGraphicsContext::ScreenGCFactory g_screen_gc_factory = nullptr;

}  // namespace

tsryRGBcolor style_text_color(const DisplayFormat& format, int color_id) {
  if (color_id >= 2 && color_id <= 16) {
    const uint8_t* c = STYLE_COLORS[color_id - 1];
    return {c[0], c[1], c[2]};
  }
  return {format.equation_color[0], format.equation_color[1], format.equation_color[2]};
}

dspIC::dspIC(const dspIC& other)
    : m_format(other.m_format), m_font(other.m_font), m_owned(false), m_state(other.m_state) {}

dspIC& dspIC::operator=(const dspIC& other) {
  if (this == &other) return *this;
  if (m_owned && m_format != other.m_format) delete m_format;
  m_format = other.m_format;
  m_font = other.m_font;
  m_owned = false;
  m_state = other.m_state;
  return *this;
}

dspIC::~dspIC() {
  if (m_owned) delete m_format;
}

void dspIC::set_display_format(DisplayFormat* format, bool owned) {
  if (m_owned && m_format != format) delete m_format;
  m_format = format;
  m_owned = owned && format != nullptr;
}

bool dspIC::inactive() const { return m_format == nullptr || m_format->cursor_flag == 0; }

NumericalFormat dspIC::dspGetNumericalFormat() const { return m_format->numerical_format; }

NumericalFormat dspIC::SetNumericalFormat(const NumericalFormat& format) {
  NumericalFormat previous = m_format->numerical_format;
  m_format->numerical_format = format;
  return previous;
}

int dspIC::drawString(int, int, const char*) { return 0; }

dspGraphicsContext::dspGraphicsContext(const dspGraphicsContext& other)
    : dspIC(other), m_viewport_origin(other.m_viewport_origin),
      m_window_origin(other.m_window_origin), m_annotating(other.m_annotating),
      m_memory(other.m_memory) {}

dspGraphicsContext& dspGraphicsContext::operator=(const dspGraphicsContext& other) {
  if (this == &other) return *this;
  dspSetWindowOrg(other.m_window_origin.x, other.m_window_origin.y);
  dspSetViewportOrg(other.m_viewport_origin.x, other.m_viewport_origin.y);
  return *this;
}

dspGraphicsContext::~dspGraphicsContext() { delete m_aux; }

void dspGraphicsContext::set_auxiliary(Auxiliary* aux) {
  if (aux != m_aux) delete m_aux;
  m_aux = aux;
}

int dspGraphicsContext::dspTextOut(int32_t x, int32_t y, const char* text) {
  return dspTextOut(x, y, text, static_cast<int>(std::strlen(text)));
}

int dspGraphicsContext::dspTextOut(const shpPoint& p, const char* text) { return dspTextOut(p.x, p.y, text); }

int dspGraphicsContext::dspExtTextOut(int32_t x, int32_t y, uint32_t options, const shpRect& clip,
                                      const char* text) {
  return dspExtTextOut(x, y, options, clip, text, static_cast<uint32_t>(std::strlen(text)), nullptr);
}

int dspGraphicsContext::drawString(int x, int y, const char* text) { return dspTextOut(x, y, text); }

shpPoint dspGraphicsContext::dspLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  dspMoveTo(x1, y1);
  return dspLineTo(x2, y2);
}

shpPoint dspGraphicsContext::dspLine16(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  dspMoveTo16(x1, y1);
  return dspLineTo16(x2, y2);
}

int dspGraphicsContext::dspBox(int32_t left, int32_t top, int32_t right, int32_t bottom, int filled) {
  const bool thick = CurrentPenWeight() > 1;
  const shpPoint outline[5] = {
      {thick ? left - 1 : left, top}, {right, top}, {right, bottom}, {left, bottom},
      {left, thick ? top - 1 : top},
  };
  return filled ? dspPolygon(outline, 5) : dspPolyline(outline, 5);
}

int dspGraphicsContext::dspSizeHandles(const shpRect& r, int32_t handles, int32_t side, int filled) {
  static constexpr int32_t ORDER[] = {HANDLE_RIGHT, HANDLE_LEFT, HANDLE_BOTTOM, HANDLE_TOP,
                                      HANDLE_BOTTOM_RIGHT, HANDLE_BOTTOM_LEFT, HANDLE_TOP_RIGHT,
                                      HANDLE_TOP_LEFT};
  int result = 0;
  for (const int32_t bit : ORDER) {
    if (!(handles & bit)) continue;
    result = dspBox(r.GetSizeHandle(bit, side), filled);
  }
  return result;
}

shpRect dspGraphicsContext::prepare_offset_for_child(const shpRect& child) {
  const shpPoint o = dspGetWindowOrg();
  dspSetWindowOrg(o.x - child.left(), o.y - child.top());
  return {o.x, o.y, 0, 0};
}

void dspGraphicsContext::unprepare_offset_for_child(const shpRect& saved) {
  dspSetWindowOrg(saved.left(), saved.top());
}

dspGraphicsContext* dspGraphicsContext::NewScreenGC() {
  return g_screen_gc_factory ? g_screen_gc_factory() : nullptr;
}

void dspGraphicsContext::set_screen_gc_factory(ScreenGCFactory factory) { g_screen_gc_factory = factory; }

void delete_graphics_context(dspGraphicsContext* context) { delete context; }
