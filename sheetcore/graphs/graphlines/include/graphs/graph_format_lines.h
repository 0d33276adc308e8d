// The 2-D graph format block of the legacy text body: 19 records (x axis, y axis, traces 0
// to 15, graph line), always written in the current generation and read in the generation of
// the document being read (`legacy_body_version`). Also the oldest one-line descriptor and the
// PLOTFORMAT configuration lines of the document's defaults.
#pragma once

#include <memory>

class TSRY_FILE;
class tree;
class d2_graph_format;
class DocGraphDefaults;

// Block generations by the legacy body version divided by 10000.
inline constexpr unsigned kCurrentBlockVersion = 30304;
inline constexpr unsigned kMiddleBlockVersion = 30205;
// Longest trace name a block carries; longer names are cut when written.
inline constexpr int kBlockNameWidth = 62;
inline constexpr char kNoTraceString[] = "NO-TRACE-STRING";

// Writes the block; the limit flags come from the PLOT node (0 without one). Null format:
// nothing. False when a record could not be written (the block is then incomplete).
bool write_2d_graph_format(TSRY_FILE* file, d2_graph_format* format, tree* plot);
// The block of the format of the PLOT node below the node's error wrappers, when it has one.
bool write_plot_node_format(TSRY_FILE* file, tree* node);
// A new format from the block, or null when its first record is empty. With a PLOT node, the
// current generation's limit flags set the automatic flag of the limit nodes.
std::unique_ptr<d2_graph_format> read_2d_graph_format(TSRY_FILE* file, tree* plot);

// A format from the oldest descriptor "Y code,X code,half height,width,letters", on the
// settings of the document's X-Y default.
std::unique_ptr<d2_graph_format> read_old_plot_descriptor(DocGraphDefaults* defaults,
                                                          const char* descriptor);

// The configuration command of the default formats.
inline constexpr char kPlotFormatCommand[] = "PLOTFORMAT";
// For each stored default (X-Y, then polar): the prefix and PLOTFORMAT, then its block.
bool write_default_plot_formats(TSRY_FILE* file, const DocGraphDefaults& defaults,
                                const char* prefix);
// After a PLOTFORMAT line: reads one block and makes it the default of its kind. Documents
// older than format 3.0 read nothing.
void read_plot_format_command(TSRY_FILE* file, DocGraphDefaults& defaults, bool before_3_0);
