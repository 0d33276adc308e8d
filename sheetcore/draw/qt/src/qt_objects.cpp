#include "qt_objects.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/cp1252.h"
#include "platform/symbol_font.h"
#include "qtdraw/qt_context.h"

namespace {

constexpr uint8_t SYMBOL_CHARSET_BYTE = 2;
// The operator placeholder: drawn as a small empty square.
constexpr unsigned PLACEHOLDER_CODE = 0x81;
// The strings a font keeps the widths and shapes of in a round (both together: a string measured
// for the screen is drawn from the shape kept with its width).
constexpr size_t kKeptStrings = 2048;

bool names_symbol(const char* face) { return qstricmp(face, "Symbol") == 0; }

}  // namespace

std::string symbol_face() {
  static const std::string face = [] {
    ensure_qt_application();
    const QStringList families = QFontDatabase::families();
    for (const char* f : {"DejaVu Sans", "OpenSymbol"})
      if (families.contains(QString::fromLatin1(f), Qt::CaseInsensitive)) return std::string(f);
    return std::string("DejaVu Sans");
  }();
  return face;
}

std::string qt_face_for(const char* face) {
  struct Stand {
    const char* name;
    const char* face;
  } static constexpr STAND_INS[] = {
      {"Times New Roman", "Liberation Serif"}, {"TimesNewRoman", "Liberation Serif"},
      {"Arial", "Liberation Sans"},            {"Courier New", "Liberation Mono"},
      {"CourierNew", "Liberation Mono"},
  };
  if (names_symbol(face)) return symbol_face();
  for (const Stand& s : STAND_INS)
    if (qstricmp(face, s.name) == 0) return s.face;
  return face;
}

qtFont::qtFont(const LOGFONT& lf) : m_lf(lf), m_symbol(lf.lfCharSet == SYMBOL_CHARSET_BYTE || names_symbol(lf.lfFaceName)) {
  m_lf.lfFaceName[LF_FACESIZE - 1] = 0;
  m_font.setFamily(QString::fromStdString(m_symbol ? symbol_face() : qt_face_for(m_lf.lfFaceName)));
  m_font.setStyleStrategy(QFont::PreferOutline);
  m_font.setHintingPreference(QFont::PreferNoHinting);
  m_font.setKerning(false);
  // Negative heights are the em size; positive ones the cell height.
  int size = std::abs(lf.lfHeight);
  if (size == 0) size = 13;
  m_font.setPixelSize(size);
  if (lf.lfHeight > 0) {
    const QFontMetricsF fm(m_font);
    const double cell = fm.ascent() + fm.descent();
    if (cell > 0) m_font.setPixelSize(std::max(1, static_cast<int>(std::lround(size * size / cell))));
  }
  m_font.setWeight(lf.lfWeight >= 600 ? QFont::Bold : QFont::Normal);
  m_font.setItalic(lf.lfItalic != 0);
  m_font.setUnderline(lf.lfUnderline != 0);
  m_font.setStrikeOut(lf.lfStrikeOut != 0);
  if (lf.lfWidth > 0) {
    const QFontMetricsF fm(m_font);
    const double average = fm.averageCharWidth();
    if (average > 0) m_font.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * lf.lfWidth / average)), 1, 4000));
  }
}

const QRawFont& qtFont::raw() const {
  if (!m_raw) m_raw = QRawFont::fromFont(m_font);
  return *m_raw;
}

const TEXTMETRIC& qtFont::metrics() const {
  if (m_metrics) return *m_metrics;
  const QFontMetricsF fm(m_font);
  TEXTMETRIC tm;
  tm.tmAscent = static_cast<int32_t>(std::ceil(fm.ascent()));
  tm.tmDescent = static_cast<int32_t>(std::ceil(fm.descent()));
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmInternalLeading = std::max(0, tm.tmHeight - m_font.pixelSize());
  tm.tmExternalLeading = static_cast<int32_t>(std::lround(fm.leading()));
  tm.tmAveCharWidth = static_cast<int32_t>(std::lround(fm.averageCharWidth()));
  tm.tmMaxCharWidth = static_cast<int32_t>(std::lround(fm.maxWidth()));
  tm.tmWeight = m_font.bold() ? 700 : 400;
  tm.tmItalic = m_font.italic();
  tm.tmUnderlined = m_font.underline();
  tm.tmCharSet = m_symbol ? SYMBOL_CHARSET_BYTE : 0;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  m_metrics = tm;
  return *m_metrics;
}

