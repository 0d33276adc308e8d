// The plots of the 73 plot types as the graphing program's commands, and which of the eleven
// transfers hands each type's data over.
#pragma once

#include <cstdint>

namespace graphlink {

inline constexpr int32_t kLastPlotType = 72;

// The transfers by letter; none for a plot type above 72.
enum class Transfer : char { A = 'A', B, C, D, E, F, G, H, I, J, K, none = 0 };

struct PlotTemplate {
  const char* kind;     // the design's plot kind, for traces
  const char* prelude;  // settings before the plot; may be empty
  bool surface;         // splot instead of plot
  // One plot element. {ds} the data block, {k} the plot number, {x} {y} {z} {w} the first and
  // {yl} {zl} the last column of an input, {z0} the first column of Z counted from 0.
  const char* element;
};

Transfer transfer_of(int32_t plot_type);
// The template of a plot type 0 to 72; null above.
const PlotTemplate* plot_template(int32_t plot_type);

}  // namespace graphlink
