// The region base: a display list that a document holds, with its kind, flags, tag, layer,
// its place in the engine's compute list and its automation identity. A bare region counts
// no references; RegionObj<T> adds the count.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sheetcore/colors.h"

#include "sheetcore/display_tree.h"
#include "sheetcore/region_attribute.h"
#include "sheetcore/region_automation.h"
#include "sheetcore/runtime_class.h"

class docDocument;
class eqRegion;
class PageBreak;
class Lock;
class CollapseBar;
class Include;
class WindowProxy;
struct ICEngServer2;
struct sAnyval;
class TSRY_FILE;
struct ContextMenu;
class dspGraphicsContext;
class HTMLWriter;
struct ITsxComponent;
struct IWriteBitmap;

// Region kind codes.
enum RegionKind : int {
  RK_EQUATION = 0, RK_TEXT = 1, RK_PAGEBREAK = 2, RK_LOCK = 5, RK_INCLUDE = 6, RK_WINDOW_PROXY = 7,
  RK_BITMAP = 9, RK_METAFILE = 10, RK_COLLAPSE_BAR = 11, RK_PLAIN = 999,
};

// Region flag bits.
enum : uint32_t { RF_REMOVE_AFTER_KEY = 0x1, RF_SLAVE = 0x4, RF_HIGHLIGHT = 0x8, RF_USER_ADDED = 0x10 };

