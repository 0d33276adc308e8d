// An old 3-D plot's format line and data records applied to the 3-D plot control through its
// Automation interfaces.
#pragma once

#include <cstdint>

#include "graphs/plot3d_format_line.h"

struct IDispatch;
class threeDgraphData;

// The ProgID of the control that shows 3-D plots.
inline constexpr char kPlot3DControlProgId[] = "Orvantis.Plot3D.1";

// The parsed form of a current format line for one conversion.
struct old_3d_plot_record {
  Plot3DFormat format;
  int32_t width = 0;   // pixels
  int32_t height = 0;
  char title[41] = {};  // NO-TITLE cleared, each ^ a blank
  threeDgraphData* data = nullptr;
};
// False when the line is not in the current form.
bool parse_old_3d_plot_record(const char* line, threeDgraphData* data, const GridUnits& grid,
                              old_3d_plot_record& out);

struct Plot3DSize {
  int32_t width = 0;
  int32_t height = 0;
};
// Applies the line and records to the control (`several`: the plot shows a sequence of
// expressions) and answers the plot's size in pixels; 0 x 0 when nothing was applied. A failed
// Automation call is shown to the user with its own message and ends the applying.
Plot3DSize apply_old_3d_format(IDispatch* control, const char* line, threeDgraphData* data,
                               bool several, const GridUnits& grid);

// The rotation, tilt and twist the control gets for a plot's kind and view angles.
struct Plot3DView {
  float rotation;
  float tilt;
  float twist;
};
Plot3DView old_3d_plot_view(int32_t kind, int32_t view1, int32_t view2, bool several);
