// The format line of an old 3-D plot: 36 fields (kind, view, size, three axes, box, colours,
// title) in a 256-byte block, the default line of each plot kind, the upgrades of the 22-,
// 20- and 13-field generations, the plot's size in grid cells and the number of data records
// that follow the equation.
#pragma once

#include <cstddef>
#include <cstdint>

class threeDgraphData;

// The block the line lives in; every rewrite stays within it (a long title is cut).
inline constexpr size_t kPlot3DLineSize = 256;
inline constexpr char kNoTitle[] = "NO-TITLE";

struct Plot3DAxis {
  int32_t grid_lines = 0;
  int32_t numbered = 1;
  int32_t auto_grid = 1;
  int32_t autoscale = 1;
  int32_t grid_count = 4;
  double lower = -1;
  double upper = 1;
};

// The fields of the current line, in order.
struct Plot3DFormat {
  int32_t variant = 1;
  int32_t kind = 4;
  int32_t record_count = 0;
  int32_t view1 = 10;
  int32_t view2 = 35;
  int32_t drawing_flags = 0;
  int32_t width = 30;   // grid columns
  int32_t height = 30;  // grid rows
  Plot3DAxis x, y, z;
  int32_t box_flags = 5;
  int64_t line_colour = 0;
  int64_t fill_colour = 16777215;
  int64_t colour_flags = 0;
  int32_t kept = 100;
  int32_t title_flags = 3;
  char title[kPlot3DLineSize] = "NO-TITLE";
};

// True when the line holds all 36 fields.
bool parse_plot3d_format(const char* line, Plot3DFormat& out);
// Writes the line into a block of `capacity` bytes (at most kPlot3DLineSize are used).
void write_plot3d_format(const Plot3DFormat& f, char* line, size_t capacity);

// The grid cell of the document, in pixels.
struct GridUnits {
  int32_t column_width = 1;
  int32_t row_height = 1;
};

// Brings the line to the current form in place and answers the number of data records that
// follow (0 for an upgraded line, which also sets the upgrading mark; a current line clears it).
int upgrade_3d_plot_format(char* line, size_t capacity);
// Takes the line as the 13-field generation whatever its shape.
void upgrade_oldest_3d_plot_format(char* line, size_t capacity);
// The plot's size in pixels from fields 7 and 8 (an older line is upgraded first); false when
// the line gives none.
bool read_3d_plot_size(char* line, size_t capacity, const GridUnits& grid, int32_t& width,
                       int32_t& height);
// Rewrites the line with the size in pixels turned into whole grid cells.
void set_3d_plot_format_size(char* line, size_t capacity, int32_t width, int32_t height,
                             const GridUnits& grid);
// Rewrites field 3 with the number of data records when the plot has records and it differs.
void update_3d_format_data_count(char* line, size_t capacity, const threeDgraphData* data);

// The default line of a plot kind (3 to 7; null for another kind), and of the kind remembered
// when the editor last inserted a 3-D plot (a surface plot when none was).
const char* default_3d_plot_format_of(int kind);
const char* default_3d_plot_format();
void remember_3d_plot_kind(int kind);
int remembered_3d_plot_kind();

// The upgrading mark: set while an older line is brought up to date, cleared by a current one.
bool upgrading_3d_plot();
// Forgets the mark and the remembered kind (tests).
void reset_3d_plot_state();