class docRegion : public docDisplayableObjectList,
                  public tsObject,
                  public ITessaryRegion,
                  public ISupportErrorInfo {
  TS_DECLARE_SERIAL(docRegion)

 public:
  docRegion() = default;
  explicit docRegion(const shpBox& box) : docDisplayableObjectList(box) {}

  const char* getType() const override { return "docRegion"; }
  void pack(dspIC*, shpBox) override {}
  void pack(dspIC*) override {}
  void show(dspGraphicsContext*) override {}

  // Unwrapped: no interfaces, no counting.
  HRESULT QueryInterface(REFIID, void** object) override {
    if (object != nullptr) *object = nullptr;
    return E_NOINTERFACE;
  }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }

  virtual int region_type() const { return RK_PLAIN; }
  // Status bits of the calculating kinds.
  enum : uint32_t {
    CHANGED = 0x1, DETACHED = 0x2, HAS_ERROR = 0x4, ANSWER_DUE = 0x200, DISPLAY_CHANGED = 0x400,
    LAYOUT_DEFERRED = 0x1000, LAID_OUT = 0x4000, UNITS_CHANGED = 0x8000, PENDING = 0x10000,
  };
  // The engine side of a region. The kinds that calculate (equations) override these; the
  // others have no status, send no request and hold no answer, error or optimisation.
  virtual bool calculates() const { return false; }
  virtual uint32_t calc_status() const { return 0; }
  virtual void set_calc_status(uint32_t) {}
  // Sends the changed request to the engine / takes the engine's answer.
  virtual void UpdateToComputeEngine(ICEngServer2*) {}
  virtual void GetAnswerFromComputeEngine(ICEngServer2*) {}
  // Sends the request and takes the answer at once.
  virtual void Update() {}
  // Switches the region's evaluation off or on and sends it again (a disabled region is a
  // placeholder in the engine, so what it defined is undefined below it).
  virtual void Toggle() {}
  virtual void BlowAwayOldAnswer() {}
  virtual void set_interrupted(bool) {}
  // Whether the calculation shows an error, and its tip: the owner, the message and the point
  // below the blamed place.
  virtual bool is_computing() const { return false; }
  virtual bool calc_error() const { return false; }
  virtual bool calc_error_info(const void*&, const char*&, int&, int&) const { return false; }
  virtual int calc_error_code() const { return 0; }
  // The engine's notices for the region's handle.
  virtual HRESULT NotifyChanged(long, int) { return 0; }
  virtual HRESULT NotifyError(long, sAnyval*, sAnyval*) { return 0; }
  // Lays the region out again and asks for its redraw; sends, takes the answer and redraws.
  virtual void pack_and_invalidate(int) {}
  // What it keeps of its last drawing goes: its display changed and was laid out without being
  // drawn (a turn of the answer cycle), or it lies far from every view of the worksheet.
  virtual void forget_drawing() {}
  virtual void UpdateGetAnswerInvalidate() {}
  // Edit-menu greying at the region's cursor: Delete with nothing to remove, Copy (-1: the
  // kind has no say) and Cut.
  virtual int grays_delete() { return 0; }
  virtual int grays_copy() { return -1; }
  virtual int grays_cut(int) { return 0; }
  // The math font style of the name at the region's cursor, -1 when none.
  virtual int cursor_name_style() const { return -1; }
  // The node at the region's cursor and its text (an equation's picture header); the node
  // takes a text allocated with new[] and frees its old one.
  virtual bool has_cursor_node() const { return false; }
  virtual const char* cursor_node_text() const { return nullptr; }
  virtual void set_cursor_node_text(char*) {}
  // Clears the custom-operator marks of the region's expressions.
  virtual void clear_custom_operator_bits() {}
  virtual bool should_optimize() const { return false; }
  virtual void should_optimize(bool) {}
  virtual eqRegion* castToEq() { return nullptr; }
  virtual PageBreak* castToPBreak() { return nullptr; }
  virtual Lock* castToLock() { return nullptr; }
  virtual CollapseBar* castToCollapseBar() { return nullptr; }
  virtual Include* castToInclude() { return nullptr; }
  virtual WindowProxy* castToWindowProxy() { return nullptr; }

  virtual void Attach(docDocument* doc) { doc_ = doc; }
  docDocument* document() const { return doc_; }
  // Snaps the box to the document grid.
  virtual void snap_to_grid();
  virtual void insert_into_compute_list(docDocument*) {}
  virtual void remove_from_compute_list(docDocument*) {}
  virtual void delete_shadow_list() {}
  virtual int enter(int x, int y, int mode);
  virtual void leave() { entered_ = false; }
  virtual bool empty_region() const { return false; }
  virtual bool DeleteForCut() { return false; }
  virtual shpBox getSelectionBox() { return getBox(); }
  virtual bool print_selected() const { return false; }
  virtual bool LockedToLeftMargin() const { return false; }
  // The vertical spans (document coordinates, top and bottom) that a printed page keeps whole:
  // a text region's lines, a table's rows. Empty: the region's box is one span.
  virtual std::vector<std::pair<int, int>> page_spans() { return {}; }
  virtual void OnBringToFront() {}
  virtual void OnSendToBack() {}
  // The region's rectangle in document coordinates (frame included) and its invalidation.
  virtual shpRect getWindowRect() { return getBox(); }
  void invalidate_window_rect(int erase);
  // Whether the region wants redrawing once a large change near it is done, and the redraw
  // (a request for its window rectangle).
  virtual bool wants_large_redraw() const { return false; }
  virtual void redraw_self() { invalidate_window_rect(1); }
  // Windowless controls inside the region: whether one holds the mouse or the keyboard, and a
  // message delivered to the region (true when it was handled).
  virtual bool has_mouse_capture() const { return false; }
  virtual bool has_keyboard_focus() const { return false; }
  virtual bool OnWndlssMsg(unsigned, unsigned, long) { return false; }
  virtual bool OnWndlessMouseMsg(unsigned, unsigned, const shpPoint&) { return false; }
  // Text regions select the paragraph at their cursor (a triple click) or the word there.
  virtual void tsSELECT_PARAGRAPH() {}
  virtual void tsWORDSELECT_CMD(const char*) {}
  // A double click at a point in the region's coordinates.
  virtual void dblclick(const shpPoint& p) { enter(p.x, p.y, 3); }
  // Appends the region's own entries to a context menu opened at a point; nonzero when the
  // region took part (kinds without entries add nothing and answer 0).
  virtual int AddToContextMenu(ContextMenu&, const shpPoint&) { return 0; }
  // The region's first attribute, the one at a point inside it (text regions: at that place
  // in the text) and the one at its text selection; none when it has none.
  virtual docRegionAttribute* first_attribute() { return RegionAttribute(0); }
  virtual docRegionAttribute* attribute_at(const shpPoint&) { return first_attribute(); }
  virtual docRegionAttribute* attribute_at_selection() { return nullptr; }
  // A command routed to the region; `extra`, when given, points at a document point. Nonzero
  // when the region handled it (code -1 only asks whether it is enabled).
  virtual int OnCmdMsg(unsigned, int, void*) { return 0; }
  // Carries out an attribute (follows the link, runs the command).
  virtual void apply_region_attribute(docRegionAttribute&) {}
  // A region that came with the e-book it is read in (not added by the user), an area marker
  // or a collapse bar of one; outside e-books, whether the popup worksheet is current.
  virtual bool origional_handbook_region() const;
  // The nearest equation region at or inside this region, seen from after it (an equation
  // region answers itself); null for kinds without one.
  virtual eqRegion* get_last_eq_region() { return nullptr; }
  // The nearest equation region before this one in reading order (looking into the regions
  // passed over and out of enclosing regions), or null.
  eqRegion* get_preceding_eq_region();

  // The region on a web page. By default a picture of the region (written through `bitmaps`
  // into `image_folder`) with its link, tag anchor and, with `include_data`, its archive (in
  // the page or as a file in `data_folder`); nothing without a bitmap writer or a picture.
  // `in_place` is set for a region written inside a text.
  virtual void export_html(HTMLWriter* writer, ITsxComponent* mathml, IWriteBitmap* bitmaps, const char* image_folder,
                           const char* data_folder, bool in_place, bool include_data);
  // Opens the link of attribute `index` on the page; false, with nothing written, when there
  // is no such attribute, no target or an empty link text (the caller closes an opened link).
  virtual bool export_hyperlink_to_html(HTMLWriter* writer, int index);

  // The binary body: the archive slots run the kind's layout; the common part every kind
  // writes first is docRegion's read70/write70 (defined with the archive forms).
  void read(tsArchive& ar, uint16_t version) override { read70(ar, version); }
  void write(tsArchive& ar, uint16_t version) const override { write70(ar, version); }
  virtual void read70(tsArchive& ar, uint16_t version);
  virtual void write70(tsArchive& ar, uint16_t version) const;
  // An object read with the region that later parts of the same file may still refer to.
  void keep_read_part(std::shared_ptr<tsObject> part) { read_parts_.push_back(std::move(part)); }

  // Attributes: index 0 is the main action, later entries the tag name and index entries.
  docRegionAttribute* RegionAttribute(int index) const;
  // Inserts the attribute (the region takes it) before `index` (clamped to the count).
  void RegionAttribute(docRegionAttribute* attribute, int index);
  // Removes the first entry (null) or the first entry holding the attribute.
  void remove_RegionAttribute(docRegionAttribute* attribute);
  size_t attribute_count() const { return attributes_.size(); }
  int has_handbook_action() const;
  void clear_tag_attribute();
  // A text region is told which attribute index went away (not index 0).
  virtual void notify_remove_attribute(int) {}

  // Legacy text form: the header line at a position (null: the region's own) and the
  // attribute lines. 1 when written, 0 when the file reported a failure.
  int WriteRegionHeader(TSRY_FILE* file, const shpPoint* position);
  int WriteRegionHeader(std::string& text, const shpPoint* position);
  int WriteRegionAttributes(TSRY_FILE* file);
  int WriteRegionAttributes(std::string& text);

  // Geometry: the box grown by the margin, hit codes of the size handles, the bars of the
  // solid selection border (in the region's own coordinates).
  enum HitCode : int { HIT_OUTSIDE = 0, HIT_INSIDE = 1, HIT_RIGHT = 11, HIT_BOTTOM = 15, HIT_CORNER = 17 };
  shpBox getWindowBox();
  virtual int allowable_stretches() const { return 0; }
  shpRect GetSizeHandleBox(int kind);
  int HitTest(const shpPoint& point);
  void getSolidSelectionBorderRects(shpRect& top, shpRect& left, shpRect& right, shpRect& bottom);
  virtual bool overlaps(const shpRect& other) { return getBox().intersects(other); }

  // Drawing shared by every kind: the border frame, the size handles, the solid selection
  // border and the anchor point.
  void show_border(dspGraphicsContext* gc);
  void showSelectionHandles(dspGraphicsContext* gc);
  void showSolidSelectionBorder(dspGraphicsContext* gc, int with_handles);
  void DrawAnchorPointForViewMode(dspGraphicsContext* gc, bool document_shows_anchors);

  // Colours.
  const tsryRGBcolor* get_local_background_color() const {
    return local_background_color_ ? &*local_background_color_ : nullptr;
  }
  virtual void set_local_background_color(const tsryRGBcolor& c) { local_background_color_ = c; }
  void clear_local_background_color() { local_background_color_.reset(); }
  // The own colour when highlighted, else the given document colours (white without them).
  tsryRGBcolor get_background_color(const tsryRGBcolor* highlight, const tsryRGBcolor* region_background) const;

  int GetFlag(uint32_t bit) const { return (flags_ & bit) != 0 ? 1 : 0; }
  int get_inhibit() const { return GetFlag(0x200); }
  void set_inhibit(bool on) { SetFlag(on ? 0x200u : 0u, 0x200u); }
  void indicate_edited() { flags_ |= 0x110; }
  void ShowBorder(int on) {
    SetFlag(on ? 0x400u : 0u, 0x400u);
    invalidate_window_rect(1);
  }

  // Fields the kinds share.
  long engine_handle = -3;  // -3: not in the engine's list
  int active = 0;
  int border_width = 1;
  int margin = 5;

  // Page breaks, lock markers and collapse bars span the page width.
  bool is_bar() const {
    const int k = region_type();
    return k == RK_PAGEBREAK || k == RK_LOCK || k == RK_COLLAPSE_BAR;
  }

  uint32_t flags() const { return flags_; }
  void SetFlag(uint32_t value, uint32_t mask) { flags_ = (flags_ & ~mask) | (value & mask); }
  bool slave_region() const { return (flags_ & RF_SLAVE) != 0; }
  docRegion* get_embedding_region() const { return embedding_; }
  void set_embedding_region(docRegion* r) {
    embedding_ = r;
    SetFlag(r != nullptr ? uint32_t{RF_SLAVE} : 0u, RF_SLAVE);
  }
  unsigned long get_region_tag() const { return tag_; }
  void set_region_tag(unsigned long t) { tag_ = t; }
  // The object's identity in the undo history: unlike the tag, it never changes, and no copy
  // and no later object gets it.
  uint64_t undo_identity() const { return identity_.value; }
  // The tag name (the command text of the first kind-34 attribute), "" when none.
  std::string get_tag_attribute() const;
  void set_tag_attribute(const std::string& name);
  int layer() const { return layer_; }
  void set_layer(int l) { layer_ = l; }
  bool is_protected() const { return protected_; }
  void set_protected(bool p) { protected_ = p; }
  // Where the cursor entered, in the region's coordinates, and with which mode.
  bool entered() const { return entered_; }
  shpPoint entered_at() const { return entered_at_; }

  // The reading-order key: (alignment y, left).
  bool key_before(const docRegion& other) {
    const shpBox a = getBox();
    const shpBox b = other.box_;
    return a.alignPtY() < b.alignPtY() || (a.alignPtY() == b.alignPtY() && a.left() < b.left());
  }

 protected:
  docDocument* doc_ = nullptr;
  docRegion* embedding_ = nullptr;
  uint32_t flags_ = 0;
  unsigned long tag_ = 0;
  struct Identity {
    Identity() : value(next()) {}
    Identity(const Identity&) : value(next()) {}
    Identity& operator=(const Identity&) { return *this; }
    static uint64_t next() {
      static std::atomic<uint64_t> counter{0};
      return ++counter;
    }
    uint64_t value;
  };
  Identity identity_;
  std::vector<std::shared_ptr<docRegionAttribute>> attributes_;
  std::optional<tsryRGBcolor> local_background_color_;
  int layer_ = 0;
  bool protected_ = false;
  std::vector<std::shared_ptr<tsObject>> read_parts_;
  bool entered_ = false;
  shpPoint entered_at_;
};
