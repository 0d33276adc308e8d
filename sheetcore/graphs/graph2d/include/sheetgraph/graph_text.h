// Texts of a graph that are not expressions of the worksheet: tick numbers, the title and the
// axis labels. A text holds a number, which it formats itself, or a plain text; it measures
// itself in a font style, places itself relative to an anchor point by one of five alignments
// and draws itself. Titles and labels are rebuilt by every layout from the graph's format.
#pragma once

#include "sheetcore/geometry.h"

class dspIC;
class dspGraphicsContext;

// Alignments of a text to its anchor: 1 left edge on the anchor, 2 right edge, 3 centred
// (a vertical text centred both ways), 4 top centre, 5 baseline centre; the text's middle line
// lies on the anchor for 1 to 3.
enum GraphTextAlignment : int { ALIGN_LEFT = 1, ALIGN_RIGHT = 2, ALIGN_CENTRE = 3, ALIGN_TOP = 4, ALIGN_BASELINE = 5 };

class grfText {
 public:
  // Room for 47 characters and the terminator; a longer text is cut.
  static constexpr int kCapacity = 48;
  static constexpr double kPlain = -1e307;  // the value of a plain text
  static constexpr int kVerticalFont = 16;

  grfText() = default;
  // A number, formatted with `digits` significant digits, at an anchor.
  grfText(dspIC* ic, double value, shpPoint anchor, int alignment, int digits = 4);
  // A plain text in a font style; `variant` 1 draws it without the style's attributes.
  grfText(dspIC* ic, const char* text, int font_style, int variant);
  virtual ~grfText() = default;

  virtual const char* getType() const { return "grfText"; }

  // A new alignment, taken at the next measuring (`set_anchor`).
  void set_alignment(int alignment) { alignment_ = alignment; }
  // Stores the anchor and measures again.
  void set_anchor(dspIC* ic, shpPoint anchor);
  void show(dspGraphicsContext* gc) const;
  // Whether a point lies in the drawn extent.
  bool contains(shpPoint p) const;

  const char* text() const { return text_; }
  double value() const { return value_; }
  bool numeric() const { return numeric_; }
  int alignment() const { return alignment_; }
  int font_style() const { return font_style_; }
  shpPoint anchor() const { return anchor_; }
  // The drawn extent and where the text is drawn from (its baseline on the left).
  const shpRect& box() const { return box_; }
  shpPoint text_position() const { return position_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool exponent() const { return exponent_; }

 protected:
  void set_text(const char* text);
  void measure(dspIC* ic);

  char text_[kCapacity] = {};
  double value_ = 0;
  shpPoint anchor_;
  int height_ = 0, width_ = 0;
  bool numeric_ = true;
  bool exponent_ = false;
  int alignment_ = ALIGN_CENTRE;
  shpPoint position_;
  int digits_ = 4;
  int font_style_ = 1;
  int variant_ = 1;
  shpRect box_;
};

// A text of the graph that an owner code ties to the graph kind, with its type name.
template <const char* Type>
class OwnedGraphText : public grfText {
 public:
  OwnedGraphText() { variant_ = 0; }
  OwnedGraphText(dspIC* ic, const char* text, int font_style, int variant) : grfText(ic, text, font_style, variant) {}
  const char* getType() const override { return Type; }
  int owner = 0;
};

inline constexpr char kGraphTitleType[] = "graphTitle";
inline constexpr char kAxisLabelType[] = "axisLabel";
// The graph's title; its owner code is 1 on X-Y graphs and 2 on polar graphs.
using graphTitle = OwnedGraphText<kGraphTitleType>;
// An axis label; its owner code is 1 (X-Y graphs).
using axisLabel = OwnedGraphText<kAxisLabelType>;