char32_t qtFont::char_of(unsigned code) const {
  code &= 0xFF;
  if (!m_symbol) return ts::cp1252_to_unicode(static_cast<unsigned char>(code));
  if (code == PLACEHOLDER_CODE) return U'\u25A1';  // white square
  const char32_t c = ts::symbol_to_unicode(static_cast<unsigned char>(code));
  // Characters the drawing face lacks get the equivalents it has.
  switch (c) {
    case U'\u23AF': return U'\u2500';  // horizontal extension: a box-drawing line
    case U'\u2329': return U'\u27E8';  // angle brackets: the mathematical ones
    case U'\u232A': return U'\u27E9';
    default: break;
  }
  return c ? c : U' ';
}

QString qtFont::text_of(const char* text, int length) const {
  QString out;
  out.reserve(length);
  for (int i = 0; i < length; ++i) {
    const char32_t c = char_of(static_cast<unsigned char>(text[i]));
    out.append(QString::fromUcs4(&c, 1));
  }
  return out;
}

int qtFont::width_of(const char* text, int length) const {
  std::string key(text, static_cast<size_t>(std::max(0, length)));
  if (const Kept* k = kept(key); k != nullptr) return k->width;
  const QFontMetricsF fm(m_font);
  const int width = static_cast<int>(std::lround(fm.horizontalAdvance(text_of(text, length))));
  keep(std::move(key)).width = width;
  return width;
}

qtFont::Kept* qtFont::kept(const std::string& key) const {
  if (const auto k = m_kept.find(key); k != m_kept.end()) return &k->second;
  auto node = m_last_round.extract(key);
  if (node.empty()) return nullptr;
  // Taken into this round: the node (and what points into it) stays as it was.
  if (m_kept.size() >= kKeptStrings) m_last_round = std::exchange(m_kept, {});
  return &m_kept.insert(std::move(node)).position->second;
}

qtFont::Kept& qtFont::keep(std::string key) const {
  if (m_kept.size() >= kKeptStrings) m_last_round = std::exchange(m_kept, {});
  return m_kept[std::move(key)];
}

bool qtFont::drawn_from_glyphs() const {
  return !m_font.underline() && !m_font.strikeOut() && !m_font.overline() && m_lf.lfEscapement != 900;
}

const std::vector<QGlyphRun>* qtFont::glyph_runs(const char* text, int length) const {
  if (!drawn_from_glyphs()) return nullptr;
  std::string key(text, static_cast<size_t>(std::max(0, length)));
  if (const Kept* k = kept(key); k != nullptr && k->runs) return &*k->runs;
  return &shape(std::move(key), text, length);
}

const std::vector<QGlyphRun>& qtFont::shape(std::string key, const char* text, int length) const {
  QTextLayout layout(text_of(text, length), m_font);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) line.setNumColumns(length);
  layout.endLayout();
  std::vector<QGlyphRun> runs;
  int width = 0;
  if (line.isValid()) {
    // The line's advance is the width QFontMetricsF measures for the string.
    width = static_cast<int>(std::lround(line.horizontalAdvance()));
    const QPointF to_baseline(0, -line.y() - line.ascent());
    for (QGlyphRun run : layout.glyphRuns()) {
      QList<QPointF> positions = run.positions();
      for (QPointF& p : positions) p += to_baseline;
      run.setPositions(positions);
      runs.push_back(std::move(run));
    }
  }
  Kept* k = kept(key);
  if (k == nullptr) k = &keep(std::move(key));
  k->width = width;
  k->runs = std::move(runs);
  return *k->runs;
}

ABC qtFont::abc_of(unsigned code) const {
  std::optional<ABC>& kept = m_abc[code & 0xFF];
  if (kept) return *kept;
  const QFontMetricsF fm(m_font);
  const char32_t u = char_of(code);
  const QString s = QString::fromUcs4(&u, 1);
  const double advance = fm.horizontalAdvance(s);
  ABC abc;
  abc.abcA = static_cast<int32_t>(std::lround(fm.leftBearing(s.at(0))));
  abc.abcC = static_cast<int32_t>(std::lround(fm.rightBearing(s.at(0))));
  abc.abcB = static_cast<uint32_t>(std::max<long>(0, std::lround(advance) - abc.abcA - abc.abcC));
  kept = abc;
  return abc;
}

