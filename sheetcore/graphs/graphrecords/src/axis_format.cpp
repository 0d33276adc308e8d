#include "graphs/axis_format.h"

#include <cstring>

#include "sheetcore/class_catalogue.h"

TS_IMPLEMENT_CATALOGUED(axisFormat, tsObject, 1);
TS_IMPLEMENT_CATALOGUED(axisRange, tsObject, 0);
TS_IMPLEMENT_CATALOGUED(axisData, tsObject, 0);

void copy_graph_text(char (&field)[kGraphTextSize], const char* text) {
  const size_t n = text != nullptr ? strnlen(text, kGraphTextSize - 1) : 0;
  if (n > 0) std::memcpy(field, text, n);
  std::memset(field + n, 0, kGraphTextSize - n);
}

void read_graph_text(tsArchive& ar, char (&field)[kGraphTextSize]) {
  char buffer[kGraphTextSize + 1] = {};
  ar.Read_NZString(buffer, kGraphTextSize);
  copy_graph_text(field, buffer);
}

bool axisFormat::operator==(const axisFormat& o) const {
  return log_scale == o.log_scale && grid_lines == o.grid_lines && numbered == o.numbered &&
         autoscale == o.autoscale && show_markers == o.show_markers &&
         limit_edited == o.limit_edited && auto_grid == o.auto_grid &&
         grid_count == o.grid_count && show_label == o.show_label &&
         std::strncmp(label, o.label, kGraphTextSize) == 0 && axis_option == o.axis_option &&
         grid_colour == o.grid_colour;
}

void axisFormat::assign(const axisFormat& o) {
  if (this == &o || *this == o) return;
  log_scale = o.log_scale;
  grid_lines = o.grid_lines;
  numbered = o.numbered;
  autoscale = o.autoscale;
  show_markers = o.show_markers;
  limit_edited = o.limit_edited;
  auto_grid = o.auto_grid;
  grid_count = o.grid_count;
  show_label = o.show_label;
  std::memcpy(label, o.label, kGraphTextSize);
  axis_option = o.axis_option;
  grid_colour = o.grid_colour;
}

void axisFormat::set_label(const char* text) { copy_graph_text(label, text); }

void axisFormat::write(tsArchive& ar, uint16_t) const {
  ar.Write_Bits(log_scale, grid_lines, numbered, autoscale, show_markers, limit_edited, auto_grid);
  ar << static_cast<uint32_t>(show_label) << static_cast<uint32_t>(axis_option) << grid_count;
  ar.Write_NZString(label, kGraphTextSize);
  if (ar.GetSchema() != 0) {
    ar << static_cast<uint8_t>(grid_colour) << static_cast<uint8_t>(grid_colour >> 8)
       << static_cast<uint8_t>(grid_colour >> 16);
  }
}

void axisFormat::read(tsArchive& ar, uint16_t) {
  ar.Read_Bits(log_scale, grid_lines, numbered, autoscale, show_markers, limit_edited, auto_grid);
  uint32_t show = 0, option = 0;
  ar >> show >> option >> grid_count;
  show_label = static_cast<int32_t>(show);
  axis_option = static_cast<int32_t>(option);
  read_graph_text(ar, label);
  // A record without the colour keeps the one it had.
  if (ar.GetSchema() != 0) {
    uint8_t red = 0, green = 0, blue = 0;
    ar >> red >> green >> blue;
    grid_colour = red | green << 8 | static_cast<uint32_t>(blue) << 16;
  }
}
