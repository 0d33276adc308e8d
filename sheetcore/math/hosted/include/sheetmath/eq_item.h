// Items hosted in equations: the item a GUI node holds draws, sizes, places and keeps a
// component's control within the equation's layout. `EqItem` is the kind every hosted item is;
// `CLWEqItem` hosts a component item.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sheetcore/display_tree.h"
#include "sheetcore/runtime_class.h"
#include "sheetmath/hosted_item.h"

class docDocument;
class eqRegion;
class tree;
class FrameworkDocument;
class CLWItem;
class ts_pal;
namespace control_sizing {
class Drag;
}
struct ContextMenu;
struct ItemMessage;

// Pointer shapes a hosted item asks the window for; NONE leaves the window its own.
enum ItemPointer : int {
  POINTER_NONE = 0, POINTER_ARROW, POINTER_IBEAM, POINTER_CROSS, POINTER_HAND, POINTER_SIZE_WE, POINTER_SIZE_NS,
  POINTER_SIZE_NWSE, POINTER_SIZE_NESW, POINTER_SIZE_ALL,
};

class EqItem : public tsObject, public docDisplayableObject, public HostedItem {
  TS_DECLARE_SERIAL(EqItem)

 public:
  // The item's operations in the order of its table.
  virtual void position_change_request(shpPoint /*offset*/, shpPoint /*size_change*/, shpPoint /*point*/) {}
  virtual bool may_activate() { return false; }
  virtual void activate() {}
  virtual void double_click() {}
  virtual void close() {}
  // The natural size (negatives as 0); 1 on success.
  virtual int natural_size(int& /*width*/, int& /*height*/) { return 0; }
  // A context-menu command; 1 when handled.
  virtual int context_command(int /*id*/) { return 0; }
  // Appends the item's context-menu entries.
  virtual void add_to_context_menu(ContextMenu& /*menu*/) {}
  virtual ts_pal* palette() { return nullptr; }
  virtual bool in_place_active() { return false; }
  // The ambient background colour changed.
  virtual void ambient_change() {}
  // The hit code of a point in the item's coordinates (0 outside).
  virtual int hit_test(shpPoint /*point*/) { return 0; }
  // A mouse or menu message for the control; true when it was handled.
  virtual bool message(const ItemMessage& /*m*/) { return false; }
  // The pointer shape (ItemPointer) over a point in the region's coordinates.
  virtual int pointer_shape(shpPoint /*point*/) { return POINTER_NONE; }
  // The control's own window to the front or the back of the window stacking order.
  virtual void bring_to_front() {}
  virtual void send_to_back() {}
  // The item a copy of its node hosts: one of its own (never this one), or null.
  virtual EqItem* clone() const { return nullptr; }
  // A node holding the item is being destroyed with its tree: the control closes without
  // recording an edit, and the item forgets the region.
  virtual void node_freed() {}
  void add_ref() { ++references_; }
  // At 0 the item deletes itself.
  void release();
  int references() const { return references_; }

  // The display object's face.
  void pack(dspIC*, shpBox) override {}
  void pack(dspIC*) override {}
  void show(dspGraphicsContext*) override {}
  const char* getType() const override { return "TOL"; }

  // The item's part of the stream holds nothing.
  void read(tsArchive&, uint16_t) override {}
  void write(tsArchive&, uint16_t) const override {}

  // HostedItem.
  void on_dblclick(const shpPoint&) override { double_click(); }
  void draw_in_equation(dspGraphicsContext* gc) override { show(gc); }
  shpBox lay_out_in_equation(dspIC* ic) override {
    pack(ic);
    return getBox();
  }
  void place_in_equation(const shpBox& box) override { setBox(box); }

 protected:
  EqItem() = default;
  ~EqItem() override = default;

 private:
  int references_ = 0;
};


class CLWEqItem : public EqItem {
  TS_DECLARE_SERIAL(CLWEqItem)

 public:
  // An item the archive makes: no region, node or document; alignment not offered.
  CLWEqItem();
  CLWEqItem(eqRegion* region, tree* node, FrameworkDocument* document, int offers_alignment);
  ~CLWEqItem() override;
  CLWEqItem(const CLWEqItem&) = delete;
  CLWEqItem& operator=(const CLWEqItem&) = delete;

