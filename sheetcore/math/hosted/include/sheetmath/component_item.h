// The component item a document makes for a control class. For a registered control class it
// hosts the control: made by class name, sited, sized, drawn, activated, given mouse and keys,
// its properties set and its state kept in the item's stream. For a class not registered here
// it is a stand-in of fixed size and port counts that records what is asked of it and keeps the
// control's stored state unchanged. Documents make items through the factory, which tests and
// hosts may replace.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "resources/language_resources.h"
#include "sheetcore/geometry.h"
#include "sheetcore/runtime_class.h"
#include "sheetmath/object_verb_menu.h"

class CLWEqItem;
class ControlSite;
class FrameworkDocument;
class dspGraphicsContext;
class NamedPicture;
class ts_pal;
class ILWCanvas;
struct LWRect;
struct ITsxComponent;
struct IUnknown;

// A mouse or menu message passed to a control. A mouse message carries its point in lparam as
// window messages do: x in the low 16 bits, y in the next 16, each a signed 16-bit number.
struct ItemMessage {
  uint32_t message = 0;
  uintptr_t wparam = 0;
  intptr_t lparam = 0;
};

inline intptr_t message_lparam(shpPoint p) {
  return static_cast<intptr_t>(static_cast<uint16_t>(p.x) | static_cast<uint32_t>(static_cast<uint16_t>(p.y)) << 16);
}
inline shpPoint message_point(intptr_t lparam) {
  return {static_cast<int16_t>(lparam & 0xFFFF), static_cast<int16_t>((lparam >> 16) & 0xFFFF)};
}
// The mouse messages run from the move (LWM_MOUSEMOVE) to this one.
inline constexpr uint32_t kItemLastMouseMessage = 0x209;

class CLWItem : public tsObject {
 public:
  // The classes of its record: "CLWItem", whose files this program wrote before, and the ones
  // it writes, "CLWComboItem" or, with a buddy, "CLWBuddyItem".
  static tsRuntimeClass tsclassCLWItem;
  static tsRuntimeClass tsclassCLWComboItem;
  static tsRuntimeClass tsclassCLWBuddyItem;
  static tsObject* tsCreateObject();
  static tsObject* tsCreateStoredObject();
  const tsRuntimeClass* tsGetRuntimeClass() const override;

  CLWItem() = default;
  CLWItem(const char* class_name, shpPoint size, int inputs, int outputs);
  ~CLWItem() override;
  CLWItem(const CLWItem&) = delete;
  CLWItem& operator=(const CLWItem&) = delete;

