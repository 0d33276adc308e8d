// NAME nodes: the style font, the equation colour of keyword lists, the imaginary-unit
// literals and literal subscripts.
#include <cstring>
#include <memory>
#include <string>

#include "display/display_format.h"
#include "display/font_styles.h"
#include "draw/name_metrics.h"
#include "draw/font_scope.h"
#include "paint_scopes.h"
#include "paint_support.h"
#include "painters.h"
#include "sheetmath/paint_region.h"
#include "sheetmath/tree.h"

namespace paint {

namespace {

// Names inside a symbolic keyword list, other than the evaluated expression, take the
// equation colour.
bool in_keyword_list(const tree* node) {
  const tree* p = node->parent;
  if (!is_type(p, nw::LIST) && !is_type(p, nw::SEQUENCE)) return false;
  const tree* n = node;
  if (is_type(p, nw::SEQUENCE) && node->tstAttr(nattr::LEFT_CHILD)) {
    n = p;
    while (is_type(n->parent, nw::SEQUENCE) && n->tstAttr(nattr::LEFT_CHILD)) n = n->parent;
    p = n->parent;
  }
  if (!is_type(p, nw::LIST)) return false;
  return n->tstAttr(nattr::RIGHT_CHILD) || (p->parent && !is_type(p->parent, nw::SOLVE));
}

bool small_subscript(const dspIC* ic, const tree* node) {
  if (node->tstAttr(0x80000)) return true;
  const DisplayFormat* f = ic->get_display_format();
  return f && f->small_literal_subscript && !node->tstAttr(0x100000);
}

int script_level(const dspIC* ic) {
  const DisplayFormat* f = ic->get_display_format();
  return f ? f->script_level : 0;
}

}  // namespace

void draw_name(dspGraphicsContext* gc, PaintRegion& region, tree* node) {
  FontStyleScope font(gc);
  font.use(node->font_style);
  if (!node->text) return;
  std::unique_ptr<TextColorScope> color;
  if (in_keyword_list(node)) color = std::make_unique<TextColorScope>(gc, equation_color(gc));
  const bool special = region.special_mode();
  const char* text = node->text;
  if (!editing(gc) && (std::strcmp(text, "1i") == 0 || std::strcmp(text, "1j") == 0)) {
    gc->dspTextOut(node->box.left(), node->box.alignPtY(), text + 1, 1);
    return;
  }
  draw_name_text(gc, node, special);
}

void draw_name_text(dspGraphicsContext* gc, tree* node, bool special_mode) {
  std::string main = node->text_or_empty();
  std::string subscript;
  bool has_subscript = false;
  if (node->is_identifier() && !special_mode) {
    const size_t dot = main.find('.');
    if (dot != std::string::npos) {
      has_subscript = true;
      subscript = main.substr(dot + 1);
      main.resize(dot);
      if (!main.empty() && main.back() == '\\') main.pop_back();
    }
  }
  const shpBox& b = node->box;
  int d = 0;
  if (!main.empty()) {
    ABC abc;
    const bool escaped = main[0] == '\\' && main.size() > 1;
    const unsigned first = static_cast<unsigned char>(escaped ? main[1] : main[0]);
    FontStyleScope symbols(gc);
    if (escaped) symbols.use(FONT_SYMBOLS);
    if (gc->GetCharABCWidthsA(first, first, &abc) && abc.abcA < 0) d = -abc.abcA;
  }
  if (!has_subscript) {
    gc->draw_name(b.left() + d, b.alignPtY(), main.c_str());
    return;
  }
  int e = measure_name_width(gc, NAME_WHOLE, main.c_str(), gc->dGetCurrentFont(), script_level(gc));
  gc->draw_name(b.left() + d, b.alignPtY(), main.c_str());
  if (editing(gc)) e += gc->CurrentTextWidth(".", 1);
  const int height = name_vertical_metrics(gc, main.c_str(), nullptr, nullptr);
  const bool smaller = small_subscript(gc, node);
  const int dy = smaller ? height / 5 : height / 3;
  ScriptLevelScope level(gc, smaller ? 1 : 0);
  gc->draw_name(b.left() + e + d, b.alignPtY() + dy, subscript.c_str());
}

}  // namespace paint
