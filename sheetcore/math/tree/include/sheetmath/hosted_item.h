// What an equation asks of the item a GUI node hosts (a component's control), and the node
// operations that reach it. The item is kept by the node; other kinds host nothing.
#pragma once

#include <cstdint>

#include "sheetcore/geometry.h"

class tree;
class dspIC;
class dspGraphicsContext;
struct ITsxComponent;

// Alignment of a hosted control against the equation's baseline.
enum ItemAlignment : int { ALIGN_HANG = 0, ALIGN_CENTRED = 1, ALIGN_STAND = 2, ALIGN_HANG_BELOW = 3, ALIGN_STAND_ABOVE = 4 };

class HostedItem {
 public:
  virtual ~HostedItem() = default;
  // The cursor entered the node (x offset of the press) or left it.
  virtual void on_enter(int /*x_offset*/) {}
  virtual void on_leave() {}
  virtual void on_mouse_down(const shpPoint& /*point*/) {}
  virtual void on_dblclick(const shpPoint& /*point*/) {}
  // Whether the hosted control may be resized, and the resize by a size change.
  virtual bool allows_resizing() const { return false; }
  virtual void resize_by(int /*dw*/, int /*dh*/) {}
  // The control's keyboard focus and mouse capture.
  virtual bool has_focus() const { return false; }
  virtual bool has_capture() const { return false; }
  virtual void set_focus(bool /*on*/) {}
  virtual void set_capture(bool /*on*/) {}
  // In the equation's layout and drawing: the item's alignment (ItemAlignment), its box once
  // laid out (empty: it takes no room), its place, its drawing.
  virtual int alignment() const { return ALIGN_CENTRED; }
  virtual shpBox lay_out_in_equation(dspIC* /*ic*/) { return shpBox(); }
  virtual void place_in_equation(const shpBox& /*box*/) {}
  virtual void draw_in_equation(dspGraphicsContext* /*gc*/) {}
  // A whole-number property of the hosted control by its name (a table's "Height"); false when
  // the control has none.
  virtual bool integer_property(const char* /*name*/, int32_t& /*value*/) const { return false; }
  // The engine's evaluator of the hosted control; null for items without one.
  virtual ITsxComponent* component_evaluator() { return nullptr; }
  // After the equation took an answer that is no error: the message the control gave about the
  // step it completed (its data unreadable this time) becomes the error of its node; false when
  // there is none.
  virtual bool show_step_message() { return false; }
};

// The item a GUI node hosts; null for other nodes and for a GUI node without one.
HostedItem* GetEqItem(const tree* node);
// The item of the control a component equation hosts (`root` the equation's root, its top math
// node a component); null for other equations.
HostedItem* component_hosted_item(tree* root);
// Hangs an item on a GUI node (null detaches); the node does not own it.
void SetEqItem(tree* gui, HostedItem* item);
// The engine's evaluator of the control a GUI node hosts; null for other nodes, stand-ins and
// controls without execution.
ITsxComponent* get_component_interface(const tree* gui);

// The node operations: tell a GUI node's item that the cursor entered or left it, pass it a
// press or a double click (nothing for other nodes).
void node_enter(tree* node, dspIC* context, int x_offset);
void node_leave(tree* node);
void node_mouse_down(tree* node, const shpPoint& point);
void node_dblclick(tree* node, const shpPoint& point);
