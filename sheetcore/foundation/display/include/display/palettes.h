// Palettes as values: a shared, reference-counted set of colour entries with its count, the
// twenty static colours, and the library's default document palette.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dib/dib_types.h"


// The static colours of the window system's default palette: the first ten, then the last ten.
extern const PALETTEENTRY STATIC_COLORS[20];

// The palette behind one or more ts_pal objects.
struct palrep {
  std::vector<PALETTEENTRY> entries;
};

class ts_pal {
 public:
  // Shares the process's default palette (the static colours) with count 15.
  ts_pal();
  // A new palette of the first n entries; the default palette when n is 0 or no entries.
  ts_pal(const PALETTEENTRY* entries, int n);
  ts_pal(const ts_pal&) = default;
  ts_pal& operator=(const ts_pal&) = default;

  // The object's representation now holds this palette (null: the default palette).
  void attach(const PALETTEENTRY* entries, int n);
  int count() const { return m_count & 0xFFFF; }
  const std::vector<PALETTEENTRY>& entries() const { return m_rep->entries; }
  bool shares_with(const ts_pal& other) const { return m_rep == other.m_rep; }
  bool is_default() const;

  // Same window-system palette, or the same count and equal entries (flags included).
  bool same_colors(const ts_pal& other) const;
  // The first ten static colours, the palette's own colours, the last ten; 0 without entries.
  int frame_with_system_colors();
  // Flags 0 for the static colours, the no-collapse flag for every other entry.
  int mark_no_collapse();
  // One "%u %u %u" record per colour.
  std::vector<std::string> write_colors() const;

 private:
  std::shared_ptr<palrep> m_rep;
  int m_set = 1;
  int m_count = 0;
};

// Tests: forget the process's default palette object and the application's fallback palette.
void reset_palettes();
// The process-wide fallback palette used while there is no library object.
ts_pal& get_app_palette();

// The library's default document palette: 236 entries (white, pale yellow, dark green, a grey
// ramp of 15, the 6 x 6 x 6 cube without white, three black entries without flags).
ts_pal default_document_palette();

// A generated palette from "%u %u %u" records: components missing from a record keep those of
// the record before (white for the first); no-collapse flags.
ts_pal palette_from_color_records(const std::vector<std::string>& records);
