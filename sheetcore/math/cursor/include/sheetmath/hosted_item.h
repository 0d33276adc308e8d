// What an equation asks of the item a GUI node hosts (a component's control), and the node
// operations that reach it. The item is kept by the node; other kinds host nothing.
#pragma once

#include "sheetcore/geometry.h"

class tree;
class dspIC;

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
};

// The item a GUI node hosts; null for other nodes and for a GUI node without one.
HostedItem* GetEqItem(const tree* node);
// Hangs an item on a GUI node (null detaches); the node does not own it.
void SetEqItem(tree* gui, HostedItem* item);

// The node operations: tell a GUI node's item that the cursor entered or left it, pass it a
// press or a double click (nothing for other nodes).
void node_enter(tree* node, dspIC* context, int x_offset);
void node_leave(tree* node);
void node_mouse_down(tree* node, const shpPoint& point);
void node_dblclick(tree* node, const shpPoint& point);
