// What the format sheet and the graph dialogs need of the graph they format and of its
// document: the defaults, the graph's format, applying a format (which redraws the graph) and
// the document's changed flag. The window side implements it over the graph region.
#pragma once

class DocGraphDefaults;
class d2_graph_format;

// What applying a format asks of the graph besides the new format.
struct GraphApplyEffects {
  bool scales_changed = false;  // equal scales turned on or off: the limits are scaled again
  bool recalculate = false;     // a log or autoscale flag changed, or markers need values
};

class GraphFormatHost {
 public:
  virtual ~GraphFormatHost() = default;

  // The document's default formats.
  virtual DocGraphDefaults& graph_defaults() = 0;
  // The graph's own format; null when it has none yet (or for a sheet of the defaults).
  virtual const d2_graph_format* graph_format() const = 0;
  // Copies the format into the graph and redraws it.
  virtual void apply_graph_format(const d2_graph_format& format, const GraphApplyEffects& effects) = 0;
  // Whether a marker placeholder of the X side (or the Y side) holds an expression that has no
  // value yet.
  virtual bool marker_lacks_value(bool y_side) const {
    (void)y_side;
    return false;
  }
  virtual bool document_changed() const = 0;
  virtual void set_document_changed(bool changed) = 0;
};
