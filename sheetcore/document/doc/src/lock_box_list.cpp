#include "sheetcore/lock_box_list.h"

#include <algorithm>

void LockBoxList::remove_for_region(const std::string& name) {
  std::erase_if(areas_, [&](const Area& a) { return a.name == name; });
}

const LockBoxList::Area* LockBoxList::find_for_point(const shpPoint& p) const {
  for (const Area& a : areas_)
    if (a.top <= p.y && p.y <= a.bottom) return &a;
  return nullptr;
}

bool LockBoxList::locked_at(const shpPoint& p, int) const {
  const Area* a = find_for_point(p);
  return a != nullptr && a->locked;
}

int LockBoxList::area_state_at(int32_t x, int32_t y) const {
  const Area* a = find_for_point({x, y});
  if (a == nullptr) return 3;
  return a->locked ? 2 : 1;
}
