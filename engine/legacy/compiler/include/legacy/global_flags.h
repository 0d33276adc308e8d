// The entries of the legacy engine's globals list: flag bits of a Global, its kinds, and the
// small helpers every part of the engine reads an entry with.
#pragma once

#include <cstdint>

#include "values/views.h"

namespace legacy {

inline constexpr int32_t NEEDS_COMPILE = 0x1;
inline constexpr int32_t VALUE_STALE = 0x2;
inline constexpr int32_t UNIT_NEEDS_COMPILE = 0x4;
inline constexpr int32_t UNIT_STALE = 0x8;
inline constexpr int32_t RANGE_VARIABLE = 0x10;
inline constexpr int32_t IN_ERROR = 0x40;
inline constexpr int32_t WALK_MARK = 0x80;
inline constexpr int32_t HIDDEN_DEFAULT = 0x100;
inline constexpr int32_t REMOVAL_PENDING = 0x200;
inline constexpr int32_t INTERRUPTED = 0x400;
inline constexpr int32_t UNIT_MODIFY_MARK = 0x800;

// The name a definition entry defines: its name, or the root of its subscripted target (null
// for evaluations, placeholders and definitions of anything else).
const char* defined_name(const sGlobal* global);

// The names of a definition of several names at once ((-DEFINE (-mkMatrix r c a b ...) v)):
// the chain of identifiers a, b ...; null for any other entry.
const sCons* defined_names(const sGlobal* global);
bool defines_several(const sGlobal* global);
// The position of `name` among the names the entry defines (0 for its only name); -1 when the
// entry does not define it.
int32_t defined_index(const sGlobal* global, const char* name);
bool defines(const sGlobal* global, const char* name);
// What `name` of a definition of several names holds of the entry's value (or unit): its
// element of the list (null beyond the list's end); a value that is no list is the first name's.
Anyval* value_of_name(Anyval* value, const sGlobal* global, const char* name);

// The definition's left-hand side (null when the entry is no definition).
const sAnyval* definition_target(const sGlobal* global);

// The definition's right-hand side (null when the entry is no definition).
Anyval* definition_source(const sGlobal* global);

// The unit of the entry's computed value (null when it has none yet), kept with the value as
// the pair (value . unit) of the entry's defined variable; set_computed_unit replaces it.
Anyval* computed_unit(const sGlobal* global);
void set_computed_unit(ItsAllocator* gc, sGlobal* global, Anyval* unit);

// Adds `item` to the chain at *chain unless it is there already.
void add_once(ItsAllocator* gc, sCons** chain, Anyval* item);
// Removes `item` from the chain at *chain (every occurrence).
void remove_from(sCons** chain, const Anyval* item);

}  // namespace legacy
