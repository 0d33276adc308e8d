#include "graphformat/traces_page_model.h"

#include "graphs/graph_defaults.h"
#include "graphs/trace2d.h"
#include "page_check.h"
#include "platform/message_texts.h"

namespace traces_page {

std::vector<std::string> texts_of(std::initializer_list<const char*> keys) {
  std::vector<std::string> texts;
  for (const char* key : keys) texts.emplace_back(Msg(key));
  return texts;
}

constexpr const char* kNotApplicable = "***";

int index_in(const std::vector<std::string>& table, int32_t value) {
  return value >= 0 && static_cast<size_t>(value) < table.size() ? value : 0;
}

}  // namespace traces_page

const std::vector<std::string>& trace_symbol_texts() {
  static const std::vector<std::string> texts = traces_page::texts_of(
      {"None", "Xxs", "Pluses", "Box", "Diamond", "Circle"});
  return texts;
}

const std::vector<std::string>& trace_line_style_texts() {
  static const std::vector<std::string> texts =
      traces_page::texts_of({"Solid", "Dot", "Dash", "Dadot"});
  return texts;
}

const std::vector<std::string>& trace_colour_texts() {
  static const std::vector<std::string> texts = traces_page::texts_of(
      {"Red", "Blue", "Green", "Magenta", "Cyan", "Brown", "Black", "White"});
  return texts;
}

const std::vector<std::string>& trace_type_texts() {
  static const std::vector<std::string> texts = traces_page::texts_of(
      {"Lines", "Points", "Error", "Bar", "Step", "Draw", "Stem", "SolidBar"});
  return texts;
}

const std::vector<std::string>& trace_weight_texts() {
  static const std::vector<std::string> texts = {"p", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  return texts;
}

std::string default_trace_name(int n) {
  static const std::vector<std::string> names = traces_page::texts_of(
      {"Trace1", "Trace2", "Trace3", "Trace4", "Trace5", "Trace6", "Trace7", "Trace8", "Trace9",
       "Trace10", "Trace11", "Trace12", "Trace13", "Trace14", "Trace15", "Trace16"});
  return n >= 0 && n < kTraceCount ? names[static_cast<size_t>(n)] : std::string();
}

TraceCombosEnabled trace_combos_enabled(int32_t type) {
  switch (type) {
    case TRACE_LINES: return {true, true, true};
    case TRACE_POINTS:
    case TRACE_STEM: return {true, false, true};
    case TRACE_DRAW: return {false, true, true};
    default: return {false, false, false};
  }
}

std::string trace_list_line(const TraceRow& row) {
  using traces_page::index_in;
  using traces_page::kNotApplicable;
  std::string legend = row.legend;
  if (legend.size() > 10) legend = legend.substr(0, 8) + "..";
  const bool has_style = row.type == TRACE_LINES || row.type == TRACE_DRAW;
  const bool has_symbol = row.type == TRACE_LINES || row.type == TRACE_POINTS || row.type == TRACE_STEM;
  const auto& styles = trace_line_style_texts();
  std::string line = legend + "\t";
  line += has_symbol ? trace_symbol_texts()[index_in(trace_symbol_texts(), row.symbol)] : kNotApplicable;
  line += "\t";
  line += has_style ? styles[static_cast<size_t>(index_in(styles, row.line_style - 1))] : kNotApplicable;
  line += "\t" + trace_colour_texts()[index_in(trace_colour_texts(), row.colour)];
  line += "\t" + trace_type_texts()[index_in(trace_type_texts(), row.type)] + "    \t";
  line += trace_weight_texts()[index_in(trace_weight_texts(), row.weight)];
  return line;
}

void TracesPageModel::load() {
  d2_graph_format& scratch = graph_format_scratch();
  hide_arguments = scratch.hide_arguments != 0 ? 1 : 0;
  hide_legend = scratch.hide_legend != 0 ? 1 : 0;
  for (int n = 0; n < kTraceCount; ++n) {
    trace2D& trace = scratch.get_trace(n);
    if (trace.line_style == LINE_NONE) trace.type = TRACE_POINTS;
    TraceRow& row = rows[static_cast<size_t>(n)];
    const char* name = trace.name ? trace.name->c_str() : nullptr;
    row.legend = trace_name_is_custom(name, n) ? std::string(name) : default_trace_name(n);
    row.symbol = trace.symbol;
    row.line_style = trace.line_style >= 1 && trace.line_style <= 4 ? trace.line_style : 1;
    row.colour = trace.colour;
    row.type = trace.type;
    row.weight = trace.line_weight >= 0 && trace.line_weight <= 9 ? trace.line_weight : 1;
  }
}

std::string TracesPageModel::validate() const {
  const auto is_error = [this](int n) { return rows[static_cast<size_t>(n)].type == TRACE_ERROR; };
  for (int n = 0; n < kTraceCount - 1; ++n) {
    if (!is_error(n)) continue;
    if (is_error(n + 1)) {
      ++n;
      continue;
    }
    if (n == 0 && is_error(kTraceCount - 1)) continue;
    return Msg("DlgErrorTrace");
  }
  return {};
}

bool TracesPageModel::store(std::string* message) const {
  if (!page_check_passes(validate(), message)) return false;
  d2_graph_format& scratch = graph_format_scratch();
  scratch.hide_arguments = hide_arguments;
  scratch.hide_legend = hide_legend;
  for (int n = 0; n < kTraceCount; ++n) {
    const TraceRow& row = rows[static_cast<size_t>(n)];
    trace2D& trace = scratch.get_trace(n);
    if (trace_name_is_custom(row.legend.c_str(), n) && row.legend != default_trace_name(n))
      trace.name = row.legend;
    else
      trace.name.reset();
    const TraceCombosEnabled uses = trace_combos_enabled(row.type);
    if (row.type == TRACE_POINTS) {
      trace.type = TRACE_LINES;
      trace.line_style = LINE_NONE;
    } else {
      trace.type = row.type;
      trace.line_style = uses.line_style ? row.line_style : LINE_SOLID;
    }
    trace.symbol = uses.symbol ? row.symbol : SYMBOL_NONE;
    trace.colour = row.colour;
    trace.line_weight = trace.saved_weight = row.weight;
  }
  return true;
}

void TracesPageModel::set_type(int index, int32_t type) {
  if (index < 0 || index >= kTraceCount) return;
  TraceRow& row = rows[static_cast<size_t>(index)];
  row.type = type;
  if (type == TRACE_STEM && row.symbol == SYMBOL_NONE) row.symbol = SYMBOL_CIRCLE;
}

void TracesPageModel::set_legend(int index, const std::string& text) {
  if (index < 0 || index >= kTraceCount) return;
  std::string legend = text.substr(0, kLegendLimit);
  for (char& c : legend)
    if (c == '\t') c = ' ';
  rows[static_cast<size_t>(index)].legend = legend.empty() ? default_trace_name(index) : legend;
}
