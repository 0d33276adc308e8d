// The format host of a graph format record: applying copies the format through the graph
// object (which redraws), the document's defaults and changed flag come from the caller.
#pragma once

#include <functional>

#include "graphformat/graph_format_host.h"

class GraphObjectHost : public GraphFormatHost {
 public:
  // `format` null: a sheet of the defaults (nothing to apply to).
  GraphObjectHost(d2_graph_format* format, DocGraphDefaults& defaults, std::function<bool()> get_changed,
                  std::function<void(bool)> set_changed)
      : format_(format),
        defaults_(defaults),
        get_changed_(std::move(get_changed)),
        set_changed_(std::move(set_changed)) {}

  DocGraphDefaults& graph_defaults() override { return defaults_; }
  const d2_graph_format* graph_format() const override { return format_; }
  void apply_graph_format(const d2_graph_format& format, const GraphApplyEffects& effects) override;
  bool document_changed() const override { return get_changed_ ? get_changed_() : false; }
  void set_document_changed(bool changed) override {
    if (set_changed_) set_changed_(changed);
  }
  // What the last apply asked for besides the format (rescale, recalculation).
  const GraphApplyEffects& last_effects() const { return effects_; }

 private:
  d2_graph_format* format_;
  DocGraphDefaults& defaults_;
  std::function<bool()> get_changed_;
  std::function<void(bool)> set_changed_;
  GraphApplyEffects effects_;
};
