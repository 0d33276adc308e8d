// One view onto a worksheet, as the core keeps it: the window's client box in document units,
// the scroll offset, the zoom percentage and the activation state. Scroll commands come from
// the window layer; they do nothing while scrolling is suppressed.
#pragma once

#include "sheetcore/geometry.h"

class docDocument;

class docDocumentView {
 public:
  explicit docDocumentView(docDocument* doc);
  virtual ~docDocumentView();
  docDocumentView(const docDocumentView&) = delete;
  docDocumentView& operator=(const docDocumentView&) = delete;

  docDocument* document() const { return doc_; }
  shpBox getBox() const { return box_; }
  void setBox(const shpBox& b) { box_ = b; }
  // The scroll offset: the document point at the view's upper-left corner.
  shpPoint scroll_offset() const { return offset_; }
  void set_scroll_offset(shpPoint p);
  // The box moved by the scroll offset.
  shpBox visible_doc_box() const;
  int zoom() const { return zoom_; }
  void set_zoom(int percent);
  bool scrolling() const { return scrolling_; }
  void set_scrolling(bool on) { scrolling_ = on; }
  // 0 not current, 1 and 2 as the window layer sets them; 2 marks the current view.
  int activation() const { return activation_; }
  void set_activation(int state) { activation_ = state; }

  // Scroll commands: the amount scrolled (0 while scrolling is suppressed).
  int scroll_columns(int n, int flag);
  int scroll_page_horizontal(int n, int flag);
  int scroll_thumb_horizontal(int n, int flag);
  int scroll_lines(int n, int flag);
  int scroll_page_vertical(int n, int flag);
  int scroll_thumb_vertical(int n, int flag);
  // Moves the offset by the amount, never above or left of the document's origin; the free
  // cursor moves along. Answers the amount actually scrolled.
  virtual int scroll_horizontal_by(int amount, int flag);
  virtual int scroll_vertical_by(int amount, int flag);
  void end_scroll();

  // Keys from the window: every typed key and key command with its three modifier numbers,
  // and the Backspace, Delete, Space and Shift+Enter commands.
  void send_key(int code, int m1, int m2, int m3);
  void backspace();
  void delete_forward();
  void space_key();
  void shift_enter();
  // Region-to-region moves of the free cursor, kept in sight; areas, includes and the
  // calculation mode.
  void up_region();
  void home_region();
  void down_region();
  void end_region();
  void insert_area();
  void include_file(const char* file, int flag);
  void toggle_automatic();
  // How far the view must scroll to show r (document coordinates); (0, 0) when it shows it.
  shpPoint visibility_offset(const shpRect& r) const;
  // Scrolls just enough to show the box (document coordinates).
  void ensure_visible(shpBox& box);
  shpBox doc_to_view_box(shpBox box) const;

  void on_r_button_dbl_clk(shpPoint window_point);
  // The point last handed to the click handler (document coordinates).
  shpPoint last_click() const { return last_click_; }
  void make_current();
  void on_size(shpPoint client_size);

  // Document to view: the scroll offset subtracted.
  virtual shpPoint doc_to_view(shpPoint p) const;
  shpRect doc_to_view_rect(const shpRect& r) const;
  shpPoint zoom_point(shpPoint p) const;
  shpPoint unzoom_point(shpPoint p) const;
  shpRect zoom_rect(const shpRect& r) const;

  // Set while the window layer must not scroll (focus changes).
  static void suppress_scrolling(bool on);
  static bool scrolling_suppressed();
  // The view activated last (none at start).
  static docDocumentView* current_view();
  // No current view, scrolling allowed (tests).
  static void reset_views();

 protected:
  virtual void on_click(shpPoint doc_point) { last_click_ = doc_point; }

 private:
  // The view's own half of a thumb scroll: the amount for a move of n thousandths.
  static int thumb_amount(int n, int doc_end, int visible_start, int visible_size);
  void publish_to_framework();

  docDocument* doc_;
  shpBox box_;
  shpPoint offset_;
  int zoom_ = 100;
  bool scrolling_ = false;
  int activation_ = 0;
  shpPoint last_click_;
};
