// The locked areas of a worksheet: the spans between paired lock markers, by name.
#pragma once

#include <string>
#include <vector>

#include "sheetcore/geometry.h"

class docRegion;

class LockBoxList {
 public:
  struct Area {
    std::string name;
    int32_t top = 0;
    int32_t bottom = 0;
    bool locked = false;
    std::string password;
    // The option given when the area was locked, and the local time of locking.
    int option = 0;
    std::string locked_time = {};
  };
  void add(const Area& area) { areas_.push_back(area); }
  // Deletes the area of that name.
  void remove_for_region(const std::string& name);
  // With flag 0: whether the point's y lies in a locked area.
  bool locked_at(const shpPoint& p, int flag = 0) const;
  // 1 in an unlocked area, 2 in a locked area, 3 outside every area.
  int area_state_at(int32_t x, int32_t y) const;
  const Area* find_for_point(const shpPoint& p) const;
  const std::vector<Area>& areas() const { return areas_; }
  void clear() { areas_.clear(); }
  Area* find_named(const std::string& name);
  // Locks the named area with the password (whether it was unlocked before); unlocking
  // compares the password and answers whether the area was unlocked.
  bool lock(const std::string& name, const std::string& password, int option);
  bool unlock(const std::string& name, const std::string& password);

 private:
  std::vector<Area> areas_;
};
