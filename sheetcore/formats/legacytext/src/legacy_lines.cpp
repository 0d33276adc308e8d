#include "legacytext/legacy_lines.h"

#include <cstdio>

bool scan_body_header(const char* line, LegacyBodyHeader& out) {
  char tag[32] = {};
  unsigned long version = 0, last = 0, sixth = 0;
  int third = 0, fourth = 0;
  const int n = std::sscanf(line, ".%31s %lu %d %d %lu %lu", tag, &version, &third, &fourth, &last, &sixth);
  if (n < 1) return false;
  out = {};
  out.tag = tag;
  if (n < 4) return false;
  out.version = version;
  out.third = third;
  out.fourth = fourth;
  out.last_tag = n >= 5 ? last : 0;
  out.sixth = n >= 6 ? sixth : 0;
  return true;
}

std::string format_body_header(const LegacyBodyHeader& h) {
  char line[160];
  std::snprintf(line, sizeof line, ".%s %lu %d %d %lu %lu", h.tag.c_str(), h.version, h.third, h.fourth,
                h.last_tag, h.sixth);
  return line;
}

bool is_body_tag(const std::string& tag) { return tag == "TSRY" || tag == "TSD" || tag == "PAST"; }

bool scan_region_header(const char* line, LegacyRegionHeader& out) {
  char tag[32] = {};
  int lines = 0, columns = 0, added = 0, highlight = 0, selected = 0;
  long region_tag = 0;
  const int n = std::sscanf(line, ".%31s %d %d %ld %d %d %d", tag, &lines, &columns, &region_tag, &added,
                            &highlight, &selected);
  if (n < 5) return false;
  out = {};
  out.tag = tag;
  out.lines = lines;
  out.columns = columns;
  out.region_tag = region_tag > 0 ? static_cast<unsigned long>(region_tag) : 0;
  out.user_added = added;
  out.highlight = n >= 6 ? highlight : 0;
  out.selected = n >= 7 ? selected : 0;
  return true;
}
