// The menu entry of an object's verbs, as the Edit menu's object entry and a buddy control's
// context menu show it: verb n runs as command 57872 + n.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "resources/language_resources.h"

inline constexpr uint32_t kObjectVerbFirst = 57872;
inline constexpr uint32_t kObjectVerbLast = 57887;

// One verb of an object: its number (what the object's DoVerb takes), its menu text, whether it
// is greyed and whether a container's menu lists it.
struct ObjectVerb {
  int32_t verb = 0;
  std::string name;
  bool greyed = false;
  bool on_container_menu = true;
};

// What an object offers a verb menu: its verbs in its own order and the short name of its type
// (empty when it has none).
struct ObjectVerbs {
  std::vector<ObjectVerb> verbs;
  std::string type;
};

// The entry for an object (null: none). Listed are the verbs from 0 to 15 that go on a
// container's menu, in the object's order.
// - No object: "&Object", greyed, command 57872.
// - No verb listed: "<type> &Object", greyed, command 57872.
// - One: "<verb> <type> &Object" (the verb's and the type's mnemonics dropped) with the verb's
//   command, greyed when the verb is.
// - Several: a popup "<type> &Object" of the verbs under their own texts.
ContextMenuItem object_verb_entry(const ObjectVerbs* object);

// The verb a command runs (command - 57872), or -1 for a command beside 57872 to 57887.
int32_t object_verb_of(uint32_t command);
