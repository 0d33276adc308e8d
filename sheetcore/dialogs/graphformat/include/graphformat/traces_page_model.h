// The traces page of the 2-D plot format sheet: one row per trace (legend, symbol, line style,
// colour, type, weight), the list lines the page shows, the combo choices, which combos each
// trace type enables, and the loading from and storing into the scratch format.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphs/d2_graph_format.h"

struct TraceRow {
  std::string legend;  // the full legend text
  int32_t symbol = 0;
  int32_t line_style = 1;  // 1..4
  int32_t colour = 0;
  int32_t type = 0;
  int32_t weight = 1;  // 0 "p", else 1..9
};

struct TraceCombosEnabled {
  bool symbol = true;
  bool line_style = true;
  bool weight = true;
};

// The texts the page shows: symbols, line styles 1-4, colours, types, weights ("p" for 0).
const std::vector<std::string>& trace_symbol_texts();
const std::vector<std::string>& trace_line_style_texts();
const std::vector<std::string>& trace_colour_texts();
const std::vector<std::string>& trace_type_texts();
const std::vector<std::string>& trace_weight_texts();
// The default name of trace n (0..15).
std::string default_trace_name(int n);

// The combos a trace type enables.
TraceCombosEnabled trace_combos_enabled(int32_t type);
// The list line of a row: legend (its first 8 characters and ".." when longer than 10), then
// symbol, line style, colour, type and weight separated by tabs, "***" where the type has no
// such column.
std::string trace_list_line(const TraceRow& row);

inline constexpr int kLegendLimit = 63;

class TracesPageModel {
 public:
  TracesPageModel() { load(); }

  void load();
  // Stores into the scratch format; false with `message` when Error traces are not paired.
  bool store(std::string* message) const;
  // "DlgErrorTrace" when an Error trace lacks its partner, else empty.
  std::string validate() const;

  // The current trace's edits; each keeps the row consistent the way the page's combos do.
  void set_type(int index, int32_t type);
  // An empty legend gives the trace's default name.
  void set_legend(int index, const std::string& text);

  std::array<TraceRow, kTraceCount> rows;
  int32_t hide_arguments = 0;
  int32_t hide_legend = 0;
};
