#include "sheetcore/lock_box_list.h"

#include <algorithm>
#include <ctime>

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

LockBoxList::Area* LockBoxList::find_named(const std::string& name) {
  for (Area& a : areas_)
    if (a.name == name) return &a;
  return nullptr;
}

bool LockBoxList::lock(const std::string& name, const std::string& password, int option) {
  Area* a = find_named(name);
  if (a == nullptr || a->locked) return false;
  a->locked = true;
  a->password = password;
  a->option = option;
  char when[128] = "";
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) != nullptr) std::strftime(when, sizeof when, "%a %b %d %X %Y", &local);
  a->locked_time = when;
  return true;
}

bool LockBoxList::unlock(const std::string& name, const std::string& password) {
  Area* a = find_named(name);
  if (a == nullptr || !a->locked || a->password != password) return false;
  a->locked = false;
  a->password.clear();
  return true;
}
