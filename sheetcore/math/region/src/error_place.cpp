#include "error_place.h"

#include "sheetcore/document.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_to_cell.h"
#include "valuehelpers/error_text.h"
#include "valuehelpers/shown_names.h"
#include "valuehelpers/value_kinds.h"

namespace {

constexpr int kMaxChainLinks = 1000;

// The node a location code of an error names: in the region itself or, for an error that arose
// in another region, in that region (a code names a node of one region only).
tree* node_named(eqRegion& eq, int32_t code) {
  if (code == 0) return nullptr;
  if (tree* n = eq.node_handles().node_for(code, eq.get_eqn())) return n;
  docDocument* doc = eq.document();
  if (doc == nullptr) return nullptr;
  for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r)) {
    eqRegion* other = r->castToEq();
    if (other == nullptr || other == &eq) continue;
    if (tree* n = other->node_handles().node_for(code, other->get_eqn())) return n;
  }
  return nullptr;
}

// The function or operator a node stands for in the region's request ("ln", "-mult"): the head
// of the node's own translation, as the request holds it.
std::string head_of_node(eqRegion& eq, tree* node) {
  docDocument* doc = eq.document();
  ItsAllocator* gc = doc != nullptr ? doc->allocator() : nullptr;
  if (gc == nullptr) return {};
  TranslationSettings settings;
  settings.engine_version = static_cast<uint32_t>(doc->ce_version());
  TreeToCellTranslator* t = TreeToCellTranslator::make(gc, node, settings, 0, false);
  if (t == nullptr) return {};
  const sAnyval* request = t->result();
  std::string head;
  for (int depth = 0; depth < 2 && is_kind(request, List); ++depth) {
    const sCons* items = as<sList>(request)->_list;
    if (items == nullptr || !is_kind(items->_hd, Id)) break;
    const char* name = identifier_name(items->_hd);
    // A call the translation wraps to be evaluated (READPRN's numerically, WRITEPRN's written
    // as a definition) is named by its own head, as the request names it.
    if ((is_named(items->_hd, "-NUMERIC_EVAL") || is_named(items->_hd, "-EVAL")) && items->_tl != nullptr &&
        items->_tl->_tl == nullptr) {
      request = items->_tl->_hd;
      continue;
    }
    head = ts::display_name(name != nullptr ? name : "");
    break;
  }
  t->Release();
  return head;
}

}  // namespace

std::string error_place_in_worksheet(eqRegion& eq, const sAnyval* error) {
  if (!is_kind(error, Err)) return {};
  tree* at = nullptr;
  int32_t argument = as<sError>(error)->param_no;
  int links = 0;
  for (const sAnyval* e = error; is_kind(e, Err) && links < kMaxChainLinks; e = as<sError>(e)->_next_error, ++links) {
    if (tree* n = node_named(eq, as<sError>(e)->_error)) {
      at = n;
      argument = as<sError>(e)->param_no;
    }
  }
  const sError* top = as<sError>(error);
  if (at != nullptr && at->is_identifier())
    return ts::error_place_text(top, argument, ts::display_name(at->text_or_empty()), {});
  return ts::error_place_text(top, argument, {}, at != nullptr && argument != 0 ? head_of_node(eq, at) : std::string());
}
