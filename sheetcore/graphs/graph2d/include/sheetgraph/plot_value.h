// What a graph reads of the engine's answer to a plot region: the info row and the traces.
#pragma once

#include "sheetgraph/graph2d.h"

struct sAnyval;

// The answer unwrapped (a pair by its first element, then a united value by its value) must be
// a matrix whose element 0 refers to the info matrix; element k + 2 refers to the points of
// trace k (x, y pairs). Anything else gives a plot value without data.
PlotData plot_data_from_value(const sAnyval* answer);
