// The per-generation write test of every region kind and the message naming what went as a
// picture.
#include "docfile/region_generations.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/c_locale.h"
#include "platform/message_texts.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/region.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/text_region.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_services.h"
#include "textdata/embed_map.h"

namespace {

// The text generation spells every node by its keys or its kind code; a component has none
// (its item is no text). Whether the rest reads back alike is the text writer's own check.
int TreeHasNodeWithoutText(const tree* top) {
  int found = 0;
  std::vector<const tree*> stack{top};
  while (!stack.empty() && found == 0) {
    const tree* t = stack.back();
    stack.pop_back();
    if (t == nullptr) continue;
    if (t->kind() == nk::LOOMWORK) found = 1;
    // An error wrapper's left link names the node it blames, which hangs elsewhere.
    if (t->kind() != nk::SERROR && t->kind() != nk::NERROR) stack.push_back(t->left);
    stack.push_back(t->right);
  }
  return found;
}

// The number a limit is typed as (a number, or minus one), or nothing for an expression.
std::optional<double> typed_number(const tree* t) {
  const bool negative = t != nullptr && t->kind() == nk::UMINUS;
  if (negative) t = t->right;
  if (t == nullptr || t->kind() != nk::NAME) return std::nullopt;
  const char* text = t->text_or_empty();
  if (std::isdigit(static_cast<unsigned char>(text[0])) == 0 && text[0] != '.') return std::nullopt;
  char* end = nullptr;
  const double x = ts::crt_strtod(text, &end);
  if (end == text || *end != '\0') return std::nullopt;
  return negative ? -x : x;
}

// An integral whose method the user fixed (the method word's first part 0) to another than the
// one its integrand chooses: generation 30600 and the text generations hold no method, and
// read every integral back with the integrand's choice, the adaptive method between typed
// finite limits, the infinite-range one where a typed limit is 10^307 or beyond. (The methods
// 2 and 5 are the adaptive one, 3 the infinite-range one.) Limits that are expressions choose
// only when calculated: a fixed method with them counts.
bool HasIntegralOfOwnMethod(const tree* top) {
  std::vector<const tree*> stack{top};
  while (!stack.empty()) {
    const tree* t = stack.back();
    stack.pop_back();
    if (t == nullptr) continue;
    if (t->kind() == nk::INTEGRAL && t->options == 0) {
      const tree* limits = t->left;
      const std::optional<double> lower = typed_number(limits != nullptr ? limits->left : nullptr);
      const std::optional<double> upper = typed_number(limits != nullptr ? limits->right : nullptr);
      if (!lower || !upper) return true;
      const bool finite = std::fabs(*lower) < 1e307 && std::fabs(*upper) < 1e307;
      const int method = t->option_value;
      const bool same = finite ? (method == 2 || method == 5) : method == 3;
      if (!same) return true;
    }
    if (t->kind() != nk::SERROR && t->kind() != nk::NERROR) stack.push_back(t->left);
    stack.push_back(t->right);
  }
  return false;
}

// The generations that lack nodes, each with the check of the nodes it lacks.
struct OlderGeneration {
  uint16_t below;  // the generations up to this one
  int (*has_newer_node)(const tree*);
  bool holds_locked_markers;
  bool holds_collapse_bars;
  bool holds_integral_methods;
};
constexpr OlderGeneration kOlder[] = {
    {30599, &TreeHasNodeWithoutText, false, false, false},
    {30600, &TreeHas80OnlyNode, true, false, false},
    {30800, &TreeHas90OnlyNode, true, true, true},
    {30900, &TreeHas10OnlyNode, true, true, true},
};

const OlderGeneration* older_generation(uint16_t generation) {
  if (generation < 30600) return &kOlder[0];
  for (const OlderGeneration& g : kOlder)
    if (g.below == generation) return &g;
  return nullptr;
}

// The text generations write an evaluation without its answer: the answer shown is no part of
// what they must hold.
bool equation_fits(const eqRegion& eq, const OlderGeneration& g, bool answers_written) {
  const tree* root = eq.get_eqn();
  if (root == nullptr) return true;
  if (!g.holds_integral_methods && HasIntegralOfOwnMethod(root)) return false;
  const tree* top = root->right;
  if (!answers_written && top != nullptr && top->kind() == nk::COMPUTE) {
    const tree* value = top->right;
    const tree* units = value != nullptr && value->kind() == nk::OVALUE ? value->right : value;
    return g.has_newer_node(top->left) == 0 && g.has_newer_node(units) == 0;
  }
  return g.has_newer_node(root) == 0;
}

bool embedded_fit(const TextRegion& text, uint16_t generation) {
  for (RangeElem* e = const_cast<TextRegion&>(text).embedded().head(); e != nullptr; e = e->next) {
    const auto* d = dynamic_cast<const EmbedData*>(e->data);
    if (d == nullptr || d->attached == 0 || d->object.region() == nullptr) continue;
    if (!region_fits_generation(*d->object.region(), generation)) return false;
  }
  return true;
}

struct KindName {
  int kind;
  const char* name;
};
constexpr KindName kKindNames[] = {
    {RK_EQUATION, "math region"}, {RK_TEXT, "text region"},        {RK_PAGEBREAK, "page break"},
    {RK_LOCK, "area marker"},     {RK_INCLUDE, "reference"},       {RK_WINDOW_PROXY, "window"},
    {RK_BITMAP, "picture"},       {RK_METAFILE, "picture"},        {RK_COLLAPSE_BAR, "collapsed area"},
};

}  // namespace

bool region_fits_generation(const docRegion& region, uint16_t generation) {
  const OlderGeneration* g = older_generation(generation);
  if (g == nullptr) return true;
  docRegion& r = const_cast<docRegion&>(region);
  if (const eqRegion* eq = r.castToEq()) return equation_fits(*eq, *g, generation >= 30600);
  if (const Lock* marker = r.castToLock()) return g->holds_locked_markers || marker->CanWriteAs60() != 0;
  if (r.castToCollapseBar() != nullptr) return g->holds_collapse_bars;
  if (region.region_type() == RK_TEXT) return embedded_fit(static_cast<const TextRegion&>(region), generation);
  return true;
}

std::string region_description(const docRegion& region) {
  const char* name = "region";
  for (const KindName& k : kKindNames)
    if (k.kind == region.region_type()) name = k.name;
  const shpBox b = const_cast<docRegion&>(region).getBox();
  return std::string(name) + " at " + std::to_string(b.left()) + ", " + std::to_string(b.top());
}

void warn_regions_saved_as_pictures(const std::vector<std::string>& descriptions) {
  if (descriptions.empty()) return;
  std::string names;
  for (const std::string& d : descriptions) names += (names.empty() ? "" : "; ") + d;
  std::string text = Msg("RegionsSavedAsPictures");
  if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, names);
  show_warning(text.c_str());
}
