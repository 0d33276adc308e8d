#include "text_region_edits.h"

#include <algorithm>

#include "display/text_properties.h"
#include "sheetcore/text_region.h"
#include "textdata/text_maps.h"

void set_text_page_mode(TextRegion* region, bool page_width, bool push_down) {
  region->page_width_mode = page_width ? 1 : 0;
  region->push_down = push_down ? 1 : 0;
}

void set_text_wrap_width(TextRegion* region, int width) { region->wrap_width = std::max(width, 32); }

void append_text(TextRegion* region, const char* text, const TxtChrPropDefault* props) {
  const int32_t start = region->get_size();
  region->insert_string(start, text, -1);
  const int32_t end = region->get_size();
  if (end == start) return;
  // Text after a link is no part of it.
  if (start > 0 && region->links().link_at(start - 1, 1) != -1) region->set_link(start, end, -1);
  if (props == nullptr) return;
  TxtChrPropDefault copy(*props);
  int v[9];
  copy.get_data(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]);
  region->set_chrprop(start, end, v);
}

void set_end_paragraph(TextRegion* region, const ParPropDefault& props) {
  ParPropData data;
  int left, right, spec, spec_by, just, bullet;
  TextStyle* style = nullptr;
  props.get_data(&left, &right, &spec, &spec_by, &just, nullptr, &bullet, &style);
  data.set_data(&left, &right, &spec, &spec_by, &just, nullptr, &bullet, &style);
  const int32_t end = region->get_size();
  region->set_parprop(end > 0 ? end - 1 : 0, end, data);
}
