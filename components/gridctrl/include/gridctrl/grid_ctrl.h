// CGridCtrl: the table control under the constant, input table, output table and inspector. It
// shows one data value as a grid of equal cells with optional index labels, scrolls it with
// its own (windowless) scroll bars, lets the user select, copy, drag out and drill into nested
// arrays, keeps its size in step with the data, and draws itself onto the container's canvas.
// It does not edit data: derived controls do that through the virtual operations below.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compbase/data_value.h"
#include "controlbase/ole_control.h"
#include "controlbase/snapin_archive.h"
#include "gridctrl/grid_font.h"
#include "gridctrl/num_format.h"
#include "gridctrl/scroll_bar_wndlss.h"
#include "lwfc/ambient_numbers.h"
#include "lwfc/size_tracking.h"

class CCellInput;
class GridHostServices;
class SiteGridHost;

// Virtual keys and the modifier bits a table's key messages carry above them.
enum GridKey : uint32_t {
  VK_TAB = 0x09, VK_RETURN = 0x0D, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28,
  VK_C = 0x43, VK_V = 0x56, VK_X = 0x58,
};
inline constexpr uintptr_t kGridShift = 0x10000;
inline constexpr uintptr_t kGridCtrl = 0x20000;
// Mouse-message flags (with the buttons): Shift and Ctrl held.
inline constexpr uintptr_t MK_LBUTTON = 0x1, MK_SHIFT = 0x4, MK_CONTROL = 0x8;

// Hit codes of CGridCtrl::HitTest.
enum GridHit : uint32_t {
  HIT_ROW_LABEL = 0x1, HIT_COL_LABEL = 0x2, HIT_ROW_BOUNDARY = 0x4, HIT_COL_BOUNDARY = 0x8,
  HIT_BEYOND_DATA = 0x10, HIT_ABOVE = 0x20, HIT_LEFT = 0x40, HIT_BELOW = 0x80, HIT_RIGHT = 0x100,
  HIT_CELL = 0x200, HIT_CORNER = 0x400, HIT_HBAR = 0x800, HIT_VBAR = 0x1000,
};

// Commands of the table control.
enum GridCommand : uint32_t {
  ID_GRID_COPY = 32769, ID_GRID_DRILLUP = 32781, ID_GRID_DRILLDOWN = 32785, ID_GRID_PROPERTIES = 117,
  ID_EDIT_CLEAR = 57632, ID_EDIT_COPY = 57634, ID_EDIT_CUT = 57635, ID_EDIT_PASTE = 57637,
  ID_EDIT_SELECT_ALL = 57642,
};

enum class GridAlign { left, centre, right };

// The cursor the table shows over a point; `standard` leaves it to the container.
enum class GridCursor { standard, row_boundary, column_boundary, selection_border };

// Property layouts (major version in the upper half).
inline constexpr uint32_t kGridLayout1_0 = 0x00010000;
inline constexpr uint32_t kGridLayout9_1 = 0x00090001;
inline constexpr uint32_t kGridLayout9_2 = 0x00090002;
inline constexpr uint32_t kGridLayout11_0 = 0x000B0000;

// The selection: block columns left..right and rows top..bottom.
struct GridSelection {
  LWRect block{0, 0, 0, 0};
  bool allowed = true;
  bool selecting = false;
  bool present = false;
  LWRect border{0, 0, 0, 0};  // the block's rectangle in container pixels
  int32_t anchor_row = -1, anchor_column = -1;
  uint32_t last_hit = 0;
};

class CGridCtrl : public CLWOleControl, public ILWSizeTracking, private GridScrollOwner {
 public:
  TS_IUNKNOWN_OF(CLWOleControl)
  // The shown value and its data size (2 x 2 without data).
  CLWDataValue& value() { return value_; }
  const CLWDataValue& value() const { return value_; }
  int32_t data_rows() const { return data_rows_; }
  int32_t data_columns() const { return data_columns_; }
  bool shows_complex() const { return complex_; }
  void set_shows_complex(bool on) { complex_ = on; }
  // Re-reads the data size into the cache (2 x 2 without data).
  void RefreshDataSize();
  // The nesting depth of drilling (0 at the top-level array).
  int32_t nesting_depth() const { return static_cast<int32_t>(parents_.size()); }

  GridNumFormat NumFormat;

