#include "sheetcore/kid_membership.h"

#include "sheetcore/display_tree.h"

bool docKidMembership::contains(const docDisplayableObjectList* list, const docDisplayableObject* node) {
  if (list == nullptr || node == nullptr) return false;
  auto [it, added] = lists_.try_emplace(list);
  Kids& kids = it->second;
  if (added || kids.changes != list->kidChanges()) {
    kids.changes = list->kidChanges();
    kids.nodes.clear();
    kids.nodes.reserve(list->kidCount());
    for (docDisplayableObject* k = list->getFirstKid(); k != nullptr; k = k->getNextSib()) {
      kids.nodes.insert(k);
      if (k == list->getLastKid()) break;
    }
  }
  return kids.nodes.contains(node);
}
