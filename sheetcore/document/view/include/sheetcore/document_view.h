// One view onto a worksheet, as the core keeps it: the window's client box in document units at
// the current zoom, the scroll origin, the zoom percentage, the activation state and the cached
// client drawing context (an image of the client area), and its frame state (when it draws and
// shows). The window layer forwards painting, mouse presses with window points and commands to
// it; at each frame the view pulls the document's damage and draws it.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <list>
#include <string>
#include <utility>
#include <memory>
#include <vector>

#include "sheetcore/answer_cycle.h"
#include "sheetcore/damage_record.h"
#include "sheetcore/frame_state.h"
#include "sheetcore/geometry.h"
#include "sheetcore/view_of_document.h"
#include "sheetcore/view_placement.h"

class docDocument;
class docRegion;
class dspGraphicsContext;
class RectRegion;
class ts_dibitmap;
class ts_metafile;

// The worksheet's extent on both axes.
inline constexpr int32_t kWorksheetExtent = 640000;

class docDocumentView : public ViewOfDocument {
 public:
  // Kind 1 marks the e-book browser's view.
  explicit docDocumentView(docDocument* doc, int view_kind = 0);
  virtual ~docDocumentView();
  docDocumentView(const docDocumentView&) = delete;
  docDocumentView& operator=(const docDocumentView&) = delete;

  const char* getType() const { return "docDocumentViewport"; }
  docDocument* document() const { return doc_; }
  int view_kind() const { return view_kind_; }
  shpBox getBox() const { return box_; }
  void setBox(const shpBox& b) { box_ = b; }
  // The scroll origin: the document point at the view's upper-left corner.
  shpPoint scroll_offset() const { return offset_; }
  void set_scroll_offset(shpPoint p);
  void set_scroll_origin(const shpBox& box) { set_scroll_offset(box.UL()); }
  // The box moved by the scroll origin: the part of the worksheet the view shows.
  shpBox visible_doc_box() const;
  int zoom() const { return zoom_; }
  // The scroll origin and zoom together: this view's own, whatever other views of the
  // document show.
  ViewPlacement placement() const { return {offset_, zoom_}; }
  // ---- ViewOfDocument: the document scrolls the view; its next frame draws it whole.
  ViewPlacement shown_at() const override { return placement(); }
  void show_from(shpPoint origin) override;
  // The first view draws the document's invalid areas into its client image (no window is
  // asked); its window shows them at its next frame.
  void draw_invalid() override;
  // Zooming keeps the window's size: the box's extent changes with the percentage.
  void set_zoom(int percent);
  int flags() const { return flags_; }
  bool scrolling() const { return scrolling_; }
  void set_scrolling(bool on) { scrolling_ = on; }
  // 0 not current, 1 and 2 as the window layer sets them; 2 marks the current view.
  int activation() const { return activation_; }
  void set_activation(int state) { activation_ = state; }
  bool scrolled_during_drag() const { return scrolled_during_drag_; }
  void clear_scrolled_during_drag() { scrolled_during_drag_ = false; }
  // An OLE drag over the view and whether its feedback shows.
  void set_ole_drag(bool active, bool feedback_shown) {
    ole_drag_ = active;
    ole_feedback_ = feedback_shown;
  }
  bool ole_feedback_shown() const { return ole_feedback_; }
  // The free cursor's page number as last recorded for the status line.
  int recorded_page() const { return recorded_page_; }

  // ---- coordinates
  shpPoint zoom_point(shpPoint p) const;
  shpPoint unzoom_point(shpPoint p) const;
  int zoom_length(int length) const;
  shpRect zoom_rect(const shpRect& r) const;
  // Document to view: the scroll origin subtracted; view to document: added.
  virtual shpPoint doc_to_view(shpPoint p) const;
  shpPoint view_to_doc(shpPoint p) const { return {p.x + offset_.x, p.y + offset_.y}; }
  void view_to_doc_point(shpPoint& p) const { p = view_to_doc(p); }
  shpRect doc_to_view_rect(const shpRect& r) const;
  shpBox doc_to_view_box(shpBox box) const;
  // A window point (zoomed, relative to the view) as a document point.
  shpPoint window_to_doc(shpPoint window_point) const { return view_to_doc(unzoom_point(window_point)); }
  // A document point as a window point.
  shpPoint doc_to_window(shpPoint p) const { return zoom_point(doc_to_view(p)); }
  shpPoint cursor_view_point() const;

