// One trace's style in a 2-D graph: symbol, line style, colour, trace type, weights and an
// optional name, with the boxes the trace drawing keeps. The names of the values are the
// message keys under which the trace page shows them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sheetcore/archive.h"
#include "sheetcore/geometry.h"

enum TraceSymbol : int32_t { SYMBOL_NONE, SYMBOL_XXS, SYMBOL_PLUSES, SYMBOL_BOX, SYMBOL_DIAMOND,
                             SYMBOL_CIRCLE };
enum TraceLineStyle : int32_t { LINE_NONE, LINE_SOLID, LINE_DOT, LINE_DASH, LINE_DADOT };
enum TraceType : int32_t { TRACE_LINES, TRACE_POINTS, TRACE_ERROR, TRACE_BAR, TRACE_STEP,
                           TRACE_DRAW, TRACE_STEM, TRACE_SOLIDBAR };

inline constexpr const char* kTraceSymbolKeys[] = {"None", "Xxs", "Pluses", "Box", "Diamond",
                                                   "Circle"};
inline constexpr const char* kTraceLineStyleKeys[] = {"Solid", "Dot", "Dash", "Dadot"};
inline constexpr const char* kTraceColourKeys[] = {"Red", "Blue", "Green", "Magenta", "Cyan",
                                                   "Brown", "Black", "White"};
inline constexpr const char* kTraceTypeKeys[] = {"Lines", "Points", "Error", "Bar", "Step",
                                                 "Draw", "Stem", "SolidBar"};

class trace2D : public tsObject {
  TS_DECLARE_SERIAL(trace2D)

 public:
  trace2D() = default;
  // The style a new graph format gives trace n.
  static trace2D numbered(int n);

  // The trace's own equality test: the style values and the name (the drawing's boxes and
  // symbol measures are not style).
  bool same_style(const trace2D& other) const;

  void read(tsArchive& ar, uint16_t version) override;
  // Trace type 7 is written as 3 for the generations that do not know it.
  void write(tsArchive& ar, uint16_t version) const override;

  shpBox first_box;
  shpBox second_box;
  double symbol_size = 0;
  int32_t symbol_pen = 0;
  int32_t drawing_word = 0;
  std::optional<std::string> name;
  int32_t symbol = SYMBOL_NONE;
  int32_t line_style = LINE_SOLID;
  int32_t colour = 0;
  int32_t type = TRACE_LINES;
  int32_t line_weight = 1;
  int32_t saved_weight = 1;
};
TS_SERIAL_READ_OPERATORS(trace2D)

// False for no name, for the default name "trace n+1" and for a name of white space only.
bool trace_name_is_custom(const char* name, int n);
