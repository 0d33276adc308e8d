#include "graphs/plot3d_format_line.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "graphs/plot_data_records.h"
#include "line_scanner.h"
#include "platform/c_locale.h"

namespace {

constexpr int kDefaultKind = 4;

bool g_upgrading = false;
int g_remembered_kind = 0;

struct DefaultLine {
  int kind;
  const char* line;
};
constexpr DefaultLine kDefaultLines[] = {
    {3, "1 3 0 10 35 0 30 30 0 1 1 1 4 -1 1 0 1 1 1 4 -1 1 1 1 1 1 14 -1 1 5 0 16777215 0 100 3 "
        "NO-TITLE"},
    {4, "1 4 0 10 35 0 30 30 0 1 1 1 4 -1 1 0 1 1 1 4 -1 1 0 1 1 1 4 -1 1 5 0 16777215 0 100 3 "
        "NO-TITLE"},
    {5, "3 5 0 10 35 0 30 30 0 1 1 1 4 -1 1 0 1 1 1 4 -1 1 0 1 1 1 4 -1 1 5 0 16777215 0 100 3 "
        "NO-TITLE"},
    {6, "2 6 0 10 35 0 30 30 0 1 1 1 4 -1 1 0 1 1 1 4 -1 1 0 1 1 1 4 -1 1 5 0 16777215 0 100 3 "
        "NO-TITLE"},
    {7, "1 7 0 30 35 0 30 30 0 1 1 1 4 -1 1 0 1 1 1 4 -1 1 0 1 1 1 4 -1 1 6 0 16777215 0 100 3 "
        "NO-TITLE"},
};

bool read_int64(LineScanner& s, int64_t& out) { return s.read_long(out); }

bool read_axis_ints(LineScanner& s, Plot3DAxis& a) {
  return scan_ints(s, a.grid_lines, a.numbered, a.auto_grid, a.autoscale, a.grid_count) == 5;
}

bool read_limits(LineScanner& s, double& lower, double& upper) {
  return s.read_double(lower) && s.read_double(upper);
}

// The title: the rest of the line, at most what the block holds.
bool read_title(LineScanner& s, char (&title)[kPlot3DLineSize]) {
  const std::string_view rest = s.rest();
  if (rest.empty()) return false;
  const size_t n = std::min(rest.size(), kPlot3DLineSize - 1);
  std::memcpy(title, rest.data(), n);
  title[n] = '\0';
  return true;
}

bool parse_22_fields(const char* line, Plot3DFormat& f) {
  LineScanner s(line);
  int32_t dropped = 0;
  int32_t colour_flags = 0;
  if (scan_ints(s, f.x.grid_lines, f.x.numbered, f.x.auto_grid, f.x.grid_count, f.y.grid_lines,
                f.height, f.width, f.y.numbered, f.y.auto_grid, f.y.grid_count, colour_flags,
                dropped, f.z.grid_lines, f.z.numbered, f.z.auto_grid, f.z.grid_count) != 16 ||
      !read_limits(s, f.x.lower, f.x.upper) || !read_limits(s, f.y.lower, f.y.upper))
    return false;
  f.colour_flags = colour_flags;
  // Twenty fields: completed with the default title flags and no title.
  if (!s.read_int(f.title_flags)) {
    if (!s.rest().empty()) return false;
    f.title_flags = 3;
    std::strcpy(f.title, kNoTitle);
    return true;
  }
  return read_title(s, f.title);
}

void upgrade_22_fields(Plot3DFormat& f) {
  f.variant = 1;
  f.kind = 3;
  f.record_count = 0;
  f.view1 = 10;
  f.view2 = 35;
  f.drawing_flags = 0;
  f.x.autoscale = f.y.autoscale = f.z.autoscale = 1;
  f.z.lower = -1;
  f.z.upper = 1;
  f.box_flags = 0;
  f.line_colour = 0;
  f.fill_colour = 16777215;
  f.kept = 90;
}

Plot3DFormat from_13_fields(const char* line) {
  Plot3DFormat f;
  f.variant = 1;
  f.kind = 4;
  f.record_count = 0;
  f.x = f.y = f.z = Plot3DAxis{0, 1, 1, 1, 0, -1, 1};
  f.line_colour = 0;
  f.fill_colour = 16777215;
  LineScanner s(line);
  int32_t dropped1 = 0, dropped2 = 0, kept = f.kept, hidden = 0, box = 0, filled = 1;
  int32_t colour_flags = 0;
  const int n = scan_ints(s, f.view1, f.view2, dropped1, dropped2, kept, f.height, f.width,
                          hidden, box, filled, colour_flags, f.title_flags);
  f.kept = kept;
  f.drawing_flags = (hidden != 0 ? 1 : 0) | (filled == 0 ? 2 : 0);
  f.box_flags = ((box & 1) == 0 ? 4 : 0) | ((box & 6) != 0 ? 2 : 0);
  f.colour_flags = colour_flags;
  if (n < 12) f.title_flags = 3;
  if (n < 12 || !read_title(s, f.title)) std::strcpy(f.title, kNoTitle);
  return f;
}

template <typename T>
T clamp_cells(int64_t v) {
  return static_cast<T>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

bool parse_plot3d_format(const char* line, Plot3DFormat& f) {
  if (!line) return false;
  LineScanner s(line);
  return scan_ints(s, f.variant, f.kind, f.record_count, f.view1, f.view2, f.drawing_flags,
                   f.width, f.height) == 8 &&
         read_axis_ints(s, f.x) && read_limits(s, f.x.lower, f.x.upper) &&
         read_axis_ints(s, f.y) && read_limits(s, f.y.lower, f.y.upper) &&
         read_axis_ints(s, f.z) && read_limits(s, f.z.lower, f.z.upper) &&
         s.read_int(f.box_flags) && read_int64(s, f.line_colour) &&
         read_int64(s, f.fill_colour) && read_int64(s, f.colour_flags) && s.read_int(f.kept) &&
         s.read_int(f.title_flags) && read_title(s, f.title);
}

void write_plot3d_format(const Plot3DFormat& f, char* line, size_t capacity) {
  if (!line || capacity == 0) return;
  const size_t size = std::min(capacity, kPlot3DLineSize);
  const auto& x = f.x;
  const auto& y = f.y;
  const auto& z = f.z;
  // Formatted whole first, then cut to the block (the title's end goes first).
  char full[1024];
  const ts::ScopedCLocale c_numbers;
  std::snprintf(full, sizeof full,
                "%d %d %d %d %d %d %d %d %d %d %d %d %d %g %g %d %d %d %d %d %g %g %d %d %d %d "
                "%d %g %g %d %" PRId64 " %" PRId64 " %" PRId64 " %d %d %s",
                f.variant, f.kind, f.record_count, f.view1, f.view2, f.drawing_flags, f.width,
                f.height, x.grid_lines, x.numbered, x.auto_grid, x.autoscale, x.grid_count,
                x.lower, x.upper, y.grid_lines, y.numbered, y.auto_grid, y.autoscale,
                y.grid_count, y.lower, y.upper, z.grid_lines, z.numbered, z.auto_grid,
                z.autoscale, z.grid_count, z.lower, z.upper, f.box_flags, f.line_colour,
                f.fill_colour, f.colour_flags, f.kept, f.title_flags, f.title);
  const size_t n = std::min(std::strlen(full), size - 1);
  std::memcpy(line, full, n);
  line[n] = '\0';
}

int upgrade_3d_plot_format(char* line, size_t capacity) {
  if (!line) return 0;
  Plot3DFormat f;
  if (parse_plot3d_format(line, f)) {
    g_upgrading = false;
    return f.record_count;
  }
  g_upgrading = true;
  Plot3DFormat older;
  if (parse_22_fields(line, older)) {
    upgrade_22_fields(older);
    write_plot3d_format(older, line, capacity);
  } else {
    upgrade_oldest_3d_plot_format(line, capacity);
  }
  return 0;
}

void upgrade_oldest_3d_plot_format(char* line, size_t capacity) {
  if (!line) return;
  const std::string copy(line);
  write_plot3d_format(from_13_fields(copy.c_str()), line, capacity);
}

bool read_3d_plot_size(char* line, size_t capacity, const GridUnits& grid, int32_t& width,
                       int32_t& height) {
  Plot3DFormat f;
  if (!parse_plot3d_format(line, f)) {
    upgrade_3d_plot_format(line, capacity);
    if (!parse_plot3d_format(line, f)) return false;
  }
  width = clamp_cells<int32_t>(int64_t{f.width} * grid.column_width);
  height = clamp_cells<int32_t>(int64_t{f.height} * grid.row_height);
  return true;
}

void set_3d_plot_format_size(char* line, size_t capacity, int32_t width, int32_t height,
                             const GridUnits& grid) {
  Plot3DFormat f;
  if (!parse_plot3d_format(line, f)) return;
  f.width = width / std::max(grid.column_width, 1);
  f.height = height / std::max(grid.row_height, 1);
  write_plot3d_format(f, line, capacity);
}

void update_3d_format_data_count(char* line, size_t capacity, const threeDgraphData* data) {
  if (!data || data->count() == 0) return;
  Plot3DFormat f;
  if (!parse_plot3d_format(line, f) || f.record_count == data->count()) return;
  f.record_count = data->count();
  write_plot3d_format(f, line, capacity);
}

const char* default_3d_plot_format_of(int kind) {
  for (const auto& d : kDefaultLines)
    if (d.kind == kind) return d.line;
  return nullptr;
}

const char* default_3d_plot_format() {
  const char* line = default_3d_plot_format_of(g_remembered_kind);
  return line ? line : default_3d_plot_format_of(kDefaultKind);
}

void remember_3d_plot_kind(int kind) { g_remembered_kind = kind; }
int remembered_3d_plot_kind() { return g_remembered_kind; }
bool upgrading_3d_plot() { return g_upgrading; }

void reset_3d_plot_state() {
  g_upgrading = false;
  g_remembered_kind = 0;
}