  // ---- the client context: an image of the client area, made on first use (null when the
  // view has no size or the image cannot be made). The image follows the scroll origin: its
  // pixels move with it and only what the move uncovers is painted, drawn as a whole paint
  // draws it there. Drawing through client_gc() counts as drawing all of it.
  dspGraphicsContext* client_gc();
  // The client image as it was drawn last, without drawing anything (null without one).
  const dspGraphicsContext* drawn_client_gc() const { return client_gc_; }
  // What the view drew into its client image since the window last asked: all of it, or the
  // rectangles listed (window units) after the image's pixels moved by `moved` (window units)
  // for a scroll. A scroll not yet drawn is drawn first.
  struct ClientChanges {
    bool whole = false;
    shpPoint moved;
    std::vector<shpRect> rects;
  };
  ClientChanges take_client_changes();
  // PNG bytes of the client image, its rows as the window shows them (empty without one).
  std::string client_png() const;
  // The image row that window row 0 is drawn in: a vertical scroll at 100 % turns the image's
  // rows round instead of moving its pixels, so window row y is image row (y + top) modulo the
  // image's height (0 after a whole paint).
  int client_top_row() const { return image_top_; }
  // Sets the context up for document drawing (origin at the scroll origin, the zoom) and
  // undoes it.
  void apply_zoom_mapping(dspGraphicsContext* gc);
  void restore_mapping(dspGraphicsContext* gc);

  // ---- frames
  // When the view draws and shows (the window asks it at each event and wake-up).
  FrameState& frame() { return frame_; }
  const FrameState& frame() const { return frame_; }
  // Takes the document's damage at this view's frame and hands it to the document's other views
  // too: what changes what the view shows (a page change, an interruption) is carried out, the
  // areas become the document's to redraw (the first view draws them; another view that shows
  // one draws itself whole, at its own origin and zoom). True when something came; the frame
  // state then wants a whole paint, or repaint_invalid draws the areas.
  bool pull_damage();
  // A frame's drawing at `now`: the damage pulled and drawn into the client image; answers what
  // to show (all of it when a whole paint is wanted, which paint_client draws).
  ClientChanges draw_frame(FrameState::Time now);
  // A frame as the frame state asked for it: with take_answers the answers waiting are taken
  // first (until the deadline), and what they change drawn on the same turn.
  ClientChanges take_frame(FrameState::Act act, std::chrono::steady_clock::time_point deadline);

  // ---- painting and update hints
  // Paints what meets the update rectangle (window units) through the document; 0 without a
  // rectangle.
  int paint(dspGraphicsContext* gc, const shpRect* update, const RectRegion* clip, bool erase);
  // Paints the whole client area into the client image (the whole paint the frame state wants).
  int paint_client();
  // Redraws the document's invalid areas inside the visible box; answers the recorded page.
  int repaint_invalid();
  void sync_scroll_bars();
  struct ScrollBars {
    int32_t vertical_end = 0, vertical_top = 0, vertical_bottom = 0;
    int32_t horizontal_end = 0, horizontal_left = 0, horizontal_right = 0;
  };
  const ScrollBars& scroll_bars() const { return bars_; }
  // What the document's regions keep of their drawing for the screen (an equation's picture)
  // stays only near what its views show: a view's height above and below it, its width to
  // either side. Farther out it goes; a region that comes back is drawn anew by the paint that
  // shows it. Done each time the view has drawn another part.
  void discard_offscreen_caches();
  // Whether a region near the view let its drawing go since the last call.
  bool take_dropped_drawings() { return std::exchange(drawings_dropped_, false); }
  // Back to a new worksheet: the document's regions freed, zoom 100; answers the page (1).
  int reset();
  // The hints of the document's UpdateAllViews; data as the hint defines it. HINT_RESULTS
  // calculates nothing: the document's cycle walks at the view's next turn.
  void on_update(int hint, long data = 0, docRegion* region = nullptr);
  // A turn of the document's answer cycle for what this view shows: the engine notices waiting
  // are handled in order until the deadline (by default all), then the walk if one is wanted;
  // answers how many notices were handled.
  int pump_messages(std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max());
  // Engine notices waiting in the document's cycle.
  size_t pending_messages() const;

