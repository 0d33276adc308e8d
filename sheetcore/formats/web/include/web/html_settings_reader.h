// The worksheet's settings read back from the "tsd:" attributes of a page's BODY element (or
// an anchor): math fonts, number and unit formats, tolerances, the engine's built-in variables,
// calculation options, math display, unit system, dimension names, document properties,
// ruler stops, derivation options, colours and the default X-Y and polar graph formats.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sheetcore/colors.h"

class docDocument;
class d2_graph_format;
class axisFormat;

// Longest key or value of a pair, longest axis label word and trace name word: longer input
// is cut to these.
inline constexpr size_t kAttributePairLimit = 254;
inline constexpr size_t kAxisLabelWordLimit = 40;
inline constexpr size_t kTraceNameWordLimit = 63;
// Traces the traces text describes (lines beyond are ignored).
inline constexpr int kTracesTextLines = 16;

// The kind of a document ruler stop that is a guide (any other kind is a tab stop).
inline constexpr char kGuideStopKind = 'G';

struct AttributePair {
  std::string key;
  std::string value;
};
// Pairs separated by ";", key and value by the first ":"; a piece without ":" is dropped.
// Null text: no pairs.
std::vector<AttributePair> split_attribute_pairs(const char* text);
// "#rrggbb" as red, green, blue; components that cannot be read are 0.
tsryRGBcolor parse_html_color(const char* text);

// The texts of a graph format written by the page writer, read as C sscanf reads them: the
// reading stops at the first item that does not match and later fields keep their values.
void read_graph_text(const char* text, d2_graph_format& format);
void read_axis_text(const char* text, axisFormat& axis);
// Line i (from 0, at most 16 lines) describes trace i.
void read_traces_text(const char* text, d2_graph_format& format);

// An attribute's value by name (as written, entities decoded); none when absent.
using AttributeSource = std::function<std::optional<std::string>(const char* name)>;
// Reads every settings attribute into the worksheet in their fixed order; absent or empty
// attributes are skipped. Without an engine the built-in variables and the unit system are
// left alone; everything else is read.
void read_document_settings(docDocument& doc, const AttributeSource& attribute);
