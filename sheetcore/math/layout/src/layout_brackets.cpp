// Parentheses and brackets that grow with their content, and the fonts they are drawn with.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "display/font_styles.h"
#include "layout_support.h"
#include "sheetmath/layout.h"

namespace {

constexpr unsigned char ROUND_UPPER = 0xE6, ROUND_LOWER = 0xE8;
constexpr unsigned char SQUARE_UPPER = 0xE9, SQUARE_LOWER = 0xEB;

bool is_parens_kind(const tree* t) { return is(t, nw::PARENS); }

bool copy_log_font(tsFont* f, LOGFONT* out) { return f && f->get_log_font(out); }

// Square brackets whose content's right operand holds a parenthesised part are wider.
int32_t extra_square_width(dspIC* ic, const tree* content, bool square) {
  if (!square || !content->right || !parent_of_parens(content->right)) return 0;
  return ic->CharPixelsHigh() / 6;
}

void pack_stretched_parens(dspIC* ic, tree* n, bool square) {
  tree* content = n->right;
  const char* bracket = square ? "[" : "(";
  int32_t pw;
  if (tsFont* f = make_stretched_bracket_font(ic, n->box)) {
    tsFont* previous = ic->dspSelectFont(f);
    pw = text_width(ic, bracket);
    if (previous) ic->dspSelectFont(previous);
    delete f;
  } else {
    pw = text_width(ic, bracket);
  }
  pw += extra_square_width(ic, content, square);
  shpBox& c = content->box;
  move_box(c, pw + 1, 0);
  n->box.right(pw + 1 + c.right());
  n->box.alignPtX(n->box.right() / 2);
}

void pack_multipart_parens(dspIC* ic, tree* n, bool square) {
  const unsigned char upper = square ? SQUARE_UPPER : ROUND_UPPER;
  const int32_t pw = text_width(ic, upper);
  const int32_t cw = abc_widths(ic, upper).abcC;
  const int32_t b = pw + (cw < 0 ? 1 - cw : 1);
  shpBox& c = n->right->box;
  move_box(c, b, 0);
  n->box.right(b + c.right());
  n->box.alignPtX(n->box.right() / 2);
}

void pack_plain_parens(dspIC* ic, tree* n, bool square) {
  tsFont* plain = make_plain_font(ic, true, true, true, true);
  tsFont* previous = plain ? ic->dspSelectFont(plain) : nullptr;
  tree* content = n->right;
  const char* bracket = square ? "[" : "(";
  n->box = content->box;
  const int32_t pw = text_width(ic, bracket) + extra_square_width(ic, content, square);
  shpBox& c = content->box;
  move_box(c, pw + 1, 0);
  shpBox& b = n->box;
  b.right(pw + c.right() + 1);
  b.alignPtX(b.right() / 2);
  const int32_t m = text_extent(ic, bracket, 1).y;
  const int32_t d = b.height();
  if (d < m) {
    const int32_t e = m - d;
    const int32_t ay = b.alignPtY();
    if (d > 0) {
      const int32_t up = static_cast<int32_t>(std::floor(double(e) * (ay - b.top()) / d + 0.5));
      const int32_t down = static_cast<int32_t>(std::floor(double(e) * (b.bottom() - ay) / d + 0.5));
      b.top_dec(up);
      b.bottom_inc(down);
    } else {
      // No height to share out: the bracket's extent stands on the baseline.
      b.top_dec(e);
    }
  }
  if (previous) ic->dspSelectFont(previous);
  delete plain;
}

}  // namespace

bool parent_of_parens(const tree* n) {
  std::vector<const tree*> todo{n};
  while (!todo.empty()) {
    const tree* t = todo.back();
    todo.pop_back();
    if (!t) continue;
    const bool pair = is(t, nw::PAIR);
    for (const tree* k : {t->right, t->left}) {
      if (!k) continue;
      if (is_parens_kind(k) && !pair) return true;
      todo.push_back(k);
    }
  }
  return false;
}

