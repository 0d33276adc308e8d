#include <cstring>

#include "display/display_format.h"
#include "draw/graphics_context.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_services.h"

namespace {

constexpr uint32_t SMALL_SUBSCRIPT = 0x80000;
constexpr uint32_t NORMAL_SUBSCRIPT = 0x100000;

bool one_of(int kind, std::initializer_list<int> kinds) {
  for (int k : kinds)
    if (k == kind) return true;
  return false;
}

// A SUBSCRIPT over a NAME whose literal subscript part is drawn one level smaller.
bool small_literal_subscript(const dspIC& context, const tree* subscript) {
  const tree* base = subscript->left;
  if (!base || base->NTYPE() != nw::NAME || !base->sym() || !base->text ||
      !std::strchr(base->text, '.'))
    return false;
  if (base->tstAttr(SMALL_SUBSCRIPT)) return true;
  const DisplayFormat* format = context.get_display_format();
  return format && format->small_literal_subscript && !base->tstAttr(NORMAL_SUBSCRIPT);
}

// The levels added by the step from `t` to its parent `p`.
int step_levels(const dspIC& context, const tree* t, const tree* p, bool skip) {
  const int pk = p->kind();
  if (p->right == t) {
    if (one_of(pk, {nk::SUBSCRIPT, nk::POWER, nk::PLOT, nk::MATCOL, nk::MIXEDNUM})) {
      int n = 1;
      if (!skip && pk == nk::SUBSCRIPT && small_literal_subscript(context, p)) ++n;
      return n;
    }
    if (pk == nk::DIVIDE && t->kind() == nk::DIVIDE) return 1;
    return 0;
  }
  if (p->left != t) return 0;
  if (one_of(pk, {nk::SUM, nk::PLOT, nk::PROD, nk::INTEGRAL, nk::NTH_DERIVATIVE, nk::VBINDSUM,
                  nk::VBINDPROD, nk::LIMIT, nk::NTHROOT}))
    return 1;
  if (pk == nk::DIVIDE && t->kind() == nk::DIVIDE) return 1;
  if (pk == nk::BIND && p->parent && p->parent->right == p &&
      one_of(p->parent->kind(), {nk::VBINDSUM, nk::VBINDPROD, nk::LIMIT}))
    return 1;
  return 0;
}

}  // namespace

void script_level_count(const dspIC& context, const tree* node, int& count, bool skip) {
  int levels = 0;
  for (const tree* t = node; t && t->parent && levels <= 1; t = t->parent)
    levels += step_levels(context, t, t->parent, skip);
  count += levels;
}
