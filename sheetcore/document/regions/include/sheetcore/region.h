// The region base: a display list that a document holds, with its kind, flags, tag, layer,
// its place in the engine's compute list and its automation identity. A bare region counts
// no references; RegionObj<T> adds the count.
#pragma once

#include <cstdint>
#include <string>

#include "sheetcore/display_tree.h"
#include "sheetcore/region_attribute.h"
#include "sheetcore/region_automation.h"

class docDocument;
class eqRegion;
class PageBreak;
class Lock;
class CollapseBar;
class Include;

// Region kind codes.
enum RegionKind : int {
  RK_EQUATION = 0, RK_TEXT = 1, RK_PAGEBREAK = 2, RK_LOCK = 5, RK_INCLUDE = 6, RK_WINDOW_PROXY = 7,
  RK_BITMAP = 9, RK_METAFILE = 10, RK_COLLAPSE_BAR = 11, RK_PLAIN = 999,
};

// Region flag bits.
enum : uint32_t { RF_REMOVE_AFTER_KEY = 0x1, RF_SLAVE = 0x4, RF_HIGHLIGHT = 0x8, RF_USER_ADDED = 0x10 };

class docRegion : public docDisplayableObjectList, public ITessaryRegion, public ISupportErrorInfo {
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
  virtual eqRegion* castToEq() { return nullptr; }
  virtual PageBreak* castToPBreak() { return nullptr; }
  virtual Lock* castToLock() { return nullptr; }
  virtual CollapseBar* castToCollapseBar() { return nullptr; }
  virtual Include* castToInclude() { return nullptr; }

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
  // The region's first attribute, the one at a point inside it (text regions: at that place
  // in the text) and the one at its text selection; none when it has none.
  virtual docRegionAttribute* first_attribute() { return nullptr; }
  virtual docRegionAttribute* attribute_at(const shpPoint&) { return first_attribute(); }
  virtual docRegionAttribute* attribute_at_selection() { return nullptr; }
  // A command routed to the region; `extra`, when given, points at a document point. Nonzero
  // when the region handled it (code -1 only asks whether it is enabled).
  virtual int OnCmdMsg(unsigned, int, void*) { return 0; }
  // Carries out an attribute (follows the link, runs the command).
  virtual void apply_region_attribute(docRegionAttribute&) {}
  // A region that came with the handbook page (not added by the user).
  virtual bool origional_handbook_region() const { return false; }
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
  const std::string& get_tag_attribute() const { return tag_name_; }
  void set_tag_attribute(std::string name) { tag_name_ = std::move(name); }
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
  std::string tag_name_;
  int layer_ = 0;
  bool protected_ = false;
  bool entered_ = false;
  shpPoint entered_at_;
};
