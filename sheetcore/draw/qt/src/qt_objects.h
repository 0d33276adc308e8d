// The Qt objects behind the abstract fonts and pens, and the text conversions.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QPen>
#include <QRawFont>
#include <QString>
#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "draw/gdi_objects.h"
#include "draw/gdi_records.h"

class qtFont : public tsFont {
 public:
  explicit qtFont(const LOGFONT& lf);
  bool get_log_font(LOGFONT* out) const override { *out = m_lf; return true; }
  const QFont& font() const { return m_font; }
  const QRawFont& raw() const;
  bool is_symbol() const { return m_symbol; }
  // The metrics at 96 dots per inch, read once.
  const TEXTMETRIC& metrics() const;
  // The characters a byte string stands for in this font.
  QString text_of(const char* text, int length) const;
  // The character of one byte.
  char32_t char_of(unsigned code) const;
  // Width of a byte string in logical units; kept, as the font never changes. Measured without
  // keeping glyphs: most strings laid out are never drawn (answers out of view), and a string
  // shaped for its drawing keeps its width with its glyphs.
  int width_of(const char* text, int length) const;
  // The A, B and C widths of one byte's character; kept likewise.
  ABC abc_of(unsigned code) const;
  // The black box and advance of one byte's glyph, kept likewise; null when the face has no
  // glyph for it.
  const GLYPHMETRICS* glyph_metrics_of(unsigned code) const;
  // A byte string shaped in this font as Qt draws it (glyphs positioned from the baseline's
  // start), shaped once and kept; null for fonts drawn with lines through or under the text and
  // for upright text, which Qt's own text drawing draws.
  const std::vector<QGlyphRun>* glyph_runs(const char* text, int length) const;

 private:
  // A string's width and, once shaped, its glyphs.
  struct Kept {
    int width = 0;
    std::optional<std::vector<QGlyphRun>> runs;
  };
  bool drawn_from_glyphs() const;
  // The string kept, from the strings of this round or the last (taken into this round); null.
  Kept* kept(const std::string& key) const;
  // The entry of a string not kept, in this round (a full round becomes the last).
  Kept& keep(std::string key) const;
  // Shapes the string (kept under `key`), keeping its glyphs and its width.
  const std::vector<QGlyphRun>& shape(std::string key, const char* text, int length) const;

  LOGFONT m_lf;
  QFont m_font;
  bool m_symbol;
  mutable std::optional<QRawFont> m_raw;
  mutable std::optional<TEXTMETRIC> m_metrics;
  mutable std::array<std::optional<ABC>, 256> m_abc;
  struct KeptGlyph {
    bool measured = false;
    bool found = false;
    GLYPHMETRICS metrics;
  };
  mutable std::array<KeptGlyph, 256> m_glyphs;
  // The strings measured or shaped in two rounds: those used again stay, the rest go a round
  // later.
  mutable std::unordered_map<std::string, Kept> m_kept, m_last_round;
};

class qtPen : public ValuePen {
 public:
  using ValuePen::ValuePen;
};

// The dash, gap and dot lengths of the styled-line tables, for pen widths 0 to 9.
struct DashLengths {
  double dash, gap, dot;
};
DashLengths dash_lengths(int width);
// The on/off pattern of the DDA tables as alternating run lengths (on first), its length.
struct DdaPattern {
  int runs[4] = {};
  int count = 0;
  int length = 0;
  bool on_at(long step) const;
};
DdaPattern dda_pattern(int style, int width);

// The QPen of a pen (null: black, width 1, solid) at the device scale.
QPen qpen_of(const tsPen* pen);
QColor qcolor_of(const tsryRGBcolor& c);
