#include "sheetdialogs/error_trace.h"

#include <algorithm>

#include "gcext/gc_containers.h"
#include "sheetcore/area_bar.h"
#include "sheetcore/document.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "values/records.h"

namespace errortrace {

namespace error_trace_search {

// The node an error names in the region's tree, or null when it arose elsewhere.
tree* error_node_in(eqRegion& region, const sError& error) {
  tree* root = region.get_eqn();
  return root != nullptr ? region.node_handles().node_for(error._error, root) : nullptr;
}

// The regions in search order: backwards from the traced one to the first, then from the last
// backwards to the one after the traced one.
std::vector<docRegion*> search_order(docDocument& doc, docRegion* traced) {
  std::vector<docRegion*> order;
  for (docRegion* r = traced; r != nullptr; r = docDocument::prev_region(r)) order.push_back(r);
  for (docRegion* r = doc.last_region(); r != nullptr && r != traced; r = docDocument::prev_region(r))
    order.push_back(r);
  return order;
}

// The equation region of a collapsed area, searched from its last hidden region backwards,
// where the error arose; null when none.
eqRegion* hidden_region_of(docRegion* region, const sError& error, tree*& node) {
  auto* bar = dynamic_cast<AreaBar*>(region->castToCollapseBar());
  docDocument* hidden = bar != nullptr ? bar->shadow() : nullptr;
  if (hidden == nullptr) return nullptr;
  for (docRegion* r = hidden->last_region(); r != nullptr; r = docDocument::prev_region(r)) {
    eqRegion* eq = r->castToEq();
    if (eq != nullptr && (node = error_node_in(*eq, error)) != nullptr) return eq;
  }
  return nullptr;
}

}  // namespace error_trace_search

namespace ets = error_trace_search;

std::string path_to_root(const tree* node) {
  std::string path;
  for (const tree* n = node; n != nullptr && n->parent != nullptr; n = n->parent)
    path += n->parent->left == n ? 'L' : 'R';
  return path;
}

tree* follow_path(tree* root, const std::string& path) {
  tree* node = root;
  for (auto letter = path.rbegin(); letter != path.rend() && node != nullptr; ++letter) {
    tree* child = *letter == 'L' ? node->left : node->right;
    if (child == nullptr) break;
    node = child;
  }
  return node;
}

ErrorTrace::ErrorTrace(docDocument& doc, eqRegion& traced) : doc_(doc) { build(traced); }

void ErrorTrace::build(eqRegion& traced) {
  const sAnyval* value = traced.GetError();
  if (value == nullptr) return;
  const auto* error = reinterpret_cast<const sError*>(value);
  if (error->description != nullptr && error->description->data.val != nullptr)
    message_ = error->description->data.val;
  // The chain is cut at its length in records: a looped chain ends.
  constexpr size_t kLongestChain = 10000;
  ts::gc_vector<const sError*> chain;
  for (const sAnyval* e = value; e != nullptr && !is_pseudo_pointer(e) && e->type == Err && chain.size() < kLongestChain;
       e = reinterpret_cast<const sError*>(e)->_next_error)
    chain.push_back(reinterpret_cast<const sError*>(e));
  steps_.resize(chain.size());

  const std::vector<docRegion*> order = ets::search_order(doc_, &traced);
  size_t at = 0;
  for (size_t k = 0; k < chain.size(); ++k) {
    ErrorTraceStep& step = steps_[k];
    bool hidden_found = false;
    for (size_t i = at; i < order.size(); ++i) {
      tree* node = nullptr;
      eqRegion* found = order[i]->castToEq();
      if (found != nullptr) node = ets::error_node_in(*found, *chain[k]);
      if (node == nullptr) {
        found = ets::hidden_region_of(order[i], *chain[k], node);
        hidden_found = found != nullptr;
      }
      if (found == nullptr) continue;
      step.region = found;
      step.node = node;
      step.path = path_to_root(found->getCurrentNode());
      step.hidden = hidden_found;
      // The next error is looked for from here on: errors of one chain may share a region.
      at = i;
      break;
    }
    if (hidden_found) break;
  }
  for (const ErrorTraceStep& step : steps_) {
    if (step.region == nullptr || step.node == nullptr) break;
    ++usable_;
    if (step.hidden) break;
  }
}

bool ErrorTrace::enabled(Move m) const {
  if (usable_ <= 1) return false;
  return m == next || m == last ? current_ < usable_ - 1 : current_ > 0;
}

bool ErrorTrace::move(Move m) {
  if (usable_ == 0) return false;
  const int target = m == first ? 0 : m == previous ? current_ - 1 : m == next ? current_ + 1 : usable_ - 1;
  if (target < 0 || target >= usable_) return false;
  if (steps_[static_cast<size_t>(target)].hidden) return false;
  go_to(target);
  return true;
}

void ErrorTrace::show_node(eqRegion& region, tree* node) {
  if (reveal) {
    const shpBox place = region.getBox();
    shpBox box = node->box;
    box.translate({place.left(), place.alignPtY()});
    reveal(box);
  }
  doc_.enter_region(&region);
  region.setCurrentNode(node);
}

void ErrorTrace::go_to(int k) {
  ErrorTraceStep& step = steps_[static_cast<size_t>(k)];
  doc_.go_into_limbo();
  if (!step.region->erron()) {
    step.region->eqErrCode(step.node, message_.c_str());
    step.marked = true;
  }
  show_node(*step.region, step.node);
  step.region->drop_cached_picture();
  current_ = k;
  doc_.UpdateAllViews(HINT_REDRAW);
}

void ErrorTrace::close() {
  if (usable_ == 0) return;
  doc_.go_into_limbo();
  const int from = steps_[static_cast<size_t>(usable_ - 1)].hidden ? usable_ - 2 : usable_ - 1;
  for (int k = from; k >= 1; --k) {
    ErrorTraceStep& step = steps_[static_cast<size_t>(k)];
    // Only the trace's own marks go: an error the region shows of itself stays.
    if (!step.marked) continue;
    step.region->setCurrentNode(nullptr);
    step.region->remerr();
    step.marked = false;
    tree* root = step.node;
    while (root->parent != nullptr) root = root->parent;
    step.region->setCurrentNode(follow_path(root, step.path));
    step.region->drop_cached_picture();
  }
  ErrorTraceStep& origin = steps_.front();
  origin.region->drop_cached_picture();
  show_node(*origin.region, origin.node);
  current_ = 0;
  doc_.UpdateAllViews(HINT_REDRAW);
}

}  // namespace errortrace
