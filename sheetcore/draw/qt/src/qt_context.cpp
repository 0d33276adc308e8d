// Creating contexts over their devices, coordinates, fonts, text and metrics.
#include "qtdraw/qt_context.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <array>
#include <unordered_map>
#include <string>
#include <utility>
#include <vector>

#include "display/display_format.h"
#include "display/font_styles.h"
#include "draw/polyline.h"
#include "draw/style_fonts.h"
#include "qt_device.h"
#include "qt_objects.h"
#include "qtdraw/gdi_factories.h"
#include "platform/private_folder.h"

namespace {

constexpr int32_t CLAMP16 = 31743;
constexpr uint32_t ETO_OPAQUE = 2;
constexpr uint32_t ETO_CLIPPED = 4;

std::unique_ptr<QGuiApplication>& qt_app() {
  static std::unique_ptr<QGuiApplication> app;
  return app;
}

// Off-screen contexts compatible with the screen come from this binding.
const bool g_screen_factory = (dspGraphicsContext::set_screen_gc_factory(&winGraphicsContext::CreateScreenMemoryGC), true);

// Without a desktop session Qt has no runtime folder and warns on standard error: a private one
// (mode 0700, under TMPDIR), removed when the program ends.
void ensure_runtime_folder() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  const std::string path = ts::make_private_folder("tessary-runtime-");
  if (path.empty()) return;
  static std::string made;
  made = path;
  qputenv("XDG_RUNTIME_DIR", made.c_str());
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(made, ignored);
  });
}

}  // namespace

void ensure_qt_application() {
  if (QGuiApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  ensure_runtime_folder();
  static int argc = 1;
  static char name[] = "tessary";
  static char* argv[] = {name, nullptr};
  qt_app() = std::make_unique<QGuiApplication>(argc, argv);
}

dc_holder* new_dc_holder() { return new dc_holder; }

void release_dc_holder(dc_holder* holder) {
  if (!holder || --holder->use_count > 0) return;
  if (holder->painter && holder->painter->isActive()) holder->painter->end();
  delete holder;
}

// The style fonts contexts made, by description. A font's metrics, widths and shaped strings
// depend on its description alone, so every context of a thread shares them (an equation's
// picture is measured and drawn with the fonts its window measured it with).
struct winGraphicsContext::Fonts {
  // What tells style fonts apart: face, height, width, weight, italic, underline, character
  // set and escapement.
  struct Key {
    std::array<int32_t, 7> numbers{};
    std::string face;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      size_t h = std::hash<std::string>()(k.face);
      for (const int32_t n : k.numbers) h = h * 1000003u ^ static_cast<size_t>(static_cast<uint32_t>(n));
      return h;
    }
  };
  static Key key_of(const LOGFONT& lf) {
    return {{lf.lfHeight, lf.lfWidth, lf.lfWeight, lf.lfItalic, lf.lfUnderline, lf.lfCharSet, lf.lfEscapement},
            std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE))};
  }
  std::unordered_map<Key, std::unique_ptr<qtFont>, KeyHash> by_key;
  qtFont stock{[] {
    LOGFONT lf;
    lf.lfHeight = -13;
    std::strcpy(lf.lfFaceName, "Arial");
    return lf;
  }()};
};

std::shared_ptr<winGraphicsContext::Fonts> winGraphicsContext::thread_fonts() {
  // Qt's fonts belong to one thread; the table goes with the thread's last context.
  thread_local std::weak_ptr<Fonts> shared;
  if (std::shared_ptr<Fonts> fonts = shared.lock()) return fonts;
  auto fonts = std::make_shared<Fonts>();
  shared = fonts;
  return fonts;
}

winGraphicsContext::winGraphicsContext() : m_fonts(thread_fonts()) {
  ensure_qt_application();
  m_font = &m_fonts->stock;
}

winGraphicsContext::winGraphicsContext(const winGraphicsContext& other)
    : dspGraphicsContext(other), m_holder(other.m_holder), m_fonts(other.m_fonts) {
  if (m_holder) ++m_holder->use_count;
  m_font = &m_fonts->stock;
}

