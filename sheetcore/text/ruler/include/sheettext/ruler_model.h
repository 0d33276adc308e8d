// The text ruler without a window: the scale in the worksheet's ruler unit over the text width,
// and the markers a user drags (first-line, left and right indents of the selected paragraphs,
// or the worksheet's tab stops with their guide flags). Positions are twips (1440 an inch);
// points handed in and out are ruler pixels, x from the left text edge, y from the bar's top.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

struct RulerUnit {
  int32_t twips_per_unit;  // divisor of the printed numbers
  int32_t small_tick;
  int32_t medium_tick;
  int32_t number_step;
  int32_t snap;
  int name_id;
  int flag;
};
// Index 0 inches, 1 centimetres, 2 points, 3 picas (4 to 6 repeat inches); others give 0.
const RulerUnit& ruler_unit(int index);

// A paragraph format as the ruler reads and writes it (twips).
struct RulerFormat {
  int32_t start_indent = 0;  // the first line
  int32_t offset = 0;        // the left indent less the start indent
  int32_t right_indent = 0;  // from the text's right edge
  std::vector<int32_t> tabs;
  std::vector<char> guides;  // one per tab; empty: none
};

enum class RulerItem { none, left_indent, first_line, right_indent, tab };

class RulerModel {
 public:
  static constexpr int kTabs = 32;
  static constexpr int kBandHeight = 17;
  static constexpr int kMarkerWidth = 9;
  static constexpr int kMarkerHeight = 8;
  static constexpr int kTabWidth = 6;

  RulerModel();

  // ---- what the ruler shows; each answers true when the picture changed
  bool set_unit(int index);
  int unit_index() const { return unit_index_; }
  const RulerUnit& unit() const { return unit_; }
  // Screen pixels an inch times the view's zoom / 100.
  bool set_pixels_per_inch(int pixels);
  int pixels_per_inch() const { return pixels_per_inch_; }
  bool update_page(int32_t width, int32_t height, int32_t left, int32_t top, int32_t right, int32_t bottom);
  // The page width less the left and right margins.
  int32_t print_width() const { return page_width_ - margin_left_ - margin_right_; }
  // Markers from a format; tabs beyond the 32th are dropped, the rest are free (position 0).
  void update_format(const RulerFormat& format);
  // In a text region the indent markers show and move; elsewhere only the tabs.
  void set_text_context(bool on) { text_context_ = on; }
  bool text_context() const { return text_context_; }

  int32_t position(RulerItem item, int tab = 0) const;
  bool guide(int tab) const { return tab >= 0 && tab < kTabs && guides_[tab] != 0; }

  int twips_to_ruler(int32_t twips) const;
  int32_t ruler_to_twips(int pixels) const;

  // ---- dragging: a press on a marker (or on a free spot, which takes a free tab) starts it
  bool press(int x, int y);
  void move(int x, int y);
  // Ends the drag; true when a drag ended (the format is then written back: fill()).
  bool release(int x, int y);
  bool tracking() const { return tracking_; }
  RulerItem tracked() const { return tracked_; }
  int tracked_tab() const { return tracked_tab_; }
  // The format the markers give: tabs in order, free and repeated positions left out.
  RulerFormat fill() const;

  // ---- context menu: the tab under a point (-1 for none), and its guide flag toggled
  int tab_at(int x, int y) const;
  bool toggle_guide(int tab);

  // ---- painting: tick marks (twips, length in pixels), numbers (twips, value), and the
  // marks of the default tab stops after the last tab
  std::vector<std::pair<int32_t, int>> ticks() const;
  std::vector<std::pair<int32_t, int>> numbers() const;
  std::vector<int32_t> default_tab_marks() const;

 private:
  struct Box {
    int left, top, right, bottom;
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  };
  Box box_of(RulerItem item, int tab, bool own_part = false) const;
  void set_limits();
  int32_t snapped(int x) const;

  RulerUnit unit_;
  int unit_index_ = 0;
  int pixels_per_inch_ = 96;
  int32_t page_width_ = 12240, page_height_ = 15840;
  int32_t margin_left_ = 1440, margin_top_ = 1440, margin_right_ = 1440, margin_bottom_ = 1440;
  bool text_context_ = false;
  int32_t left_ = 0, first_ = 0, right_ = 0;
  int32_t tabs_[kTabs] = {};
  char guides_[kTabs] = {};
  // Limits while dragging.
  int32_t min_[3] = {}, max_[3] = {};
  bool tracking_ = false;
  RulerItem tracked_ = RulerItem::none;
  int tracked_tab_ = -1;
  bool own_part_ = false;  // the left indent's own part: the first line moves along
};
