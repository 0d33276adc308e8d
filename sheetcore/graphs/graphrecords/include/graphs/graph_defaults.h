// The default 2-D graph formats a document keeps (one X-Y, one polar, each made on first
// use), the process-wide scratch format through which the format pages and dialogs work, and
// the moves between them and a graph's own format.
#pragma once

#include <cstdint>
#include <memory>

#include "graphs/d2_graph_format.h"

class DocGraphDefaults {
 public:
  // The stored default of a kind (nonzero: polar) or null, without making one.
  d2_graph_format* stored(int32_t kind) const { return slot(kind).get(); }
  // The default of a kind, made with that kind when missing; null when it cannot be made.
  d2_graph_format* get(int32_t kind);
  // Stores a format as the default of its own kind, deleting the previous one.
  void replace(std::unique_ptr<d2_graph_format> format);
  // Stores a format in the slot of a kind (the body's X-Y and polar references).
  void put(int32_t kind, std::unique_ptr<d2_graph_format> format);
  // Deletes both defaults.
  void clear();

 private:
  std::unique_ptr<d2_graph_format>& slot(int32_t kind) { return kind != 0 ? polar_ : xy_; }
  const std::unique_ptr<d2_graph_format>& slot(int32_t kind) const {
    return kind != 0 ? polar_ : xy_;
  }

  std::unique_ptr<d2_graph_format> xy_;
  std::unique_ptr<d2_graph_format> polar_;
};

// The functions of a document's defaults; each answers null or does nothing for null.
d2_graph_format* default_2d_graph_format(DocGraphDefaults* defaults, int32_t kind);
d2_graph_format* stored_default_2d_graph_format(const DocGraphDefaults* defaults, int32_t kind);
void replace_default_2d_graph_format(DocGraphDefaults* defaults,
                                     std::unique_ptr<d2_graph_format> format);
void clear_default_2d_graph_formats(DocGraphDefaults* defaults);

// The process-wide scratch format; `reset_graph_format_scratch` gives it a new format's
// settings again (tests).
d2_graph_format& graph_format_scratch();
void reset_graph_format_scratch();

// Copies the default of a kind into the scratch.
void load_scratch_from_default(DocGraphDefaults* defaults, int32_t kind);
// Copies a graph's format into the scratch, or the default of the kind when there is none.
void load_scratch_from_graph(const d2_graph_format* graph_format, DocGraphDefaults* defaults,
                             int32_t kind);
// Copies the scratch into a graph's format (made when the graph has none yet).
void apply_scratch_to_graph(std::unique_ptr<d2_graph_format>& graph_format);
// Makes the scratch, less its per-graph texts (title, labels and their flags), the default
// of the scratch's kind.
void store_scratch_as_default(DocGraphDefaults* defaults);
// A new format for a graph: the given kind with the settings of the document's default.
std::unique_ptr<d2_graph_format> format_from_default(DocGraphDefaults* defaults, int32_t kind);

// Edits of the scratch by the title and axis-label dialogs.
void set_scratch_title(const char* text, int32_t flags);
void set_scratch_x_axis_label(const char* text, int32_t show);
void set_scratch_y_axis_label(const char* text, int32_t show);
