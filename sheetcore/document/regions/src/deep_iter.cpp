#include "sheetcore/deep_iter.h"

#include <cstring>

#include "sheetcore/shadow_region.h"

namespace {

docDisplayableObjectList* shadow_to_walk(docDisplayableObject* child) {
  auto* owner = dynamic_cast<RegionWithComputableShadow*>(child);
  if (owner == nullptr || owner->shadow_kind() != 1) return nullptr;
  return owner->get_shadow_list();
}

}  // namespace

docDeepIter::docDeepIter(docDisplayableObject* start, int)
    : current_doc_(start) {
  stack_.push_back(level_over(start));
  position();
}

docDeepIter::Level docDeepIter::level_over(docDisplayableObject* list) {
  return {list, list != nullptr ? list->getFirstKid() : nullptr};
}

docDisplayableObject* docDeepIter::step(Level& level) {
  docDisplayableObject* here = level.current;
  if (here != nullptr)
    level.current = here == level.list->getLastKid() ? nullptr : here->getNextSib();
  return here;
}

bool docDeepIter::position() {
  for (;;) {
    Level& top = stack_.back();
    if (top.current != nullptr) {
      docDisplayableObjectList* shadow = shadow_to_walk(top.current);
      if (shadow == nullptr) return true;
      stack_.push_back(level_over(shadow));
      continue;
    }
    if (stack_.size() == 1) return false;
    stack_.pop_back();
    step(stack_.back());
  }
}

bool docDeepIter::climb() {
  for (;;) {
    docDisplayableObject* parent = current_doc_ != nullptr ? current_doc_->getParent() : nullptr;
    if (parent == nullptr || std::strcmp(parent->getType(), "doc_view_master") == 0) return false;
    docDisplayableObject* grand = parent->getParent();
    if (grand == nullptr) return false;
    Level level = level_over(grand);
    while (level.current != nullptr && level.current != parent) step(level);
    if (level.current == nullptr) return false;
    step(level);
    stack_.push_back(level);
    current_doc_ = grand;
    // An enclosing document with nothing after the owner: climb on from there.
    if (position()) return true;
  }
}

docRegion* docDeepIter::next_region() {
  docDisplayableObject* region = step(stack_.back());
  if (region == nullptr) return nullptr;
  if (!position()) climb();
  return static_cast<docRegion*>(region);
}
