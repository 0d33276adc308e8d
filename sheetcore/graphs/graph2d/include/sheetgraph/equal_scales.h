// Equal scales on an X-Y graph: the y limits follow from the x range and the plot area's
// aspect, so that a unit of y is drawn as long as a unit of x.
#pragma once

#include "sheetgraph/graph2d.h"

class ecb;
class tree;
class NumericalFormat;

// Fills the equal-scales y limits (info columns 12 and 13) of an X-Y graph's data when its
// format asks for equal scales. The automatic flags of the data tell which limits the user
// typed. False, with nothing written, otherwise or when the rule gives no finite limits.
bool fill_equal_scales_limits(PlotData& data, const d2_graph_format& format);

// After an answer: the same limits written into the PLOT node's automatic y limit
// placeholders (an empty placeholder counts as automatic and becomes one). 1 when a limit was
// written.
int write_equal_scales_limits(ecb& region, tree* plot, const d2_graph_format& format, PlotData data,
                              const NumericalFormat& number_format);
