#include "sheettext/text_links.h"

#include "edit_support.h"
#include "sheetcore/region_attribute.h"
#include "sheettext/text_selection.h"
#include "text_geometry.h"

namespace txt {
namespace {

docRegionAttribute* attribute_of_link(TextRegion& region, int32_t number) {
  if (number < 0 || static_cast<size_t>(number) >= region.attribute_count()) return nullptr;
  return region.RegionAttribute(number);
}

int32_t link_number_at(TextRegion& region, int32_t p) {
  if (p < 0 || p >= region.get_size()) return -1;
  return region.links().link_in_range(1, p);
}

}  // namespace

int add_link(TextRegion& region, int32_t from, int32_t to, docRegionAttribute* attribute) {
  if (attribute == nullptr) return 0;
  set_selection(region, std::max(from, 0), std::max(from, 0), SelectRange::COLLAPSED);
  update_selection(region, nullptr, 1, 0, 0);
  if (region.attribute_count() == 0) region.RegionAttribute(new docRegionAttribute, 0);
  const auto number = static_cast<int32_t>(region.attribute_count());
  region.RegionAttribute(attribute, number);
  if (from < 0 || to <= from || to > region.get_size()) return 0;
  if (region.links().set_link(to - from, number, from) == 0) return 0;
  const int link_look[9] = {0, 0, 0, 1, -1, 1, -1, -1, 0};
  region.chrprops().replace_chrprops(&region, to - from, link_look, from);
  region.lines().touch_range(to - from, from, 1);
  region.invalidate_self(0);
  set_modified(region);
  return 1;
}

docRegionAttribute* get_region_attribute(TextRegion& region) {
  int32_t p = region.selection().start.pos;
  if (p == region.get_size()) --p;
  return attribute_of_link(region, link_number_at(region, p));
}

docRegionAttribute* get_region_attribute(TextRegion& region, shpPoint p) {
  const int32_t pos = position_at(region, p.x, p.y);
  // A point right of a line's last character is over no character.
  const InsertPoint at = point_at(region, pos);
  int32_t under = pos;
  if (p.x < at.x && pos > 0) under = pos - 1;
  if (docRegionAttribute* a = attribute_of_link(region, link_number_at(region, under))) return a;
  return region.RegionAttribute(0);
}

int remove_current_link(TextRegion& region) {
  const int32_t p = region.selection().start.pos;
  const int32_t n = link_number_at(region, p);
  if (n == -1) return 0;
  // The whole linked stretch loses its link and its look, then the attribute goes (which
  // renumbers the later links).
  LinkMap& links = region.links();
  int32_t start = 0, length = 0;
  if (links.run_at(p, 1, &start, &length) != 0 && length > 0) {
    const LinkData none;
    links.replace_range(length, &none, start);
    const int unset[9] = {0, 0, 0, -1, -1, -1, -1, -1, 0};
    region.chrprops().replace_chrprops(&region, length, unset, start);
  }
  if (static_cast<size_t>(n) < region.attribute_count())
    region.remove_RegionAttribute(region.RegionAttribute(n));
  else
    links.remove_link_number(n);
  set_selection(region, p, p, SelectRange::COLLAPSED);
  region.invalidate_self(0);
  region.indicate_edited();
  set_modified(region);
  return 1;
}

void notify_remove_attribute(TextRegion& region, int index) { region.links().remove_link_number(index); }

}  // namespace txt