  // An item hosting a new control of a registered class (ProgID or "{CLSID}"); null when the
  // class is not registered or makes no control.
  static CLWItem* host_control(const char* class_name);
  // An item hosting a control already made (a reference of its own) of the class; null when
  // the control is no component.
  static CLWItem* host_made_control(IUnknown* control, const char* class_name);
  // The item of the control that the wizard of a class (one with the wizard marker) chooses,
  // prepared by the wizard before and after it is placed at `at`; null when the user cancels,
  // the wizard refuses or the chosen class makes no control.
  static CLWItem* host_wizard_choice(const char* wizard_class, shpPoint at);
  // Whether a class (ProgID or "{CLSID}") is a user component (the "TSUserComp" marker).
  static bool is_user_component(const char* class_name);
  // The item of a user component: the user-component control loaded by its helper from the
  // component's registered file, with the buddy its file keeps, placed at `at`; null when the
  // helper or control cannot be made or the file cannot be loaded.
  static CLWItem* host_user_component(const char* class_name, shpPoint at);
  bool hosts_control() const { return control_ != nullptr; }
  // The hosted control (no reference added); null for a stand-in.
  IUnknown* control() const { return control_; }
  // The second object beside a control that works on a document of another kind (its buddy):
  // made on placement for the class the control names (new, or read from the named file),
  // handed to the control, drawn in the control's place and kept in the item's stream. Null
  // when the control names none or its class cannot be made here.
  IUnknown* buddy() const { return buddy_; }
  // Placement of a new item: the buddy link.
  void place_buddy();
  // A buddy the control asked to be shown as an icon: drawn as its class's icon and label,
  // never activated in place (a double click opens it).
  bool buddy_iconic() const { return buddy_ != nullptr && buddy_iconic_; }
  // Whether mouse and keys reach the buddy: they do while there is one, unless the control's
  // style has the bit of value 4 (the control takes them itself).
  bool clicks_reach_buddy() const;
  // In-place activation: an active control (or the buddy that takes the clicks) takes mouse
  // and keys.
  void activate_control();
  void deactivate_control();
  bool control_active() const;
  // A double click: the open verb on the object that takes the clicks.
  void open_clicked();
  // The object verbs of a buddy control's menu (commands 57872 to 57887): verb id - 57872 on the
  // buddy (the control while it has none); false for other commands or another control.
  bool run_verb_command(uint32_t id);
  // The verbs and short type name of the object verbs run on (the buddy, else the control); an
  // object without a verb list offers none. False for a stand-in.
  bool object_verbs(ObjectVerbs& out) const;
  // Runs a verb on that object; false for a stand-in.
  bool run_object_verb(int32_t verb);
  // Draws the control into `r` (a stand-in: a frame with the class name).
  void draw(dspGraphicsContext* gc, const shpRect& r);
  // What the control told its site (redraw, size, ports, style).
  void control_changed(uint32_t change);
  // A message the control shows on its region (a stopped drawing); false without a region.
  bool control_message(const char* text);
  // The worksheet generation being read or written (0 outside).
  uint16_t file_version() const { return file_version_; }
  // The engine's evaluator of the control: the control itself when it answers ITsxComponent,
  // else an adapter made on first use; null for a stand-in or when the
  // adapter cannot be made.
  ITsxComponent* evaluator();
  // The evaluator made so far (none made here).
  ITsxComponent* current_evaluator() const { return evaluator_; }
  // The control's stored state: its property stream, or the bytes read for a class that is not
  // registered here.
  std::vector<uint8_t> state_bytes() const;
  // The hosted control takes back a state state_bytes gave; false for a stand-in or a state
  // the control refuses.
  bool restore_state(const std::vector<uint8_t>& state);

  const std::string& class_name() const { return class_name_; }
  shpPoint size() const { return size_; }
  // Takes a size (negatives as 0), keeping its position.
  void set_size(shpPoint size);
  // Moves the item to a rectangle (its size follows).
  void move_to(const shpRect& r);
  const shpRect& placed() const { return placed_; }
  int inputs() const { return inputs_; }
  int outputs() const { return outputs_; }

  // The open verb, the open query and close.
  void open() { open_ = true; }
  bool is_open() const { return open_; }
  void close() { open_ = false; }

  // A property put through the control's dispatch; false when the control refuses it.
  bool set_property(const char* name, const std::string& value);
  // A property of the control read by its name; false when it has none (or there is no control).
  bool get_property(const char* name, std::string& value) const;
  const std::map<std::string, std::string>& properties() const { return properties_; }
  // A 32-bit integer property put by its dispatch id.
  bool set_property_id(int32_t dispid, int32_t value);
  const std::map<int32_t, int32_t>& properties_by_id() const { return properties_by_id_; }
  bool refuses_properties = false;

  // The client item: its state (3 and 4 in place), windowless flag, always active when visible,
  // focus and capture; whether the control may be resized.
  bool has_client = true;
  int client_state = 0;
  bool windowless = false;
  bool always_active = false;
  bool focused = false;
  bool captured = false;
  bool resizable = true;
  int presses = 0;
  // The client item's palette (not owned), or none.
  ts_pal* palette = nullptr;
  // Where the control's in-place window was last moved in the window stacking order.
  enum class WindowOrder { unchanged, front, back };
  WindowOrder window_order = WindowOrder::unchanged;

