// A graph and its document for the format models: records every format applied.
#pragma once

#include <memory>
#include <vector>

#include "graphformat/graph_format_host.h"
#include "graphs/graph_defaults.h"

class FakeGraphHost : public GraphFormatHost {
 public:
  explicit FakeGraphHost(int32_t kind = 0) : graph(std::make_unique<d2_graph_format>(kind)) {
    reset_graph_format_scratch();
  }

  DocGraphDefaults& graph_defaults() override { return defaults; }
  const d2_graph_format* graph_format() const override { return graph.get(); }
  void apply_graph_format(const d2_graph_format& format, const GraphApplyEffects& e) override {
    copy_2d_graph_format(graph.get(), &format);
    effects.push_back(e);
    changed = true;
  }
  bool marker_lacks_value(bool y_side) const override { return y_side ? y_marker_empty : x_marker_empty; }
  bool document_changed() const override { return changed; }
  void set_document_changed(bool c) override { changed = c; }

  DocGraphDefaults defaults;
  std::unique_ptr<d2_graph_format> graph;
  std::vector<GraphApplyEffects> effects;
  bool changed = false;
  bool x_marker_empty = false;
  bool y_marker_empty = false;
};
