// The graph title dialog and the axis label dialog: each change is applied to the graph at
// once, so the user sees it while the dialog is open; Cancel applies what was there before and
// gives the document back its changed flag.
#pragma once

#include <cstdint>
#include <string>

class GraphFormatHost;

class GraphTitleDialogModel {
 public:
  // Kind code 1 an X-Y graph, 2 a polar graph. Loads the scratch format from the graph.
  GraphTitleDialogModel(GraphFormatHost& host, int kind_code);

  std::string window_title() const;
  const std::string& title() const { return title_; }
  int32_t flags() const { return flags_; }
  bool shown() const { return (flags_ & 1) != 0; }
  // Which radio button is selected.
  bool above() const { return (flags_ & 2) != 0 || (flags_ & 4) == 0; }

  void set_title(const std::string& text);  // at most 40 characters are kept
  void choose_above();
  void choose_below();
  void toggle_shown();
  // Empties the title and applies that at once.
  void clear_title();
  void ok();
  void cancel();

 private:
  void apply(const std::string& title, int32_t flags);

  GraphFormatHost& host_;
  bool polar_;
  std::string title_;
  int32_t flags_ = 0;
  std::string kept_title_;
  int32_t kept_flags_ = 0;
  bool kept_changed_ = false;
};

class AxisLabelDialogModel {
 public:
  // Loads the scratch format from the X-Y graph.
  explicit AxisLabelDialogModel(GraphFormatHost& host);

  struct Label {
    std::string text;
    int32_t shown = 0;
  };
  const Label& x() const { return x_; }
  const Label& y() const { return y_; }

  void set_x_text(const std::string& text);  // at most 40 characters are kept
  void set_y_text(const std::string& text);
  void toggle_x_shown() { x_.shown = x_.shown != 0 ? 0 : 1; }
  void toggle_y_shown() { y_.shown = y_.shown != 0 ? 0 : 1; }
  // Empty one label and apply it at once.
  void clear_x();
  void clear_y();
  void ok();
  void cancel();

 private:
  void apply(const Label& x, const Label& y);

  GraphFormatHost& host_;
  Label x_;
  Label y_;
  Label kept_x_;
  Label kept_y_;
  bool kept_changed_ = false;
};