  // ---- scrolling (window-level scroll commands answer the amount scrolled)
  int scroll_columns(int n, int flag);
  int scroll_page_horizontal(int n, int flag);
  int scroll_thumb_horizontal(int n, int flag);
  int scroll_lines(int n, int flag);
  int scroll_page_vertical(int n, int flag);
  int scroll_thumb_vertical(int n, int flag);
  void end_scroll();
  // Scrolls to (x, y), or by (x, y) with mode 1; clamped to the worksheet's extent.
  void scroll_view_to(int32_t y, int32_t x, int mode);
  // 0 when at the top (left) and the amount is negative; else 1, after scrolling when do_it.
  int scroll_vertical_by(int amount, int do_it);
  int scroll_horizontal_by(int amount, int do_it);
  // Keeps a dragged point (window units relative to the view) inside it; 1 when it was
  // outside.
  int auto_scroll_to_point(int32_t& x, int32_t& y, int flag);
  // Edge zone of a window point for drag scrolling: 0 up ... 7 down-left, 8 none.
  int drag_scroll_zone(shpPoint p) const;
  void scroll_pages_up(int n);
  void scroll_pages_down(int n);
  void goto_page(int page);
  void page_up();
  void page_down();
  void cmd_screen_left();
  void cmd_screen_right();
  int current_page_number() const;
  int printed_page_number() const;

  // ---- mouse entry points (window points)
  void mouse_down(shpPoint window_point);
  void drag_select_move(shpPoint window_point);
  void drag_select_end(shpPoint window_point);
  void drag_stretch_move(shpPoint window_point);
  void drag_stretch_end(shpPoint window_point);
  void ctrl_click(shpPoint window_point);
  void shift_click(shpPoint window_point);
  void right_click(shpPoint window_point);
  void toggle_marked_outlines();
  void dblclick(shpPoint window_point);
  void tripleclick(shpPoint window_point);
  // The pointer code of the last press (0 after the press ends).
  int last_pointer_code() const;

  // ---- commands (each ends with the update hints it needs)
  void enter();
  void cmd_insert_line();
  void cmd_delete_line();
  void cmd_align_horizontal();
  void cmd_align_vertical();
  void cmd_toggle_view_mode();
  void cmd_toggle_equation();
  void cmd_toggle_optimization();
  void cmd_toggle_optimize_equation();
  void cmd_delete_regions();
  void cmd_select_all();
  void cmd_undo();
  void cmd_redo();
  void cmd_separate();
  void insert_lines(const char* text);
  void delete_lines(const char* text);
  void cmd_page_break();
  void cmd_calculate_screen();
  void cmd_calculate_worksheet();
  void cmd_automatic();
  void cmd_highlight_equation();
  void cmd_insert_lambda();
  void delete_for_cut();
  // Commands the document carries out alone (no hints).
  void cmd_default_text_paragraph_props(const char* text);
  void cmd_greek();
  void cmd_text_band();
  void cmd_text_equation();
  void cmd_backward();
  void cmd_forward();
  void cmd_text_width();
  void cmd_skip_line();
  void cmd_skip_paragraph();
  void cmd_skip_sentence();
  void cmd_skip_word();
  void cmd_insert_mode();
  void cmd_insert_infinity();
  void cmd_insert_pi();
  void cmd_insert_imaginary();
  void insert_function(const std::string& name);
  void keystrokes(std::list<int>& keys);
  void enter_region(docRegion* region);
  int get_insertlines_max() const;
  int get_deletelines_max() const;
  // Inserts the region with its top-left at the window point, snapped to the grid.
  void place_region_at(docRegion* region, shpPoint window_point);
  // A new picture region with its top-left at the document point, marked, with an insertion
  // undo unit; the free cursor goes to it. The new region (null when nothing was inserted).
  docRegion* insert_metafile_at(std::unique_ptr<ts_metafile> picture, shpPoint at);
  docRegion* insert_bitmap_at(std::unique_ptr<ts_dibitmap> picture, shpPoint at);

  // ---- keys from the window
  void send_key(int code, int m1, int m2, int m3);
  void backspace();
  void delete_forward();
  void space_key();
  void shift_enter();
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

