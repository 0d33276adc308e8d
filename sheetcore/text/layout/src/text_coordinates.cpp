// Character positions to coordinates in a text region and back; the lines as laid out.
#include <algorithm>

#include "sheetcore/text_region.h"
#include "sheettext/text_layout.h"

namespace textlayout {

std::vector<WrapData> lines_of(TextRegion& region) {
  std::vector<WrapData> out;
  WrapMap& lines = region.lines();
  WrapData l;
  for (int32_t at = 0; lines.current_run(l, at, 1) != 0; at = l.end()) {
    out.push_back(l);
    if (l.length() == 0 || l.end() >= lines.total_length()) break;
  }
  return out;
}

int find_coordinates_from_position(TextRegion& region, dspIC* ic, InsertPoint& ip) {
  if (region.needs_rewrap() != 0 || region.lines().total_length() != region.get_size()) wrap_lines(region, ic, 0, true);
  const int32_t total = region.get_size();
  const int32_t pos = std::clamp(ip.pos, 0, total);
  const std::vector<WrapData> lines = total > 0 ? lines_of(region) : std::vector<WrapData>();
  if (lines.empty()) {
    WrapData empty;
    get_block_extent(region, ic, nullptr, empty, 0);
    ip.x = 0;
    ip.y = 0;
    ip.height = empty.height();
    return 1;
  }
  int32_t y = 0;
  size_t k = 0;
  for (; k < lines.size(); ++k) {
    const WrapData& l = lines[k];
    y += l.height();
    const bool holds = l.length() == 0 ? pos <= l.end() : pos <= l.end() - 1;
    if (holds || l.has(WrapData::TEXT_END) || k + 1 == lines.size()) break;
  }
  k = std::min(k, lines.size() - 1);
  const WrapData& line = lines[k];
  ip.y = y - line.height();
  ip.height = line.height();
  if (line.has(WrapData::HARD_END) && line.has(WrapData::TEXT_END) && pos == line.end()) {
    ip.y += line.height();
    int x = 0;
    ip.x = last_line_bullet_transition(region, ic, x) != 0 ? x : line.left();
    return 1;
  }
  if (pos <= line.start()) {
    ip.x = line.left();
    return 1;
  }
  WrapData part(line);
  part.flags &= ~WrapData::BREAK_KIND;
  part.length() = std::min(pos, line.end()) - line.start();
  part.left() = line.left();
  part.x() = 0;
  get_block_extent(region, ic, nullptr, part, 0);
  ip.x = line.left() + part.width();
  return 1;
}

int find_position_from_coordinates(TextRegion& region, dspIC* ic, InsertPoint& ip) {
  if (region.needs_rewrap() != 0 || region.lines().total_length() != region.get_size()) wrap_lines(region, ic, 0, true);
  const int32_t total = region.get_size();
  const std::vector<WrapData> lines = total > 0 ? lines_of(region) : std::vector<WrapData>();
  if (lines.empty()) {
    ip.pos = 0;
    return 1;
  }
  int32_t y = 0;
  const WrapData* found = nullptr;
  for (const WrapData& l : lines) {
    if (ip.y >= y && ip.y < y + l.height()) {
      found = &l;
      break;
    }
    y += l.height();
  }
  if (found == nullptr && ip.y < 0) found = &lines.front();
  if (found == nullptr) {
    if (lines.back().has(WrapData::TEXT_END) || ip.y >= y) {
      ip.pos = total;
      return 1;
    }
    found = &lines.front();
  }
  WrapData line(*found);
  bool whole = false;
  if (ip.x > line.left() && ip.x < line.left() + line.width())
    find_block_offset(region, ic, line, ip.x - line.left());
  else if (ip.x <= line.left())
    line.length() = 0;
  else
    whole = true;
  if (whole && line.length() > 0 && (line.has(WrapData::HARD_END) || !line.has(WrapData::TEXT_END))) --line.length();
  ip.pos = line.start() + line.length();
  return 1;
}

int find_soft_coordinates(TextRegion& region, dspIC* ic, InsertPoint& ip) {
  if (region.needs_rewrap() != 0 || region.lines().total_length() != region.get_size()) wrap_lines(region, ic, 0, true);
  const std::vector<WrapData> lines = region.get_size() > 0 ? lines_of(region) : std::vector<WrapData>();
  if (lines.empty()) {
    ip.y = 0;
    ip.x = 0;
    return 1;
  }
  int32_t y = 0;
  const WrapData* line = &lines.back();
  int32_t width = 0;
  bool below = true;
  for (const WrapData& l : lines) {
    if (ip.y < y + l.height()) {
      line = &l;
      below = false;
      break;
    }
    y += l.height();
  }
  if (below)
    y -= line->height();
  else
    width = line->width();
  ip.y = y;
  ip.height = line->height();
  ip.x = ip.x > line->left() ? std::min(ip.x, line->left() + width) : 0;
  return 1;
}

void update_selection_coordinates(TextRegion& region, dspIC* ic) {
  SelectRange& s = region.selection();
  InsertPoint start(s.start), end((s.flags & SelectRange::COLLAPSED) != 0 ? s.start : s.end);
  const int32_t total = region.get_size();
  start.pos = std::clamp(start.pos, 0, total);
  end.pos = std::clamp(end.pos, 0, total);
  find_coordinates_from_position(region, ic, start);
  find_coordinates_from_position(region, ic, end);
  s.start = start;
  s.end = end;
  s.flags = start.pos == end.pos ? SelectRange::COLLAPSED : (s.flags & 7);
}

}  // namespace textlayout
