// What request nodes and environments use of the dependency manager, the engine's record of
// which request position defines which name and which computation read which name.
#pragma once

#include <cstdint>

#include "valuehelpers/environment.h"
#include "values/views.h"

class Action;
class ActionChain;
class Position;

// Modes of a look-up: 0 the definition at exactly the position, 1 the last one strictly before
// it, 2 the one at the position or else the last one before it.
inline constexpr int32_t DEFINITION_AT = 0;
inline constexpr int32_t DEFINITION_BEFORE = 1;
inline constexpr int32_t DEFINITION_AT_OR_BEFORE = 2;

class DepManager {
 public:
  virtual ~DepManager() = default;

  // Registers an action for the position (under "0" too when anonymous); its chain.
  virtual ActionChain* define(Position* position, Action* action, bool anonymous) = 0;
  // Removes one chain of the position.
  virtual void remove_chain(Position* position, ActionChain* chain) = 0;
  // Removes every chain of the position except `kept` (null: all).
  virtual void remove_position(Position* position, ActionChain* kept) = 0;
  // The value of the name as seen from the position, computed when needed; null when none.
  virtual Anyval* get_value(const char* name, Position* position, int32_t mode) = 0;
  // The position's anonymous value ("0" at exactly the position), or the shared placeholder.
  virtual Anyval* own_value(Position* position) = 0;
  // True when the name has no definition at exactly the position or its value is cached.
  virtual bool is_current(Position* position, const char* name) = 0;
};
