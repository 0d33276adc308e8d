#include <algorithm>

#include "sheetcore/region.h"

docRegionAttribute* docRegion::RegionAttribute(int index) const {
  const auto i = static_cast<size_t>(static_cast<unsigned>(index));
  return i < attributes_.size() ? attributes_[i].get() : nullptr;
}

void docRegion::RegionAttribute(docRegionAttribute* attribute, int index) {
  const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), attributes_.size());
  attributes_.insert(attributes_.begin() + static_cast<std::ptrdiff_t>(at),
                     std::shared_ptr<docRegionAttribute>(attribute));
}

void docRegion::remove_RegionAttribute(docRegionAttribute* attribute) {
  if (attributes_.empty()) return;
  auto it = attribute == nullptr ? attributes_.begin()
                                 : std::find_if(attributes_.begin(), attributes_.end(),
                                                [&](const auto& p) { return p.get() == attribute; });
  if (it == attributes_.end()) return;
  const int index = static_cast<int>(it - attributes_.begin());
  attributes_.erase(it);
  if (index != 0 && region_type() == RK_TEXT) notify_remove_attribute(index);
}

int docRegion::has_handbook_action() const {
  const docRegionAttribute* a = RegionAttribute(0);
  return a != nullptr && is_handbook_action_kind(a->kind()) ? 1 : 0;
}

std::string docRegion::get_tag_attribute() const {
  for (const auto& a : attributes_)
    if (a && a->kind() == RC_TAG_NAME) return a->command();
  return {};
}

void docRegion::set_tag_attribute(const std::string& name) {
  for (const auto& a : attributes_)
    if (a && a->kind() == RC_TAG_NAME) {
      a->set_command_text(name.c_str());
      return;
    }
  // Index 0 stays the region's main action.
  if (attributes_.empty()) attributes_.push_back(std::make_shared<docRegionAttribute>());
  attributes_.push_back(std::make_shared<docRegionAttribute>(RC_TAG_NAME, name.c_str()));
}

void docRegion::clear_tag_attribute() {
  for (const auto& a : attributes_)
    if (a && a->kind() == RC_TAG_NAME) {
      remove_RegionAttribute(a.get());
      return;
    }
}

eqRegion* docRegion::get_preceding_eq_region() {
  docDisplayableObject* at = this;
  while (at != nullptr) {
    docDisplayableObject* parent = at->getParent();
    docDisplayableObject* prev =
        parent != nullptr && parent->getFirstKid() != at ? at->getPrevSib() : nullptr;
    if (prev != nullptr) {
      if (auto* r = dynamic_cast<docRegion*>(prev)) {
        if (eqRegion* eq = r->get_last_eq_region()) return eq;
      }
      at = prev;
      continue;
    }
    // Out to the nearest enclosing region.
    at = parent;
    while (at != nullptr && dynamic_cast<docRegion*>(at) == nullptr) at = at->getParent();
  }
  return nullptr;
}
