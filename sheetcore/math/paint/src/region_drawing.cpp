// The editing cursor, the picture-cache decision, the disabled bar and the editing dependence
// of a region's tree.
#include "sheetmath/region_drawing.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "display/display_format.h"
#include "display/font_styles.h"
#include "draw/font_scope.h"
#include "sheetmath/node_painter.h"
#include "draw/name_metrics.h"
#include "paint_scopes.h"
#include "paint_support.h"
#include "painters.h"
#include "sheetmath/layout.h"
#include "sheetmath/paint_region.h"
#include "sheetmath/tree.h"

namespace paint {

namespace {

constexpr int64_t LARGEST_CACHED_AREA = 0x40000;
constexpr int64_t SMALLEST_CACHED_AREA = 60000;

std::atomic<bool> g_caching_off{false};

bool literal_subscript_shown(const tree* name, const DisplayFormat* f, bool special_mode) {
  if (special_mode || !name->text || !std::strchr(name->text, '.')) return false;
  if (name->tstAttr(0x80000)) return true;
  return f && f->small_literal_subscript && !name->tstAttr(0x100000);
}

int measured_count(int32_t position) {
  if (position == POS_RIGHT_END) return NAME_WHOLE;
  if (position == POS_LEFT_END) return NAME_NOTHING;
  return position;
}

// The caret's offset in a NAME or STRING, measured at the node's script levels in the font the
// node is drawn in (not the one the context holds after the drawing: a caret measured in another
// font stands beside the text, outside the region, where nothing erases it); the left overhang
// of the measured text through `overhang`.
int caret_offset(dspGraphicsContext* gc, PaintRegion& region, tree* node, int* overhang) {
  const bool special = region.special_mode();
  ScriptLevelScope levels(gc, script_levels_below(node, nullptr, gc, special));
  if (node->NTYPE() == nw::STRING) {
    shpPoint top, bottom;
    string_caret_offset(gc, node, &top, &bottom);
    return top.x;
  }
  const DisplayFormat* f = gc->get_display_format();
  const int level = f ? f->script_level : 0;
  const char* text = node->text_or_empty();
  const int font = node->font_style;
  const char* dot = std::strchr(text, '.');
  const int count = measured_count(node->position);
  const int dot_index = dot ? static_cast<int>(dot - text) : -1;
  const bool after_dot = dot && (count == NAME_WHOLE || count > dot_index);
  if (node->NTYPE() == nw::NAME && after_dot && literal_subscript_shown(node, f, special)) {
    const std::string main(text, static_cast<size_t>(dot_index + 1));
    const int head = measure_name_width(gc, NAME_WHOLE, main.c_str(), font, level, overhang, nullptr);
    const int sub_count = count == NAME_WHOLE ? NAME_WHOLE : count - dot_index - 1;
    return head + measure_name_width(gc, sub_count, dot + 1, font, level + 1);
  }
  return measure_name_width(gc, count, text, font, level, overhang, nullptr);
}

bool is_component(const tree* t) { return t && t->kind() == nk::LOOMWORK; }

}  // namespace

CursorPen cursor_pen(const tsryRGBcolor& background, bool special_mode) {
  const int r = static_cast<int>(background.red() * 0.8076923 + 0.5);
  const int g = background.green(), b = background.blue();
  if ((b - 255) * (b - 255) + g * g + r * r <= 11025)
    return {tsryRGBcolor(static_cast<uint8_t>(255 - r), static_cast<uint8_t>(255 - g), static_cast<uint8_t>(255 - b)), 1};
  return {special_mode ? tsryRGBcolor(255, 0, 0) : tsryRGBcolor(0, 0, 255), 0};
}

int draw_box_cursor(dspGraphicsContext* gc, PaintRegion& region, tree* current, const shpBox* marked,
                    int insert_mode) {
  if (!gc || gc->dspIsPrinter() || region.drawing_suppressed() || !current) return -1;
  if (current->type == nw::NULLO && current->parent && current->parent->type == CLOSED_EROOT &&
      !region.slave_region())
    return -1;
  const DisplayFormat* f = gc->get_display_format();
  const CursorPen p = cursor_pen(f ? f->background_color : tsryRGBcolor(255, 255, 255), region.special_mode());
  SelectedPen pen(gc, PEN_SOLID, p.width, p.color);

  const bool text_node = current->NTYPE() == nw::NAME || current->NTYPE() == nw::STRING;
  int overhang = 0;
  const int offset = text_node ? caret_offset(gc, region, current, &overhang) : 0;
  const shpBox b = marked ? *marked : current->box;
  if (!marked) gc->dspLine(b.left(), b.bottom(), b.right(), b.bottom());
  const int32_t x = b.left() + offset + (overhang < 0 ? overhang : 0);
  if (text_node && !marked) {
    gc->dspLine(x, b.bottom(), x, b.top());
    return current->position == 0 || current->position == POS_LEFT_END ? 1 : 0;
  }
  if (insert_mode == 0 || (insert_mode < 0 && current->position == POS_RIGHT_END)) {
    const shpPoint pts[] = {{b.left(), b.bottom()}, {b.right(), b.bottom()}, {b.right(), b.top()}};
    gc->dspPolyline(pts, 3);
    return 0;
  }
  const shpPoint pts[] = {{b.left(), b.top()}, {b.left(), b.bottom()}, {b.right(), b.bottom()}};
  gc->dspPolyline(pts, 3);
  return 1;
}

bool picture_cache_wanted(PaintRegion& region, const tree* top, int64_t area) {
  if (g_caching_off || !top) return false;
  const bool middling = area <= LARGEST_CACHED_AREA;
  switch (top->NTYPE()) {
    case nw::SKETCH:
    case nw::PLOT:
      return middling;
    case nw::COMPUTE: {
      const tree* n = top->right;
      for (int i = 0; i < 2 && n; ++i) n = n->left;
      if (!n) return true;
      const tree* item = n->left;
      if (!item || item->tstAttr(nattr::HIDDEN)) return false;
      if (item->NTYPE() == nw::GUI && region.hosts_item(item)) return region.item_draws_as_picture(item);
      return true;
    }
    default:
      break;
  }
  if (is_component(top)) {
    const tree* item = top->right ? top->right->left : nullptr;
    if (!item) return middling;
    if (item->NTYPE() != nw::GUI || !region.hosts_item(item) || !region.item_draws_as_picture(item)) return false;
    return middling;
  }
  if (region.active()) return true;
  return area >= SMALLEST_CACHED_AREA && middling;
}

void switch_picture_caching_off() { g_caching_off = true; }
bool picture_caching_switched_off() { return g_caching_off; }
void reset_picture_caching() { g_caching_off = false; }

bool is_big_uncached_region(bool has_cache, const tree* top_math_node, bool compute_shown_as_table,
                            bool item_declines, uint64_t area) {
  if (has_cache || !top_math_node) return false;
  if (top_math_node->NTYPE() == nw::COMPUTE && compute_shown_as_table) return false;
  if (is_component(top_math_node) && item_declines) return false;
  return area > static_cast<uint64_t>(LARGEST_CACHED_AREA);
}

bool draw_equation_directly(dspGraphicsContext* gc, PaintRegion& region, tree* root, const shpBox& region_rect,
                            bool highlighted) {
  AlignScope align(gc, TA_BASELINE);
  FontStyleScope font(gc);
  font.use(FONT_VARIABLES);
  DisplayFormat* f = gc->get_display_format();
  if (f) f->script_level = 0;
  if (!gc->IsMetafileGC() || highlighted)
    gc->dspRectangle(region_rect, f ? f->background_color : tsryRGBcolor(255, 255, 255));
  return dspdn(gc, region, root);
}

bool draw_selection_feedback(dspGraphicsContext* gc, PaintRegion& region, const SelectionFeedback& s) {
  if (!region.active() || region.drawing_suppressed() || gc->dspIsPrinter() || s.exporting) return false;
  if (!s.delete_pending && s.mark_state != 0) return false;
  const tree* current = region.current_node();
  if (!s.marked && !current) return false;
  gc->dspInvertRect(s.marked ? *s.marked : current->box);
  return true;
}

void draw_disabled_bar(dspGraphicsContext* gc, const shpBox& root, const tsryRGBcolor& color) {
  const int w = gc->CharPixelsWide(), h = gc->CharPixelsHigh();
  const int32_t left = root.right() - 1 - w / 2, right = root.right() - 1;
  const bool below = root.alignPtY() - root.top() > h / 3;
  const int32_t top = below ? root.top() : root.alignPtY() - h / 3;
  gc->dspRectangle(shpRect(left, top, right, top + h / 3), color);
}

bool tree_display_depends_on_editing(const tree* root, const DisplayFormat& defaults, bool special_mode) {
  std::vector<const tree*> pending{root};
  while (!pending.empty()) {
    const tree* n = pending.back();
    pending.pop_back();
    if (!n) continue;
    const tree* p = n->parent;
    const uint32_t t = n->NTYPE();
    const char* text = n->text_or_empty();
    bool depends = false;
    switch (t) {
      case nw::NULLO:
        depends = is_type(p, nw::COMPUTE) || is_type(p, nw::OVALUE);
        break;
      case nw::NAME:
        depends = !std::strcmp(text, "1i") || !std::strcmp(text, "1j") || (!special_mode && std::strchr(text, '.'));
        break;
      case nw::LOCAL_ASSIGN:
      case nw::PLOT:
      case nw::SKETCH:
      case nw::LOOMWORK:
        depends = true;
        break;
      case nw::TIMES: {
        int code = n->MakeAltDisplayCode();
        if (!code) code = defaults.mult_style;
        if (code == 0 || code == 2 || code == 3) depends = true;
        if (code == 1) depends = !(IsNumber(n->left) && IsNumber(n->right)) && !is_type(n->right, nw::UMINUS);
        break;
      }
      case nw::DEFINE:
        depends = alternative_display(n, defaults.define_is_equals);
        break;
      case nw::GLOBEQ:
        depends = alternative_display(n, defaults.globeq_is_equals);
        break;
      case nw::EQUALS:
        depends = alternative_display(n, defaults.constraint_is_equals);
        break;
      case nw::LIST:
        depends = !is_type(p, nw::LIST) && is_type(n->right, nw::NULLO);
        break;
      default:
        break;
    }
    if (depends) return true;
    if (n->type & HAS_LEFT_OPERAND) pending.push_back(n->left);
    if (n->type & HAS_RIGHT_OPERAND) pending.push_back(n->right);
  }
  return false;
}

}  // namespace paint