  // Settings.
  bool show_labels() const { return show_labels_; }
  int32_t visible_rows() const { return rows_visible_; }
  int32_t visible_columns() const { return columns_visible_; }
  int32_t origin() const { return origin_; }
  void set_origin(int32_t origin);
  GridAlign alignment() const { return align_; }
  void set_alignment(GridAlign align) { align_ = align; }
  int32_t first_row() const { return first_row_; }
  int32_t first_column() const { return first_column_; }
  int32_t cell_width() const { return cell_width_; }
  int32_t cell_height() const { return cell_height_; }
  int32_t row_label_width() const { return row_label_width_; }
  int32_t column_label_height() const { return column_label_height_; }
  int32_t natural_width() const { return natural_width_; }
  int32_t natural_height() const { return natural_height_; }
  int32_t text_offset() const { return text_offset_; }
  int32_t exponent_raise() const { return exponent_raise_; }
  bool cell_size_changed() const { return cell_size_changed_; }
  bool ctrl_size_changed() const { return ctrl_size_changed_; }
  bool label_size_changed() const { return label_size_changed_; }
  const GridFont& main_font() const { return main_font_; }
  const GridFont& small_font() const { return small_font_; }
  const GridSelection& selection() const { return sel_; }
  void set_selection_allowed(bool allowed) { sel_.allowed = allowed; }
  bool dragging_own_data() const { return dragging_own_data_; }

  // Property handlers shared by the table components.
  void SetShowIndexLabels(bool on);
  void SetVisibleRows(int32_t rows);     // "Height"
  void SetVisibleColumns(int32_t columns);  // "Width"
  int32_t GetCellWidth() const;
  void SetCellWidth(int32_t width);
  int32_t GetCellHeight() const;
  void SetCellHeight(int32_t height);
  int32_t GetLabelWidth() const;
  void SetLabelWidth(int32_t width);
  int32_t GetLabelHeight() const;
  void SetLabelHeight(int32_t height);
  // A new main font; the small one is the same face at 0.89 of the height.
  void SetMainFont(const GridFont& font);

  // Layout.
  void SetGridSize(int32_t rows, int32_t columns);
  bool FitToData(int32_t rows, int32_t columns);
  void UpdateNaturalSize();
  void UpdateRowLabelWidth();
  int32_t TextOffsetForHeight(int32_t height) const;
  bool ReadContainerNumberFormat();
  void ApplySizeChange(bool notify_host);
  // After a layout setting changed: the sizes applied, a redraw, the control modified.
  void LayoutSettingChanged();
  // A size the user set in natural pixels, kept within [low, kMaxPixels]; `changed` marks it.
  void SetNaturalSize(int32_t& size, int32_t natural, int32_t low, bool& changed);
  // Scroll bars: -1 no bar changed its shown state, 0 the horizontal, 1 the vertical, 3 both.
  int32_t UpdateScrollBars();
  void ResetScrollBars();
  void ScrollHome();
  bool scroll_bars_enabled() const { return bars_enabled_; }
  bool horizontal_bar_shown() const { return hbar_shown_; }
  bool vertical_bar_shown() const { return vbar_shown_; }
  CScrollBarWndlss* horizontal_bar() const { return hbar_.get(); }
  CScrollBarWndlss* vertical_bar() const { return vbar_.get(); }
  static constexpr int32_t kBarThickness = 16;
  // The most rows or columns shown, and the largest cell or label size in pixels.
  static constexpr int32_t kMaxShown = 10000;
  static constexpr int32_t kMaxPixels = 10000;
  // Scrolling by code (the keyboard and the bars).
  void ScrollByCode(int32_t bar, int32_t code, int32_t position, CScrollBarWndlss* source) override;

  // The rectangle the container shows the control in (container pixels, bars included).
  void SetObjectRect(const LWRect& rect);
  const LWRect& object_rect() const { return object_rect_; }
  double zoom_x() const;
  double zoom_y() const;
  int32_t to_natural_x(int32_t x) const;
  int32_t to_natural_y(int32_t y) const;
  int32_t to_container_x(int32_t x) const;
  int32_t to_container_y(int32_t y) const;

  // Cell texts.
  bool FormatCell(int32_t row, int32_t column, GridCellRecord& record, std::string& text);
  bool GetCellEditText(int32_t row, int32_t column, std::string& text);
  LWSize sample_size() const;
  LWSize content_size();

