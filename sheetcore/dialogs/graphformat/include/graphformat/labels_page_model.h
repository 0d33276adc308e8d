// The labels page (graph title and axis labels) and the defaults page (reset to the document
// default, store as the default too) of a sheet that formats one graph.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int kGraphTextLimit = 40;

class LabelsPageModel {
 public:
  LabelsPageModel() { load(); }

  // Fills the fields from the scratch format; "NO-TITLE" shows as an empty, hidden title.
  void load();
  // Writes the title (and, for X-Y graphs, the axis labels) into the scratch format. A title of
  // blanks only is stored empty.
  void store() const;

  // Polar graphs have no axis labels on this page.
  bool polar() const { return polar_; }
  // The title flags `store` writes: bit 0 shown, bit 1 above or bit 2 below.
  int32_t title_flags() const;

  int32_t position = 0;  // 0 above, 1 below
  std::string title;
  int32_t show_title = 0;
  int32_t show_x_label = 0;
  int32_t show_y_label = 0;
  std::string x_label;
  std::string y_label;

 private:
  bool polar_ = false;
};

// Cuts a text to the 40 characters the title and label fields hold.
std::string graph_text(const std::string& text);
