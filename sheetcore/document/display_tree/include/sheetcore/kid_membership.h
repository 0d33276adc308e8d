// Whether nodes are still children of their lists, asked many times over one walk: a list's
// children are gathered when first asked about and again only after the list has changed, so
// asking about every child of a list costs time linear in its length.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

class docDisplayableObject;
class docDisplayableObjectList;

class docKidMembership {
 public:
  bool contains(const docDisplayableObjectList* list, const docDisplayableObject* node);

 private:
  struct Kids {
    uint64_t changes = 0;
    std::unordered_set<const docDisplayableObject*> nodes;
  };
  std::unordered_map<const docDisplayableObjectList*, Kids> lists_;
};
