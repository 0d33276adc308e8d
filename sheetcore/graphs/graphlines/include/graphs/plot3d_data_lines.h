// The data record lines of an old 3-D plot, one per record after the equation: a trace of
// points (type 1), a gridded surface (type 2) and bars (type 3).
#pragma once

class TSRY_FILE;
class threeDgraphData;

// Slots a plot's record list holds when read from lines; later record lines are read and
// dropped.
inline constexpr int kPlot3DRecordSlots = 3;

// One line per record, each built from the first record of its type (other types write
// nothing). Nothing when the plot has no records or its format line is not current. False
// when a record could not be written.
bool write_3d_plot_data(TSRY_FILE* file, const char* format_line, threeDgraphData* data);
// Reads up to n record lines into slots 0, 1, 2...: nothing while the upgrading mark is set;
// stops at an empty record; a line of another type is skipped.
void read_records(TSRY_FILE* file, threeDgraphData& data, int n);
