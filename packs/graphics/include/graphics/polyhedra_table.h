// The table of uniform polyhedra: Wythoff symbol, name and dual name, rows numbered from 1.
#pragma once

namespace graphics {

struct Polyhedron {
  const char* wythoff;
  const char* name;
  const char* dual;
};

inline constexpr int kPolyhedra = 80;
// Row r (0-based).
const Polyhedron& polyhedron_row(int r);
// The 0-based row whose name or Wythoff symbol (first pass) or dual name (second pass)
// equals text, ignoring ASCII letter case; -1 when none does or text is null.
int FindPolyhedron(const char* text);

}  // namespace graphics