  // The item's own context-menu entries, and the commands it was given (those it knows). A
  // buddy control's menu ends with the entry of the object verbs (object_verb_entry) unless
  // the control lists verbs itself.
  std::vector<std::pair<uint32_t, std::string>> menu_entries;
  void add_menu_entries(ContextMenu& menu) const;
  bool handle_command(uint32_t id);
  std::vector<uint32_t> commands;

  // An ambient property changed: recorded (dispatch ids) and told to a control that follows
  // its container's ambients.
  void OnAmbientPropertyChange(int32_t dispid);
  std::vector<int32_t> ambient_changes;

  // Messages passed to the control; it handles them when `handles_messages` is set.
  bool on_message(const ItemMessage& m);
  // The pointer shape (ItemPointer) the control asks for at a point in the item's coordinates;
  // POINTER_NONE when it leaves the shape to the container.
  int pointer_at(shpPoint p) const;
  std::vector<ItemMessage> messages;
  bool handles_messages = false;

  CLWEqItem* back_link = nullptr;

  // The record's body: one stored block (a 32-bit length and its bytes, component_item_record.h).
  // The "CLWItem" record read instead: class name, width, height, inputs, outputs; with a
  // control's state, the inputs carry a flag and the state follows as a 32-bit length and its
  // bytes; with a buddy, the outputs carry a flag and its class text, 32-bit length and bytes
  // come last.
  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;

 private:
  std::string class_name_;
  shpPoint size_{64, 48};
  shpRect placed_;
  int inputs_ = 1;
  int outputs_ = 1;
  bool open_ = false;
  std::map<std::string, std::string> properties_;
  std::map<int32_t, int32_t> properties_by_id_;
  void adopt_control(IUnknown* control);
  void release_control();
  void refresh_from_control();
  // A control of a class an older generation used becomes the control of the class that took
  // its place, with its state; one that cannot keeps its class.
  void upgrade_control_class();
  void release_buddy();
  // Makes the buddy of a class from its stored bytes (none: new) and hands it to the control;
  // false when the class cannot be made or refuses the bytes.
  bool make_buddy(const std::string& buddy_class, const std::vector<uint8_t>* state);
  IUnknown* control_ = nullptr;     // one reference
  // The object mouse, keys and verbs reach (see clicks_reach_buddy).
  IUnknown* click_object() const;
  void draw_buddy_icon(ILWCanvas& canvas, const LWRect& bounds) const;
  bool is_buddy_control() const;
  IUnknown* buddy_ = nullptr;       // one reference
  bool buddy_iconic_ = false;
  std::string buddy_class_;
  std::vector<uint8_t> stored_buddy_;  // of a buddy class not made here
  // The picture file a buddy control names without a class, drawn in its place.
  std::unique_ptr<NamedPicture> named_picture_;
  bool draw_named_picture(dspGraphicsContext& gc, const shpRect& r);
  ControlSite* site_ = nullptr;     // one reference
  ITsxComponent* evaluator_ = nullptr;  // one reference
  std::vector<uint8_t> stored_state_;  // of a class not registered here
  uint16_t file_version_ = 0;
  bool read_as_block_ = false;  // made for a record that holds its body as a block
};

// A window layer's maker of component items, offered by its application host
// (ApplicationHost::component_items()): the item of a class at a position, null when the class
// cannot be made.
class ComponentItemMaker {
 public:
  virtual ~ComponentItemMaker() = default;
  virtual CLWItem* make(FrameworkDocument* document, const char* class_name, shpPoint at) = 0;
};
// The application host's item; without a maker, for a class with a wizard the wizard's choice
// (null when it cancels), else the item hosting a registered control of the class, else a
// 64 x 48 stand-in with one input and one output for any non-empty class name.
CLWItem* make_component_item(FrameworkDocument* document, const char* class_name, shpPoint at);
