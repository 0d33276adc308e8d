// One presentation-MathML conversion: a value written under the root math element
// (mode='display') as indented text, in a fresh arena that is the current allocator meanwhile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "values/allocator.h"
#include "values/views.h"

struct ICoreUnits;

namespace mathml {

struct PresentationOptions {
  bool escape = false;          // texts escaped once more (for an HTML attribute value)
  ICoreUnits* units = nullptr;  // names the base units of unit values; not owned
  int32_t unit_system = 0;
  std::string prefix;           // namespace prefix of every tag, "" for none
  size_t* arena_bytes = nullptr;  // when set, receives the bytes the arena held
};

// Throws MathMLError (and std::bad_alloc); the arena and the current allocator are released
// and restored on every path.
std::string write_presentation_mathml(ItsAllocator* gc, Anyval* value,
                                      const PresentationOptions& options);

}  // namespace mathml