winGraphicsContext& winGraphicsContext::operator=(const winGraphicsContext& other) {
  if (this == &other) return *this;
  dspGraphicsContext::operator=(other);
  if (other.m_holder) ++other.m_holder->use_count;
  release();
  m_holder = other.m_holder;
  return *this;
}

winGraphicsContext::~winGraphicsContext() {
  while (m_clip_depth > 0 && dUnclipRegion(0)) {
  }
  release();
}

void winGraphicsContext::release() {
  release_dc_holder(m_holder);
  m_holder = nullptr;
}

bool winGraphicsContext::has_device() const { return m_holder && m_holder->painter && m_holder->painter->isActive(); }

winGraphicsContext* winGraphicsContext::create_image_gc(int width, int height) {
  ensure_qt_application();
  if (width <= 0 || height <= 0) return nullptr;
  auto* gc = new winGraphicsContext;
  dc_holder* h = new_dc_holder();
  h->kind = DeviceKind::image;
  h->image = QImage(width, height, QImage::Format_RGB32);
  if (h->image.isNull()) {
    delete h;
    delete gc;
    return nullptr;
  }
  h->image.setDotsPerMeterX(static_cast<int>(std::lround(LOGICAL_DPI / 0.0254)));
  h->image.setDotsPerMeterY(static_cast<int>(std::lround(LOGICAL_DPI / 0.0254)));
  h->image.fill(Qt::white);
  h->painter = std::make_unique<QPainter>(&h->image);
  gc->m_holder = h;
  gc->set_memory_gc(true);
  return gc;
}

winGraphicsContext* winGraphicsContext::create_window_image_gc(int width, int height) {
  winGraphicsContext* gc = create_image_gc(width, height);
  if (gc != nullptr) gc->set_memory_gc(false);
  return gc;
}

winGraphicsContext* winGraphicsContext::create_pdf_gc(const std::string& path, int width, int height) {
  ensure_qt_application();
  if (width <= 0 || height <= 0) return nullptr;
  dc_holder* h = new_dc_holder();
  h->kind = DeviceKind::pdf;
  // The writer writes through a file of its own, whose errors finish() reports.
  h->pdf_file = std::make_unique<CheckedFile>(QString::fromStdString(path));
  if (!h->pdf_file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    delete h;
    return nullptr;
  }
  h->pdf = std::make_unique<QPdfWriter>(h->pdf_file.get());
  h->pdf->setResolution(PRINTER_DPI);
  h->pdf->setPageSize(QPageSize(QSizeF(width / double(LOGICAL_DPI), height / double(LOGICAL_DPI)), QPageSize::Inch));
  h->pdf->setPageMargins(QMarginsF(0, 0, 0, 0));
  h->painter = std::make_unique<QPainter>();
  if (!h->painter->begin(h->pdf.get())) {
    delete h;
    return nullptr;
  }
  h->scale = double(PRINTER_DPI) / LOGICAL_DPI;
  h->reset_transform();
  auto* gc = new winGraphicsContext;
  gc->m_holder = h;
  return gc;
}

winGraphicsContext* winGraphicsContext::create_svg_gc(const std::string& path, int width, int height) {
  ensure_qt_application();
  if (width <= 0 || height <= 0) return nullptr;
  dc_holder* h = new_dc_holder();
  h->kind = DeviceKind::svg;
  h->svg = std::make_unique<QSvgGenerator>();
  if (path.empty()) {
    h->svg_buffer = std::make_unique<QBuffer>(&h->svg_bytes);
    h->svg_buffer->open(QIODevice::WriteOnly);
    h->svg->setOutputDevice(h->svg_buffer.get());
  } else {
    h->svg->setFileName(QString::fromStdString(path));
  }
  h->svg->setSize(QSize(width, height));
  h->svg->setViewBox(QRect(0, 0, width, height));
  h->svg->setResolution(LOGICAL_DPI);
  h->painter = std::make_unique<QPainter>();
  if (!h->painter->begin(h->svg.get())) {
    delete h;
    return nullptr;
  }
  auto* gc = new winGraphicsContext;
  gc->m_holder = h;
  return gc;
}

dspGraphicsContext* winGraphicsContext::CreateScreenMemoryGC() { return create_image_gc(1, 1); }

bool winGraphicsContext::new_page() { return m_holder && m_holder->pdf && m_holder->pdf->newPage(); }

