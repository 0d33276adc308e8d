// Replay of a graphics list: the nodes in the order they were added, each command's words
// rebuilt into a typed call on a backend. A list is rejected as a whole when a node is
// neither a matrix nor a string, names no entry of the table, carries the wrong number of
// words, holds a pointer word that is no matrix, or draws past the arrays bound to it.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/gl_entries.h"
#include "values/records.h"

// One argument word: a 32-bit value, or the array of a pointer word.
struct GlWord {
  uint32_t value = 0;
  const sMatrix* array = nullptr;
};

class GlBackend {
 public:
  virtual ~GlBackend() = default;
  virtual void call(const GlEntryInfo& entry, const GlWord* words) = 0;
  // The worksheet box a list's extent nodes widen.
  virtual void extent(const double box[6]) = 0;
  virtual void polyhedron(const char* text) = 0;
};

// The float of a single-precision word.
float gl_float(uint32_t word);

// True when the list was played; else false with the reason, and nothing played.
bool replay_graphics_list(const sAnyval* list, GlBackend& backend, std::string* reason = nullptr);
