// The drawing walk over a laid-out tree: operands first at the script levels of the layout,
// then the node's own ink; error wrappers draw their culprit again in red and then their box.
#include <cstring>

#include "display/display_format.h"
#include "paint_scopes.h"
#include "platform/thread_stack.h"
#include "sheetcore/float_env_scope.h"
#include "paint_support.h"
#include "sheetmath/node_painter.h"
#include "sheetmath/paint_region.h"
#include "painters.h"
#include "sheetmath/tree.h"

namespace paint {

namespace {

// Stack kept free below any node the walk enters; deeper trees end the walk.
constexpr size_t WALK_STACK_MARGIN = 256 * 1024;

struct TooDeep {};

bool is_error_wrapper(const tree* t) { return is_type(t, nw::SERROR) || is_type(t, nw::NERROR); }

bool below_sketch(const tree* n) {
  for (const tree* a = n->parent; a; a = a->parent)
    if (a->NTYPE() == nw::SKETCH) return true;
  return false;
}

class Walk {
 public:
  Walk(dspGraphicsContext* gc, PaintRegion& region) : m_gc(gc), m_region(region) {}
  void node(tree* n);

 private:
  void operand(tree* n, int levels) {
    if (!n) return;
    ScriptLevelScope level(m_gc, levels);
    node(n);
  }
  void error_wrapper(tree* n);
  bool current(const tree* n) const { return n == m_region.current_node() && m_region.active(); }

  dspGraphicsContext* m_gc;
  PaintRegion& m_region;
};

void Walk::node(tree* n) {
  const char here = 0;
  if (thread_stack_headroom(&here) < WALK_STACK_MARGIN) throw TooDeep{};
  if (n->tstAttr(nattr::HIDDEN)) return;
  if (m_gc->dspIsPrinter() && below_sketch(n)) return;
  if (n->NTYPE() == nw::INARRAY) {
    const long long elements = static_cast<long long>(n->count) * matrix_columns(n);
    tree* chain = n;
    for (long long i = 0; i < elements && is_type(chain, nw::INARRAY); ++i, chain = chain->left)
      if (chain->right) node(chain->right);
    return;
  }
  const bool plot = n->NTYPE() == nw::PLOT;
  if (plot) dispnode(m_gc, m_region, n);
  if (n->type & HAS_LEFT_OPERAND) operand(n->left, left_script_levels(n));
  if (n->type & HAS_RIGHT_OPERAND) operand(n->right, right_script_levels(m_gc, n, m_region.special_mode()));
  if (is_error_wrapper(n)) return error_wrapper(n);
  if (!plot) dispnode(m_gc, m_region, n);
}

void Walk::error_wrapper(tree* n) {
  const tsryRGBcolor red(255, 0, 0);
  DisplayFormat* f = m_gc->get_display_format();
  const tsryRGBcolor saved_equation = f ? tsryRGBcolor(f->equation_color[0], f->equation_color[1], f->equation_color[2])
                                        : red;
  const int32_t saved_keep = f ? f->keep_text_color : 0;
  struct FormatRestore {
    DisplayFormat* f;
    tsryRGBcolor color;
    int32_t keep;
    ~FormatRestore() {
      if (!f) return;
      f->equation_color[0] = color.red();
      f->equation_color[1] = color.green();
      f->equation_color[2] = color.blue();
      f->keep_text_color = keep;
    }
  } restore{f, saved_equation, saved_keep};
  if (f) {
    f->equation_color[0] = 255;
    f->equation_color[1] = f->equation_color[2] = 0;
    f->keep_text_color = 1;
  }
  SelectedPen pen(m_gc, PEN_SOLID, 0, red);
  SelectedBrush brush(m_gc, red);
  TextColorScope color(m_gc, red);
  if (tree* culprit = n->left) {
    ScriptLevelScope level(m_gc, script_levels_below(culprit, n, m_gc, m_region.special_mode()));
    node(culprit);
  }
  if (!m_region.error_tip_in_use())
    dispnode(m_gc, m_region, n);
  else if (m_region.active())
    m_region.show_error_tip();
}

}  // namespace

int script_levels_below(const tree* node, const tree* top, const dspIC* ic, bool special_mode) {
  int levels = 0;
  for (const tree* n = node; n && n != top && n->parent && levels < 2; n = n->parent) {
    const tree* p = n->parent;
    levels += n->tstAttr(nattr::LEFT_CHILD) ? left_script_levels(p) : right_script_levels(ic, p, special_mode);
  }
  return levels < 2 ? levels : 2;
}

bool dspdn(dspGraphicsContext* gc, PaintRegion& region, tree* node) {
  if (!gc || !node) return true;
  FloatEnvScope fp(FloatEnvScope::kHold);  // exceptions masked while the walk runs
  try {
    Walk(gc, region).node(node);
  } catch (const TooDeep&) {
    return false;
  }
  return true;
}

bool dspdn_shifted(dspGraphicsContext* gc, PaintRegion& region, tree* node, int32_t dy, int32_t dx) {
  if (!gc || !node) return true;
  const shpPoint origin = gc->dspGetWindowOrg();
  struct OriginRestore {
    dspGraphicsContext* gc;
    shpPoint origin;
    ~OriginRestore() { gc->dspSetWindowOrg(origin); }
  } restore{gc, origin};
  gc->dspSetWindowOrg(origin.x - dx, origin.y - dy);
  return dspdn(gc, region, node);
}

}  // namespace paint