bool winGraphicsContext::finish(std::string* problem) {
  while (m_clip_depth > 0 && dUnclipRegion(0)) {
  }
  m_clip_depth = 0;
  if (m_holder && m_holder->painter && m_holder->painter->isActive()) m_holder->painter->end();
  CheckedFile* file = m_holder ? m_holder->pdf_file.get() : nullptr;
  if (file == nullptr || !file->isOpen()) return true;
  errno = 0;
  file->close();  // writes what is buffered
  const int error = errno;
  if (!file->failed() && file->error() == QFileDevice::NoError) return true;
  if (problem != nullptr)
    *problem = file->failed() ? file->first_error().toStdString()
               : error != 0   ? std::string(std::strerror(error))
                              : file->errorString().toStdString();
  return false;
}

std::string winGraphicsContext::recorded_svg() const {
  return m_holder ? m_holder->svg_bytes.toStdString() : std::string();
}

namespace {

std::string png_of(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// Row `top` of the image becomes row 0, the rows above it going below: the smaller run is set
// aside while the other moves into place.
void turn_rows(QImage& image, int top) {
  const int height = image.height();
  if (height <= 0) return;
  top = (top % height + height) % height;
  if (top == 0) return;
  const size_t line = static_cast<size_t>(image.bytesPerLine());
  const size_t head = static_cast<size_t>(top) * line, tail = static_cast<size_t>(height - top) * line;
  uchar* bits = image.bits();
  if (head <= tail) {
    const std::vector<uchar> aside(bits, bits + head);
    std::memmove(bits, bits + head, tail);
    std::memcpy(bits + tail, aside.data(), head);
  } else {
    const std::vector<uchar> aside(bits + head, bits + head + tail);
    std::memmove(bits + tail, bits, head);
    std::memcpy(bits, aside.data(), tail);
  }
}

}  // namespace

std::string winGraphicsContext::png_bytes() const {
  if (!m_holder || m_holder->kind != DeviceKind::image) return {};
  return png_of(m_holder->image);
}

std::string winGraphicsContext::turned_png_bytes(int top) const {
  if (!m_holder || m_holder->kind != DeviceKind::image) return {};
  QImage turned = m_holder->image.copy();
  turn_rows(turned, top);
  return png_of(turned);
}

bool winGraphicsContext::turn_image_rows(int top) {
  if (!m_holder || m_holder->kind != DeviceKind::image || m_holder->image.isNull()) return false;
  turn_rows(m_holder->image, top);
  return true;
}

winGraphicsContext::Pixels winGraphicsContext::image_pixels() const {
  if (!m_holder || m_holder->kind != DeviceKind::image || m_holder->image.isNull()) return {};
  const QImage& image = m_holder->image;
  return {image.constBits(), image.width(), image.height(), static_cast<int>(image.bytesPerLine())};
}

bool winGraphicsContext::move_image_pixels(int dx, int dy) {
  if (!m_holder || m_holder->kind != DeviceKind::image || m_holder->image.isNull()) return false;
  QImage& image = m_holder->image;
  const int width = image.width(), height = image.height();
  if (std::abs(dx) >= width || std::abs(dy) >= height) return true;
  const qsizetype line = image.bytesPerLine();
  const int depth = image.depth() / 8;
  const size_t kept = static_cast<size_t>(width - std::abs(dx)) * depth;
  uchar* bits = image.bits();
  const auto move_row = [&](int to, int from) {
    uchar* row_to = bits + to * line;
    const uchar* row_from = bits + from * line;
    std::memmove(row_to + std::max(0, dx) * depth, row_from + std::max(0, -dx) * depth, kept);
  };
  // Whole rows without padding move in one piece.
  if (dx == 0 && line == static_cast<qsizetype>(kept)) {
    const size_t moved = static_cast<size_t>(height - std::abs(dy)) * kept;
    std::memmove(bits + std::max(0, dy) * line, bits + std::max(0, -dy) * line, moved);
    return true;
  }
  // Rows in the order that never reads a row already written.
  if (dy > 0) {
    for (int y = height - 1; y >= dy; --y) move_row(y, y - dy);
  } else {
    for (int y = 0; y < height + dy; ++y) move_row(y, y - dy);
  }
  return true;
}

uint32_t winGraphicsContext::device_pixel(int x, int y) const {
  if (!m_holder || m_holder->kind != DeviceKind::image || !m_holder->image.valid(x, y)) return 0;
  const QRgb p = m_holder->image.pixel(x, y);
  return qRed(p) | (qGreen(p) << 8) | (static_cast<uint32_t>(qBlue(p)) << 16);
}

int winGraphicsContext::dspIsPrinter() { return m_holder && m_holder->printer(); }
int winGraphicsContext::IsMetafileGC() { return m_holder && m_holder->metafile(); }
int winGraphicsContext::dspIsPrinterOrPreview() { return print_preview_active() || dspIsPrinter(); }

int32_t winGraphicsContext::to_printer_dx(int32_t dx) {
  if (print_preview_active()) return dx;
  const int dpi = dspIsPrinter() ? PRINTER_DPI : LOGICAL_DPI;
  return static_cast<int32_t>(static_cast<double>(dpi) / LOGICAL_DPI * dx + 0.5);
}

int32_t winGraphicsContext::to_printer_dy(int32_t dy) { return to_printer_dx(dy); }

shpPoint winGraphicsContext::dspSetViewportOrg(int32_t x, int32_t y) {
  m_viewport_origin = {x, y};
  return m_viewport_origin;
}

shpPoint winGraphicsContext::dspSetWindowOrg(int32_t x, int32_t y) {
  return std::exchange(m_window_origin, shpPoint(x, y));
}

shpRect winGraphicsContext::Translate(const shpRect& r) {
  return {TranslateX(r.left()), TranslateY(r.top()), TranslateX(r.right()), TranslateY(r.bottom())};
}

int32_t winGraphicsContext::clamp16(int32_t v) {
  if (v > 32767) return CLAMP16;
  if (v < -32768) return -CLAMP16;
  return v;
}

shpPoint winGraphicsContext::Translate16(const shpPoint& p) {
  return {clamp16(TranslateX(p.x)), clamp16(TranslateY(p.y))};
}

// Fonts.

std::string winGraphicsContext::resolved_family() {
  return QFontInfo(font_obj()->font()).family().toStdString();
}

qtFont* winGraphicsContext::font_obj() { return static_cast<qtFont*>(m_font); }

bool winGraphicsContext::draws_glyphs() const { return m_holder != nullptr && m_holder->kind == DeviceKind::image; }

tsFont* winGraphicsContext::current_font() { return m_font; }

tsFont* winGraphicsContext::create_font_indirect(const LOGFONT& description) { return new qtFont(description); }

tsFont* winGraphicsContext::dspSelectFont(tsFont* font) {
  if (font == m_font) return font;
  if (!dynamic_cast<qtFont*>(font)) return nullptr;
  tsFont* previous = m_font;
  m_font = font;
  return previous;
}

tsFont* winGraphicsContext::dSetCurrentFont(FontID id, int) {
  DisplayFormat* format = get_display_format();
  if (!format || !format->font_mapper || id < 0 || id >= FONT_STYLE_COUNT) return nullptr;
  const font_style& style = (*format->font_mapper)[id];
  const LOGFONT lf = style_log_font(style, format->script_level);
  std::unique_ptr<qtFont>& font = m_fonts->by_key[Fonts::key_of(lf)];
  if (!font) font = std::make_unique<qtFont>(lf);
  set_current_font_id(id);
  if (!format->keep_text_color) dspSetTextColor(style_text_color(*format, style.color_id));
  return dspSelectFont(font.get());
}

int winGraphicsContext::CharPixelsHigh() { return font_obj()->metrics().tmHeight; }
int winGraphicsContext::CharPixelsWide() { return font_obj()->metrics().tmAveCharWidth; }
int winGraphicsContext::CharPixelsAscent() { return font_obj()->metrics().tmAscent; }
int winGraphicsContext::CharPixelsDescent() { return font_obj()->metrics().tmDescent; }
int winGraphicsContext::CharPixelsInternalLeading() { return font_obj()->metrics().tmInternalLeading; }

int winGraphicsContext::CurrentTextWidth(const char* text, int length) {
  const int w = font_obj()->width_of(text, length);
  return w < 3 ? w + 1 : w;
}

int winGraphicsContext::CurrentTextHeight(const char*, int) {
  const int h = CharPixelsHigh();
  return h < 3 ? h + 1 : h;
}

int winGraphicsContext::dspGetTextExtentPoint(const char* text, uint32_t length, shpPoint* extent) {
  *extent = {font_obj()->width_of(text, static_cast<int>(length)), CharPixelsHigh()};
  return 0;
}

int winGraphicsContext::GetCharABCWidthsA(unsigned first, unsigned last, ABC* out) {
  for (unsigned c = first; c <= last; ++c, ++out) *out = font_obj()->abc_of(c);
  return 1;
}

uint32_t winGraphicsContext::GetLogicalGlyphMetrics(unsigned ch, GLYPHMETRICS* out) {
  const GLYPHMETRICS* kept = font_obj()->glyph_metrics_of(ch);
  if (kept == nullptr) return GDI_ERROR;
  *out = *kept;
  return 1;
}

tsryRGBcolor winGraphicsContext::dspSetTextColor(const tsryRGBcolor& c) {
  if (!m_holder) return c;
  const tsryRGBcolor previous = m_text_color;
  m_text_color = c;
  return previous;
}

tsryRGBcolor winGraphicsContext::dspSetTextBkColor(const tsryRGBcolor& c) {
  return std::exchange(m_bk_color, c);
}

int winGraphicsContext::dspSetBkMode(eBkModes mode) {
  return std::exchange(m_bk_mode, mode == BK_TRANSPARENT ? 1 : 0);
}

uint32_t winGraphicsContext::dspSetTextAlign(uint32_t flags) {
  return std::exchange(m_align, flags);
}

// Text at (x, y) under the text alignment, in the text colour, over the background colour
// when opaque.
int winGraphicsContext::draw_text_run(int32_t x, int32_t y, const char* text, int length) {
  if (!has_device() || length <= 0) return 0;
  QPainter& p = *m_holder->painter;
  qtFont* font = font_obj();
  const TEXTMETRIC& tm = font->metrics();
  // On the screen's image, shaped once and drawn again from the glyphs kept, which keep the
  // string's width too (printed and recorded text keeps its characters).
  const std::vector<QGlyphRun>* runs = draws_glyphs() ? font->glyph_runs(text, length) : nullptr;
  const int width = font->width_of(text, length);
  int32_t dx = TranslateX(x), baseline = TranslateY(y);
  if ((m_align & TA_CENTER) == TA_CENTER) dx -= width / 2;
  else if (m_align & TA_RIGHT) dx -= width;
  if ((m_align & TA_BASELINE) == TA_BASELINE) {
  } else if (m_align & TA_BOTTOM) {
    baseline -= tm.tmDescent;
  } else {
    baseline += tm.tmAscent;
  }
  if (m_bk_mode == 0)
    p.fillRect(QRect(dx, baseline - tm.tmAscent, width, tm.tmHeight), qcolor_of(m_bk_color));
  p.setFont(font->font());
  p.setPen(qcolor_of(m_text_color));
  LOGFONT lf;
  font->get_log_font(&lf);
  if (runs != nullptr) {
    for (const QGlyphRun& run : *runs) p.drawGlyphRun(QPointF(dx, baseline), run);
    return 1;
  }
  const QString s = font->text_of(text, length);
  if (lf.lfEscapement == 900) {
    // Vertical text reads upwards from the reference point.
    p.save();
    p.translate(TranslateX(x), TranslateY(y));
    p.rotate(-90);
    p.drawText(QPointF(dx - TranslateX(x), baseline - TranslateY(y)), s);
    p.restore();
    return 1;
  }
  p.drawText(QPointF(dx, baseline), s);
  return 1;
}

int winGraphicsContext::dspTextOut(int32_t x, int32_t y, const char* text, int length) {
  return draw_text_run(x, y, text, length);
}

int winGraphicsContext::dspTextOut(int32_t x, int32_t y, const char* text, const tsryRGBcolor& color) {
  const tsryRGBcolor previous = m_text_color;
  m_text_color = color;
  const int result = draw_text_run(x, y, text, static_cast<int>(std::strlen(text)));
  m_text_color = previous;
  return result;
}

int winGraphicsContext::dspExtTextOut(int32_t x, int32_t y, uint32_t options, const shpRect& clip,
                                      const char* text, uint32_t length, const int32_t* advances) {
  if (!has_device()) return 0;
  QPainter& p = *m_holder->painter;
  const shpRect r = Translate(clip);
  const QRect qr(r.left(), r.top(), r.width(), r.height());
  if (options & ETO_OPAQUE) p.fillRect(qr, qcolor_of(m_bk_color));
  if (options & ETO_CLIPPED) {
    p.save();
    p.setClipRect(qr, Qt::IntersectClip);
  }
  int result = 1;
  if (advances) {
    int32_t at = x;
    for (uint32_t i = 0; i < length; ++i) {
      result &= draw_text_run(at, y, text + i, 1);
      at += advances[i];
    }
  } else {
    result = draw_text_run(x, y, text, static_cast<int>(length));
  }
  if (options & ETO_CLIPPED) p.restore();
  return result;
}

int winGraphicsContext::dspDrawText(const char* text, int32_t length, const shpRect* rect, uint32_t format) {
  if (!has_device() || !rect) return 0;
  if (length < 0) length = static_cast<int32_t>(std::strlen(text));
  QPainter& p = *m_holder->painter;
  const shpRect r = Translate(*rect);
  int flags = 0;
  flags |= (format & 1) ? Qt::AlignHCenter : (format & 2) ? Qt::AlignRight : Qt::AlignLeft;
  flags |= (format & 4) ? Qt::AlignVCenter : (format & 8) ? Qt::AlignBottom : Qt::AlignTop;
  if (format & 0x10) flags |= Qt::TextWordWrap;
  p.setFont(font_obj()->font());
  p.setPen(qcolor_of(m_text_color));
  QRect bounds;
  p.drawText(QRect(r.left(), r.top(), r.width(), r.height()), flags, font_obj()->text_of(text, length), &bounds);
  return bounds.height();
}

shpPoint winGraphicsContext::dspTabbedTextOut(int32_t x, int32_t y, const char* text, int length, int tabs,
                                              const int* positions, int origin) {
  int32_t at = x;
  int start = 0, tab = 0;
  for (int i = 0; i <= length; ++i) {
    if (i < length && text[i] != '\t') continue;
    draw_text_run(at, y, text + start, i - start);
    at += font_obj()->width_of(text + start, i - start);
    if (i < length) {
      int32_t stop = at;
      if (tabs > 0 && positions) {
        while (tab < tabs && origin + positions[tab] <= at) ++tab;
        stop = tab < tabs ? origin + positions[tab] : at + 8 * CharPixelsWide();
      } else {
        const int step = 8 * std::max(1, CharPixelsWide());
        stop = origin + ((at - origin) / step + 1) * step;
      }
      at = stop;
    }
    start = i + 1;
  }
  return {at - x, CharPixelsHigh()};
}

int winGraphicsContext::dspIsZoomed() { return m_holder && m_holder->window_extent != m_holder->viewport_extent; }

int winGraphicsContext::set_mapmode_for_pack() { return 0; }
int winGraphicsContext::clear_mapmode_for_pack() { return 0; }

int winGraphicsContext::CreateClientGC(docDocumentView*) {
  // Windows come with the GUI; headless, the client area is an off-screen image.
  release();
  winGraphicsContext* image = create_image_gc(1, 1);
  m_holder = image->m_holder;
  image->m_holder = nullptr;
  delete image;
  m_window_origin = m_viewport_origin = {};
  return 1;
}

int winGraphicsContext::CreateMemoryGC(dspGraphicsContext* compatible) {
  release();
  winGraphicsContext* image = create_image_gc(1, 1);
  m_holder = image->m_holder;
  image->m_holder = nullptr;
  delete image;
  if (compatible) {
    m_window_origin = compatible->dspGetWindowOrg();
    m_viewport_origin = compatible->dspGetViewportOrg();
  }
  set_memory_gc(true);
  return 1;
}

int winGraphicsContext::DoShow(docDisplayableObject*) {
  // Displayable objects draw themselves once the document's display tree is linked in.
  return 0;
}

tsBrush* winGraphicsContext::create_solid_brush(const tsryRGBcolor& color) { return new_solid_brush(color); }