  // Makes the component item of a class at the component's place in the region; adopts `item`
  // when given. 1 when the item exists and its properties could be set.
  int create_component(const char* class_name, CLWItem* item = nullptr);
  void set_alignment(int kind, int offers);
  int alignment() const override { return alignment_; }
  int offers_alignment() const { return offers_; }
  int set_property(const char* name, const std::string& value);
  int set_property_id(int32_t dispid, int32_t value);
  // The control changed (called by the component item).
  void on_item_changed();
  // The control asks for its equation and what depends on it to be calculated again: its data
  // changed, which is one undo step (the state it had before is given back by Undo).
  void on_recalculate_request();
  // The state the next data change is recorded against (taken when a press reaches the control
  // and after every recorded change).
  void keep_state(std::vector<uint8_t> state) {
    kept_state_ = std::move(state);
    state_kept_ = true;
  }
  // The control's message becomes the error of its component node and the region repaints;
  // false when the region holds no component.
  bool on_control_message(const char* text);
  CLWItem* component_item() const { return item_; }
  eqRegion* region() const { return region_; }
  ITsxComponent* component_evaluator() override;
  bool show_step_message() override;

  void position_change_request(shpPoint offset, shpPoint size_change, shpPoint point) override;
  bool may_activate() override;
  void activate() override;
  void double_click() override;
  void close() override;
  int natural_size(int& width, int& height) override;
  int context_command(int id) override;
  void add_to_context_menu(ContextMenu& menu) override;
  ts_pal* palette() override;
  bool in_place_active() override;
  void ambient_change() override;
  int hit_test(shpPoint point) override;
  bool message(const ItemMessage& m) override;
  // While the control is active: the sizing pointers over its handles (and during a sizing
  // drag), the control's own shape over its face (or while it holds the mouse), else the arrow
  // on its frame; nothing outside or while inactive.
  int pointer_shape(shpPoint point) override;
  // Only an in-place control with a window of its own moves.
  void bring_to_front() override;
  void send_to_back() override;
  EqItem* clone() const override;
  void node_freed() override;

  // Layout: the box of the item's extent moved by the alignment (grown for an active
  // windowless control); placement: the box the layout's placement pass gives.
  void pack(dspIC* ic) override;
  void setBox(shpBox b) override;
  shpPoint getExtent() override;
  // The control in its box, with size handles while it is active.
  void show(dspGraphicsContext* gc) override;

  // HostedItem. A press activates a hosted control and reaches it.
  void on_mouse_down(const shpPoint& point) override;
  // The cursor left the node: an active control is deactivated.
  void on_leave() override;
  bool allows_resizing() const override;
  void resize_by(int dw, int dh) override;
  bool has_focus() const override;
  bool has_capture() const override;
  bool integer_property(const char* name, int32_t& value) const override;
  void set_focus(bool on) override;
  void set_capture(bool on) override;

  // The stream: region, GUI node, component item and (current form) the alignment.
  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;

 private:
  bool windowless_active() const;
  void detach_item();
  // A press on a handle of the active control's box starts a sizing drag; true when it did.
  bool start_sizing(const shpPoint& point);
  // A mouse message during a sizing drag; the release gives the control its new size.
  bool sizing_message(const ItemMessage& m);
  // The control takes a size as one undoable step.
  void take_size(shpPoint size);

  CLWItem* item_ = nullptr;
  eqRegion* region_ = nullptr;
  int alignment_ = ALIGN_HANG;
  int offers_ = 0;
  FrameworkDocument* document_ = nullptr;
  bool setting_property_ = false;
  std::unique_ptr<control_sizing::Drag> sizing_;
  std::vector<uint8_t> kept_state_;
  bool state_kept_ = false;
};

// The pointer shape (ItemPointer) a hosted control asks for at a document point: the control of
// the current region while it holds the mouse, else of the region under the point.
int hosted_pointer_at(docDocument& doc, shpPoint doc_point);
// A new item on the leaf hosting a control of the class, the leaf turned into the GUI node that
// holds it; null, the leaf as it was, when no control could be made (a property the control
// refused still leaves it made).
CLWEqItem* host_new_control(eqRegion* region, tree* leaf, FrameworkDocument* framework, const char* class_name);
// The GUI node's item is closed and released and the node's link cleared.
void release_node_item(tree* gui);
// The same for a GUI node being destroyed (its region's tree is going away).
void release_freed_node_item(tree* gui);
// A GUI node passes a position request to its item; any other node does nothing.
void tsOnRequestPositionChange(tree* node, shpPoint offset, shpPoint size_change, shpPoint point);
// The node's box becomes the rectangle with the align point.
void tsSetItemRects(tree* node, shpPoint top_left, shpPoint bottom_right, shpPoint align);
