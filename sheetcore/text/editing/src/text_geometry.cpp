#include "text_geometry.h"

#include <algorithm>

#include "sheetcore/text_region.h"

namespace txt {
namespace {

// Until the region is laid out its lines are its paragraphs at a fixed pitch.
constexpr int32_t kPitch = 8;
constexpr int32_t kLineHeight = 16;

struct Line {
  int32_t start = 0, end = 0, top = 0;
};

// The line holding pos: a line ends after a CR or LF.
Line line_of(TextRegion& region, int32_t pos) {
  CharacterMap& chars = region.characters();
  const int32_t n = chars.total_length();
  Line line;
  int32_t at = 0;
  while (at < n) {
    int32_t end = at;
    while (end < n) {
      const int c = chars.char_at(end++);
      if (c == '\r' || c == '\n') break;
    }
    if (pos < end || end == n) {
      line.start = at;
      line.end = end;
      return line;
    }
    at = end;
    line.top += kLineHeight;
  }
  line.start = line.end = n;
  return line;
}

}  // namespace

InsertPoint point_at(TextRegion& region, int32_t pos) {
  pos = std::clamp<int32_t>(pos, 0, region.get_size());
  const Line line = line_of(region, pos);
  return {pos, (pos - line.start) * kPitch, line.top, kLineHeight};
}

int32_t position_at(TextRegion& region, int32_t x, int32_t y) {
  const int32_t n = region.get_size();
  int32_t pos = 0;
  for (;;) {
    const Line line = line_of(region, pos);
    if (y < line.top + kLineHeight || line.end >= n) {
      int32_t last = line.end;
      if (last > line.start && last <= n) {
        const int c = region.characters().char_at(last - 1);
        if (c == '\r' || c == '\n') --last;
      }
      return std::clamp<int32_t>(line.start + (std::max(x, 0) + kPitch / 2) / kPitch, line.start, last);
    }
    pos = line.end;
  }
}

int32_t line_start(TextRegion& region, int32_t pos) { return line_of(region, pos).start; }

int32_t line_end(TextRegion& region, int32_t pos) { return line_of(region, pos).end; }

void rewrap(TextRegion& region, int) { region.lines().reset(region.get_size()); }

}  // namespace txt