  void on_r_button_dbl_clk(shpPoint window_point);
  // The e-book's start action on the document (after the right double click picked the region).
  void handbook_start_action();
  // The point last handed to the click handler (document coordinates).
  shpPoint last_click() const { return last_click_; }
  void make_current();
  void on_size(shpPoint client_size);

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
  // scroll_vertical_by or scroll_horizontal_by.
  int scroll_along(bool vertical, int amount, int do_it);
  static int thumb_amount(int n, int doc_end, int visible_start, int visible_size);
  // Moves the origin by the amount (never negative) with the free cursor; the amount moved.
  int shift_horizontal(int amount);
  int shift_vertical(int amount);
  void record_page();
  // What the answer cycle works on for this view, and the outlines of the marked regions it laid
  // out again.
  AnswerCycle::Shown shown_for_answers();
  void outline_relaid(const std::vector<docRegion*>& regions);
  void show_indicator(docRegion* region, int state);
  void mark_interrupted();
  void after_page_change();
  void release_client_gc();
  void delete_retired_gcs();
  // The client image with the scroll origin's move drawn (see client_scroll.cpp); made on first
  // use.
  dspGraphicsContext* image_gc();
  void settle_scroll();
  // Paints one window rectangle of the client image as a whole paint draws it there.
  void paint_client_area(const shpRect& window_rect);
  // Runs `draw` for each part of the window rectangle that is one run of image rows (two where
  // the image's rows wrap round), with where that part lies in the image; meanwhile
  // apply_zoom_mapping maps the document to it.
  void for_each_image_part(const shpRect& window_rect,
                           const std::function<void(const shpRect& part, const shpRect& in_image)>& draw);
  // Turns the image's rows back so that window row 0 is image row 0.
  void unturn_image();
  // Notes a document rectangle drawn into the client image, as window units.
  void note_drawn(const shpRect& doc_rect);
  // Notes what repaint_invalid is about to draw for the invalid areas: each, and the regions
  // it redraws, which it answers (they are noted again where they are once drawn).
  std::vector<docRegion*> note_redrawn(const std::vector<shpRect>& invalid);
  void finish_picture_insert(docRegion* region, shpPoint cursor);
  // The free cursor's cross as drawn into the client image: where it stands now, and the area
  // to draw again where it was drawn when it has moved or gone into a region since.
  shpRect cross_area() const;
  void note_drawn_cross();
  void forget_moved_cross();
  // The area (document units) whose regions keep their drawing for this view.
  shpRect kept_drawing_area() const;
  // After Enter left `region`: the crosshair below all the region shows once laid out again.
  void keep_cursor_below(docRegion& region);

  docDocument* doc_;
  int view_kind_;
  FrameState frame_;
  // Damage another view of the document pulled for this one.
  DamageRecord::Damage handed_;
  shpBox box_;
  shpPoint offset_;
  int zoom_ = 100;
  int flags_ = 1;
  bool scrolling_ = false;
  int activation_ = 0;
  bool scrolled_during_drag_ = false;
  bool ole_drag_ = false;
  bool ole_feedback_ = false;
  int recorded_page_ = 1;
  shpPoint last_click_;
  // Where the cross was drawn into the client image last; none while the cursor is in a region.
  std::optional<shpRect> drawn_cross_;
  ScrollBars bars_;
  dspGraphicsContext* client_gc_ = nullptr;
  // The scroll origin the client image shows; the image moves to offset_ when next drawn.
  shpPoint image_offset_;
  // The image row window row 0 is drawn in, and while a part of the window is drawn, how many
  // rows down the image that part lies.
  int image_top_ = 0;
  int image_shift_ = 0;
  ClientChanges changes_;
  // Set during a turn of the answer cycle, whose drawing is noted by rectangles.
  bool in_answer_turn_ = false;
  // The area whose regions kept their drawing at the last discard, and whether a region has let
  // its drawing go since the window last asked.
  std::optional<shpRect> kept_area_;
  bool drawings_dropped_ = false;
  struct SavedMapping {
    shpPoint window_origin;
    shpRect zoom;
  };
  std::vector<SavedMapping> mappings_;
  // Client contexts released while a mapping on them was still applied (a resize during a mouse
  // entry point): deleted once the last mapping is restored.
  std::vector<dspGraphicsContext*> retired_gcs_;
};

// Scrolls the view (free function of the window layer's scroll code).
inline void scroll_view_to(docDocumentView* view, int32_t y, int32_t x, int mode) {
  if (view != nullptr) view->scroll_view_to(y, x, mode);
}

// Moves the marked regions right so that none has a negative left edge.
void adjust_negative_regions(docDocument& doc);