const GLYPHMETRICS* qtFont::glyph_metrics_of(unsigned code) const {
  KeptGlyph& kept = m_glyphs[code & 0xFF];
  if (!kept.measured) {
    kept.measured = true;
    const QRawFont& font = raw();
    const char32_t u = char_of(code);
    const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&u, 1));
    kept.found = font.isValid() && !glyphs.isEmpty() && glyphs[0] != 0;
    if (kept.found) {
      const QRectF box = font.boundingRect(glyphs[0]);
      const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
      kept.metrics = {};
      kept.metrics.gmBlackBoxX = static_cast<uint32_t>(std::lround(box.width()));
      kept.metrics.gmBlackBoxY = static_cast<uint32_t>(std::lround(box.height()));
      kept.metrics.gmptGlyphOriginX = static_cast<int32_t>(std::lround(box.left()));
      kept.metrics.gmptGlyphOriginY = static_cast<int32_t>(std::lround(-box.top()));
      kept.metrics.gmCellIncX = static_cast<int16_t>(std::lround(advances.value(0).x()));
    }
  }
  return kept.found ? &kept.metrics : nullptr;
}

DashLengths dash_lengths(int width) {
  static constexpr double DASH[10] = {9, 9, 9, 9, 8, 10, 12, 14, 16, 18};
  static constexpr double GAP[10] = {6, 6, 6, 6, 8, 10, 12, 14, 16, 18};
  static constexpr double DOT[10] = {3.0, 3.0, 1.5, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f};
  const int w = std::clamp(width, 0, 9);
  return {DASH[w], GAP[w], DOT[w]};
}

bool DdaPattern::on_at(long step) const {
  long at = length ? step % length : 0;
  for (int i = 0; i < count; ++i) {
    if (at < runs[i]) return i % 2 == 0;
    at -= runs[i];
  }
  return false;
}

DdaPattern dda_pattern(int style, int width) {
  DdaPattern p;
  const int w = std::clamp(width, 0, 9);
  auto set = [&p](std::initializer_list<int> runs) {
    p.count = 0;
    p.length = 0;
    for (int r : runs) p.runs[p.count++] = r, p.length += r;
  };
  switch (style) {
    case 1:
      if (w <= 1) set({18, 6}); else if (w == 2) set({4, 4}); else set({2 * w, 2 * w});
      break;
    case 2:
      if (w <= 1) set({3, 3}); else if (w == 2) set({2, 4}); else set({1, 2 * w});
      break;
    case 3:
      if (w <= 1) set({9, 6, 3, 6}); else if (w == 2) set({4, 3, 1, 3}); else set({2 * w, 2 * w - 1, 1, 2 * w - 1});
      break;
    default:
      set({1});
  }
  return p;
}

QColor qcolor_of(const tsryRGBcolor& c) { return QColor(c.red(), c.green(), c.blue()); }

QPen qpen_of(const tsPen* pen) {
  if (!pen) return QPen(Qt::black, 1);
  if (pen->style() == PEN_NULL) return QPen(Qt::NoPen);
  const int width = std::max(1, pen->width());
  QPen q(qcolor_of(pen->color()), width);
  q.setCapStyle(pen->width() >= 2 ? Qt::RoundCap : Qt::FlatCap);
  q.setJoinStyle(pen->width() >= 2 ? Qt::RoundJoin : Qt::MiterJoin);
  const int style = pen->style();
  if (style >= PEN_DASH && style <= PEN_DASHDOTDOT) {
    const DashLengths d = dash_lengths(pen->width());
    const double dot = std::max(d.dot, 1.0);
    QList<qreal> pattern;
    if (style == PEN_DASH) pattern = {d.dash, d.gap};
    else if (style == PEN_DOT) pattern = {dot, d.gap};
    else if (style == PEN_DASHDOT) pattern = {d.dash, d.gap, dot, d.gap};
    else pattern = {d.dash, d.gap, dot, d.gap, dot, d.gap};
    for (qreal& v : pattern) v /= width;  // Qt measures dashes in pen widths
    q.setDashPattern(pattern);
  }
  return q;
}

tsFont* create_ts_font(int height, int width, int weight, unsigned italic, unsigned underline,
                       unsigned charset, const char* face) {
  ensure_qt_application();
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<uint8_t>(italic);
  lf.lfUnderline = static_cast<uint8_t>(underline);
  lf.lfCharSet = static_cast<uint8_t>(charset);
  std::strncpy(lf.lfFaceName, face ? face : "", LF_FACESIZE - 1);
  return new qtFont(lf);
}

tsPen* create_ts_pen(unsigned style, int width, const unsigned char rgb[3]) {
  return new qtPen(static_cast<int32_t>(style), width, tsryRGBcolor(rgb[0], rgb[1], rgb[2]));
}