  // Mouse, keys, selection.
  uint32_t HitTest(int32_t x, int32_t y, int32_t& row, int32_t& column) const;
  LWRect BlockRect(const LWRect& block) const;  // natural pixels
  GridCursor CursorAt(int32_t x, int32_t y) const;
  // Draws into a presentation picture: no selection, the metrics scaled to the bounds.
  void DrawMetafile(ILWCanvas& canvas, const LWRect& bounds);
  void OnLButtonDown(uintptr_t flags, int32_t x, int32_t y);
  void OnMouseMove(uintptr_t flags, int32_t x, int32_t y);
  void OnLButtonUp(uintptr_t flags, int32_t x, int32_t y);
  void OnLButtonDblClk(uintptr_t flags, int32_t x, int32_t y);
  // The auto-scroll step (every 200 ms while the left button is held).
  void OnAutoScrollTimer();
  bool auto_scroll_running() const { return timer_running_; }
  // The table that receives the auto-scroll ticks (the last one pressed), or null.
  static CGridCtrl* auto_scroll_target();
  void ExtendSelection(uint32_t key);
  void ClearSelection();
  void SelectAll();
  bool DrillDown();
  bool DrillUp();
  // Copies the selection (or the whole value without one) to the clipboard; false when nothing
  // was copied.
  bool CopySelection();
  // The data source of the selection, as copied or dragged; false when it cannot be built.
  bool BuildDataSource(struct GridDataSource& source);
  // Runs a command of the table; false when it is not the table's.
  bool RunCommand(uint32_t id);
  bool CommandEnabled(uint32_t id);
  bool ui_active() const { return const_cast<CGridCtrl*>(this)->IsActive() == S_OK; }
  // Activation and leaving it (the verbs call these).
  void OnActivateInPlace();
  void RemoveFrameLevelUI();
  // Row and column resizing in progress.
  bool resizing_rows() const { return resizing_rows_; }
  bool resizing_columns() const { return resizing_columns_; }

  // Resizing the whole control: the counts that fit a size in container pixels and that size
  // snapped to whole cells (with labels and the bars the counts need).
  struct Fit {
    int32_t rows = 1, columns = 1;
    int32_t width = 0, height = 0;
  };
  Fit FittingCounts(int32_t width, int32_t height) const;
  // A tracked rectangle snapped by the dragged handle (0 top-left, 1 top-right, 2 bottom-right,
  // 3 bottom-left, 4 top, 5 right, 6 bottom, 7 left).
  LWRect AdjustRect(int32_t handle, const LWRect& rect) const;
  // The control's rectangle dragged to `rect` (container pixels): the fitting counts become
  // the visible counts.
  void FitToRect(const LWRect& rect);
  // A windowless handle drag: the dragged edges of `start` follow the mouse (container
  // pixels), then are set back so that the rectangle holds the fitted counts exactly (whole
  // cells, labels and the bars those counts need); the other edges stay.
  LWRect TrackHandle(int32_t handle, const LWRect& start, int32_t x, int32_t y) const;
  // The worksheet's handle drag (ILWSizeTracking): the dragged rectangle snapped as TrackHandle
  // snaps it, and at its end fitted as FitToRect fits it.
  HRESULT SnapTrackedRect(int32_t handle, LWRect* rect) override;
  HRESULT EndTracking(const LWRect* rect) override;

  // Persistent forms.
  void DoPropExchange(CPropExchange& px) override;
  void OnResetState();
  // The binary archive of the oldest generations (30600: the value; 30800: value and layout).
  void Serialize(CSnapinArchive& ar, uint32_t generation);
  virtual void SerializeData(CSnapinArchive& ar);
  virtual void SerializeDataAndLayout(CSnapinArchive& ar);
  // The version the next save writes, chosen from the container's generation.
  uint32_t SaveLayoutVersion() const;

  // The measurer of texts (the host's, or a fixed-pitch estimate).
  void set_text_measure(const GridTextMeasure* measure) { measure_ = measure != nullptr ? measure : &fixed_pitch_measure(); }
  LWSize text_extent(const GridFont& font, const std::string& text) const { return measure_->extent(font, text); }

  // Own virtual operations of the table.
  virtual void SetCellFraction(int32_t /*row*/, int32_t /*column*/, bool /*on*/) {}
  virtual bool IsCellFraction(int32_t /*row*/, int32_t /*column*/) const { return NumFormat.notation == 6; }
  virtual void SetCellMixedNumber(int32_t /*row*/, int32_t /*column*/, bool /*on*/) {}
  virtual bool IsCellMixedNumber(int32_t /*row*/, int32_t /*column*/) const { return NumFormat.MixedNum; }
  virtual void MoveSelection(uint32_t key);
  virtual void EndUIActivation() { HideScrollBars(); }
  virtual int32_t HideScrollBars();
  virtual LWSize MeasureCellSize(bool measure);
  virtual int32_t SetScrollPosition(int32_t bar, int32_t position, CScrollBarWndlss* source);
  virtual bool OnWindowlessKey(uint32_t message, uintptr_t key);
  virtual bool EndEdit(CCellInput& /*editor*/) { return false; }
  virtual bool BeginEdit(int32_t /*row*/, int32_t /*column*/) { return false; }
  virtual void ExchangeExtraProperties(CPropExchange& /*px*/) {}
  virtual const char* GetClipboardFormat() const { return ""; }
  virtual bool Paste() { return false; }
  virtual void Cut() {}
  // The container's generation (the framework's answer unless a control has its own).
  virtual uint32_t HostVersion() const;