int32_t stretched_bracket_height(int32_t content_height) {
  const long double v = static_cast<long double>(content_height) * 1.094672731477912L +
                        0.5934392105466L + 0.5L;
  return -std::abs(static_cast<int32_t>(std::floor(v)));
}

tsFont* make_stretched_bracket_font(dspIC* ic, const shpBox& box) {
  LOGFONT lf;
  if (!copy_log_font(ic->current_font(), &lf)) return nullptr;
  lf.lfHeight = stretched_bracket_height(box.height());
  lf.lfWidth = ic->CharPixelsWide();
  lf.lfItalic = 0;
  lf.lfStrikeOut = 0;
  lf.lfWeight = 400;
  lf.lfOutPrecision = 7;
  return ic->create_font_indirect(lf);
}

tsFont* make_plain_font(dspIC* ic, bool clear_bold, bool clear_italic, bool clear_underline,
                        bool clear_strike_out) {
  LOGFONT lf;
  {
    FontStyleScope font(ic);
    font.use(FONT_VARIABLES);
    if (!copy_log_font(ic->current_font(), &lf)) return nullptr;
  }
  const bool needs = (clear_bold && lf.lfWeight != 0 && lf.lfWeight != FW_NORMAL) || (clear_italic && lf.lfItalic) ||
                     (clear_underline && lf.lfUnderline) || (clear_strike_out && lf.lfStrikeOut);
  if (!needs) return nullptr;
  if (clear_bold) lf.lfWeight = 400;
  if (clear_italic) lf.lfItalic = 0;
  if (clear_underline) lf.lfUnderline = 0;
  if (clear_strike_out) lf.lfStrikeOut = 0;
  return ic->create_font_indirect(lf);
}

tsFont* make_slanted_operator_font(dspIC* ic, bool slanted) {
  if (!slanted) return make_plain_font(ic, false, false, true, true);
  LOGFONT base, lf;
  {
    FontStyleScope font(ic);
    font.use(FONT_VARIABLES);
    if (!copy_log_font(ic->current_font(), &base)) return nullptr;
    font.use(FONT_OPERATORS);
    if (ic->dGetCurrentFont() != FONT_OPERATORS || !copy_log_font(ic->current_font(), &lf)) return nullptr;
  }
  lf.lfEscapement = 50;
  lf.lfOrientation = 50;
  lf.lfWeight = base.lfWeight;
  lf.lfItalic = base.lfItalic;
  lf.lfStrikeOut = 0;
  return ic->create_font_indirect(lf);
}

void packparens(dspIC* ic, tree* n) {
  FontStyleScope font(ic);
  font.use(FONT_VARIABLES);
  const int32_t w = ic->CharPixelsWide();
  tree* content = n->right;
  if (!content) {
    n->box = shpBox(0, 0, w, 0, 0, 0);
    return;
  }
  const int32_t height = content->box.height();
  const int32_t H = ic->CharPixelsHigh();
  const bool square = parent_of_parens(content);
  if (height > H) {
    FontStyleScope ops(ic);
    ops.use(FONT_OPERATORS);
    n->box = content->box;
    const GLYPHMETRICS up = glyph_metrics(ic, square ? SQUARE_UPPER : ROUND_UPPER);
    const GLYPHMETRICS lo = glyph_metrics(ic, square ? SQUARE_LOWER : ROUND_LOWER);
    const int32_t p = static_cast<int32_t>(up.gmBlackBoxY + lo.gmBlackBoxY);
    if (square || p > height)
      pack_stretched_parens(ic, n, square);
    else
      pack_multipart_parens(ic, n, square);
    return;
  }
  if (is(content, nw::ABSVAL) && height == H) {
    FontStyleScope ops(ic);
    ops.use(FONT_OPERATORS);
    n->box = content->box;
    pack_stretched_parens(ic, n, square);
    return;
  }
  pack_plain_parens(ic, n, square);
}