  // The program's services for this table: its site's window services, else the process's.
  GridHostServices& table_host();

  // Tells the worksheet host: kind 2 after the data changed (it calculates again), 1 after the
  // view changed (it draws again). False outside the worksheet container.
  bool NotifyHost(int32_t kind);
  int32_t host_notifications(int32_t kind) const { return kind == 2 ? data_notes_ : view_notes_; }

  HRESULT Draw(ILWCanvas* canvas, const LWRect* bounds) override;
  HRESULT OnWindowMessage(uint32_t message, uintptr_t wparam, int32_t x, int32_t y) override;
  HRESULT DoVerb(int32_t verb) override;

 protected:
  CGridCtrl();
  void* query_more(REFIID riid) override;
  ~CGridCtrl() override;

  void OnDraw(ILWCanvas& canvas, const LWRect& bounds) override;
  bool OnMouse(uint32_t message, int32_t x, int32_t y) override;
  bool OnKey(uint32_t message, uintptr_t key) override;
  void OnCommand(uint32_t id) override;
  void OnUpdateCommand(LWMenuItem& item) override;
  bool get_property(const std::string& name, std::string& value) override;
  bool put_property(const std::string& name, const std::string& value, bool& refused) override;
  uint32_t exchange_version() const override { return SaveLayoutVersion(); }
  // After the container gave the control a new rectangle.
  virtual void OnObjectRectChanged() {}
  // The context menu (its first popup), with a "Properties" item (117) added when it has none.
  void LoadTableMenu(LWMenu menu);
  // Paints the table into `r` (natural pixels scaled by the zoom) with its top-left at the origin.
  void PaintTable(ILWCanvas& canvas, const LWRect& r, bool metafile);
  // Replaces the shown value (taking `data`'s object); the view scrolls home.
  void ReplaceValue(CLWDataValue& data);
  CLWDataFactory& factory() { return factory_; }
  void set_cell_size(int32_t width, int32_t height) { cell_width_ = width, cell_height_ = height; }
  void mark_cell_size_changed(bool on) { cell_size_changed_ = on; }
  void mark_ctrl_size_changed(bool on) { ctrl_size_changed_ = on; }
  void mark_label_size_changed(bool on) { label_size_changed_ = on; }
  void set_first_cell(int32_t row, int32_t column) { first_row_ = row, first_column_ = column; }
  uintptr_t mouse_flags() const { return mouse_flags_; }

 private:
  int32_t label_width_shown() const { return show_labels_ ? row_label_width_ : 0; }
  int32_t label_height_shown() const { return show_labels_ ? column_label_height_ : 0; }
  void set_block(const LWRect& block);
  void set_scroll(int32_t bar, int32_t position);
  bool horizontal_needed() const;
  bool vertical_needed() const;
  void end_resize(int32_t x, int32_t y);
  void stop_timer();
  bool format_cell(const struct GridCell& cell, int32_t row, int32_t column, GridCellRecord& record,
                   std::string& text);
  void draw_cell_text(ILWCanvas& canvas, const LWRect& cell, const GridCellRecord& record,
                      const std::string& text, double sx, double sy, int32_t ox, int32_t oy);

  CLWDataValue value_;
  CLWDataFactory factory_;
  std::vector<ts::ComPtr<ILWDataType>> parents_;  // drilled-from arrays, outermost first
  int32_t data_rows_ = 2, data_columns_ = 2;
  bool complex_ = false;

  bool show_labels_ = false;
  int32_t rows_visible_ = 1, columns_visible_ = 1;
  int32_t origin_ = 0;
  GridAlign align_ = GridAlign::right;

  int32_t cell_width_ = 0, cell_height_ = 0;
  int32_t row_label_width_ = 0, column_label_height_ = 0;
  int32_t natural_width_ = 0, natural_height_ = 0;
  bool cell_size_changed_ = false, ctrl_size_changed_ = false, label_size_changed_ = false;
  GridFont main_font_, small_font_;
  int32_t text_offset_ = 1, exponent_raise_ = 0;
  const GridTextMeasure* measure_;

  int32_t first_row_ = 0, first_column_ = 0;
  bool bars_enabled_ = false;
  bool hbar_shown_ = false, vbar_shown_ = false;
  std::unique_ptr<CScrollBarWndlss> hbar_, vbar_;
  LWRect object_rect_{0, 0, 0, 0};

  GridSelection sel_;
  bool resizing_rows_ = false, resizing_columns_ = false;
  int32_t resize_start_ = 0, resize_index_ = 0;
  bool dragging_own_data_ = false;
  bool timer_running_ = false;
  uintptr_t mouse_flags_ = 0;
  int32_t data_notes_ = 0, view_notes_ = 0;
  std::unique_ptr<SiteGridHost> site_host_;
};
