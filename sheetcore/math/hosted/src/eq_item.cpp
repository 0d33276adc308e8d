// The item a GUI node hosts for a component: layout by alignment, placement, hit test, the
// context menu's alignment commands, the control's size and properties, and its stream.
#include "sheetmath/eq_item.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>

#include "draw/graphics_context.h"
#include "platform/message_texts.h"
#include "resources/language_resources.h"
#include "sheetcore/archive.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/document.h"
#include "sheetcore/serial_exception.h"
#include "compbase/step_messages.h"
#include "lwfc/control_interfaces.h"
#include "lwfc/persist_stream.h"
#include "sheetmath/answer_display.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/control_site_services.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/region_port_edits.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_services.h"
#include "control_size_undo.h"
#include "control_sizing.h"
#include "values/engine_callback.h"
#include "values/records.h"
#include "values/views.h"

TS_IMPLEMENT_CATALOGUED_NAMED(EqItem, "EqItem", tsObject, 1, false);
TS_IMPLEMENT_CATALOGUED(CLWEqItem, EqItem, 1);

namespace {

// The band around an active windowless control that holds its size handles, and their side.
constexpr int kActiveFrame = control_sizing::kBand;
// Context-menu commands: one per alignment kind, and the properties page.
constexpr int kFirstAlignmentCommand = 132;
constexpr int kLastAlignmentCommand = kFirstAlignmentCommand + ALIGN_STAND_ABOVE;
constexpr int kPropertiesCommand = 580;
constexpr unsigned kAlignmentMenu = 280;
// The dispatch id of the ambient background colour.
constexpr int32_t kAmbientBackColor = -501;
// The first generations whose stream carries the alignment.
constexpr uint16_t kFirstCurrentReadForm = 30603;
constexpr uint16_t kOldWriteForm = 30600;

// The size handles in test order.
constexpr int32_t kHandleOrder[] = {HANDLE_BOTTOM,       HANDLE_RIGHT,       HANDLE_LEFT,      HANDLE_TOP,
                                    HANDLE_BOTTOM_RIGHT, HANDLE_BOTTOM_LEFT, HANDLE_TOP_RIGHT, HANDLE_TOP_LEFT};
constexpr int32_t kAllHandles = 0xFF;

// The box grown by d on every side (shrunk for a negative d).
void grow_box(shpBox& b, int d) {
  b.left_dec(d);
  b.top_dec(d);
  b.right_inc(d);
  b.bottom_inc(d);
}

bool inside(const shpRect& r, shpPoint p) {
  return p.x >= r.left() && p.x <= r.right() && p.y >= r.top() && p.y <= r.bottom();
}

// The top node of the region when it is a component node, else null.
tree* component_top(eqRegion* region) {
  tree* top = region != nullptr ? region->topNode() : nullptr;
  return top != nullptr && top->kind() == nk::LOOMWORK ? top : nullptr;
}

// A control's own editing (its script, a file it chose) is a change of the worksheet: marked when
// the control reports its state changed.
void note_control_edit(CLWItem* item, eqRegion* region) {
  IUnknown* control = item != nullptr ? item->control() : nullptr;
  docDocument* doc = region != nullptr ? region->document() : nullptr;
  if (control == nullptr || doc == nullptr) return;
  ts::ComPtr<IPersistStream> persist;
  if (SUCCEEDED(control->QueryInterface(IPersistStream::iid, reinterpret_cast<void**>(persist.ReleaseAndGetAddressOf()))) &&
      persist && persist->IsDirty() == S_OK)
    doc->document_changed(1);
}

}  // namespace

void EqItem::release() {
  if (--references_ <= 0) delete this;
}

CLWEqItem::CLWEqItem() : sizing_(std::make_unique<control_sizing::Drag>()) {}

CLWEqItem::CLWEqItem(eqRegion* region, tree*, FrameworkDocument* document, int offers_alignment)
    : region_(region), offers_(offers_alignment), document_(document), sizing_(std::make_unique<control_sizing::Drag>()) {}

CLWEqItem::~CLWEqItem() { detach_item(); }

CLWEqItem* host_new_control(eqRegion* region, tree* leaf, FrameworkDocument* framework, const char* class_name) {
  auto* item = new CLWEqItem(region, leaf, framework, 0);
  int created = 0;
  try {
    created = item->create_component(class_name);
  } catch (...) {
    created = 0;
  }
  if (created == 0 && item->component_item() == nullptr) {
    delete item;
    return nullptr;
  }
  leaf->ConvertToGUINode();
  item->add_ref();
  SetEqItem(leaf, item);
  return item;
}

void CLWEqItem::detach_item() {
  if (item_ == nullptr) return;
  item_->back_link = nullptr;
  if (item_->client_state == 3 || item_->client_state == 4) item_->client_state = 0;
  delete item_;
  item_ = nullptr;
}

bool CLWEqItem::windowless_active() const {
  return item_ != nullptr && item_->has_client && item_->windowless && item_->client_state == 4;
}

int CLWEqItem::create_component(const char* class_name, CLWItem* adopted) {
  shpPoint at(0, 0);
  if (tree* component = component_top(region_)) {
    if (const tree* gui = component_gui_node(component)) at = gui->box.UL();
  }
  if (region_ != nullptr) at = at + region_->getBox().UL();
  setPosition(at);
  detach_item();
  item_ = adopted != nullptr ? adopted : make_component_item(document_, class_name, at);
  if (item_ == nullptr) return 0;
  item_->back_link = this;
  setExtent(item_->size());
  bool properties_set = true;
  const sAnyval* answer = region_ != nullptr ? region_->GetNumericalAnswer() : nullptr;
  if (answer != nullptr && !is_pseudo_pointer(answer) && (answer->type == Mat || answer->type == UMat)) {
    if ((reinterpret_cast<const sMatrix*>(answer)->_flags & kAnswerTableFlag) != 0) {
      set_alignment(ALIGN_HANG_BELOW, 1);
      properties_set = set_property("ShowIndexLabels", "false") != 0;
    } else {
      set_alignment(ALIGN_CENTRED, 1);
    }
  }
  return properties_set ? 1 : 0;
}

void CLWEqItem::set_alignment(int kind, int offers) {
  if (kind >= 0) alignment_ = kind;
  offers_ = offers;
}

int CLWEqItem::set_property(const char* name, const std::string& value) {
  if (item_ == nullptr) return 0;
  setting_property_ = true;
  const bool done = item_->set_property(name, value);
  setting_property_ = false;
  return done ? 1 : 0;
}

int CLWEqItem::set_property_id(int32_t dispid, int32_t value) {
  if (item_ == nullptr) return 0;
  setting_property_ = true;
  const bool done = item_->set_property_id(dispid, value);
  setting_property_ = false;
  return done ? 1 : 0;
}

void CLWEqItem::on_item_changed() {
  tree* component = component_top(region_);
  tree* gui = component != nullptr ? component_gui_node(component) : nullptr;
  if (gui != nullptr && gui->parent != nullptr && gui->parent->parent == component) {
    region_->drop_cached_picture();
    // The control's face changed (a plot turned by a drag, a table's typing): the region is
    // drawn again now.
    region_->pack_and_invalidate(0);
    if (!setting_property_) {
      RegionPortEdits edits(*region_);
      update_component_ports(component, &edits);
    }
  } else if (!setting_property_ && region_ != nullptr && region_->document() != nullptr) {
    region_->document()->document_changed(1);
  }
  if (item_ != nullptr && item_->size() != docDisplayableObject::getExtent()) {
    invalidate_self(1);
    docDisplayableObject::setExtent(item_->size());
    invalidate_self(1);
  }
}

void CLWEqItem::on_recalculate_request() {
  if (region_ == nullptr) return;
  if (item_ != nullptr && item_->hosts_control()) {
    std::vector<uint8_t> now = item_->state_bytes();
    if (state_kept_ && now != kept_state_) record_control_state(*region_, std::move(kept_state_));
    keep_state(std::move(now));
  }
  region_->Update();
  if (docDocument* doc = region_->document()) doc->UpdateAllViews(HINT_RESULTS);
}

bool CLWEqItem::on_control_message(const char* text) {
  tree* component = component_top(region_);
  if (component == nullptr || text == nullptr) return false;
  region_->eqErrCode(component, text);
  region_->pack_and_invalidate(1);
  return true;
}

void CLWEqItem::position_change_request(shpPoint, shpPoint size_change, shpPoint) {
  if (item_ == nullptr) return;
  const shpPoint now = docDisplayableObject::getExtent();
  item_->set_size(now + size_change);
}

bool CLWEqItem::may_activate() {
  return item_ != nullptr && item_->has_client && !(item_->windowless && item_->client_state == 4) &&
         !item_->always_active;
}

void CLWEqItem::activate() {
  if (item_ != nullptr && item_->always_active) item_->client_state = 4;
}

void CLWEqItem::double_click() {
  if (item_ == nullptr) return;
  item_->open_clicked();
  note_control_edit(item_, region_);
}



void CLWEqItem::close() {
  if (item_ == nullptr) return;
  item_->focused = item_->captured = false;
  if (item_->is_open()) item_->close();
  if (item_->control_active()) item_->deactivate_control();
  if (tree* component = component_top(region_))
    if (tree* gui = component_gui_node(component)) region_->editing_change_made(gui, 1);
}

int CLWEqItem::natural_size(int& width, int& height) {
  if (item_ == nullptr) return 0;
  width = std::max(item_->size().x, 0);
  height = std::max(item_->size().y, 0);
  return 1;
}

int CLWEqItem::context_command(int id) {
  if (item_ == nullptr) return 0;
  if (id > 0 && item_->handle_command(static_cast<uint32_t>(id))) {
    note_control_edit(item_, region_);
    return 1;
  }
  if (id >= kFirstAlignmentCommand && id <= kLastAlignmentCommand) {
    set_alignment(id - kFirstAlignmentCommand, 1);
    if (region_ != nullptr) {
      region_->pack_and_invalidate(0);
      if (docDocument* doc = region_->document()) doc->UpdateAllViews(HINT_REDRAW);
    }
    return 1;
  }
  if (id == kPropertiesCommand) {
    // A control with a sheet of its own in the program's windows shows it.
    if (region_ != nullptr) show_control_property_sheet(*region_);
    if (tree* component = component_top(region_)) {
      RegionPortEdits edits(*region_);
      update_component_ports(component, &edits);
    }
    return 1;
  }
  return 0;
}

void CLWEqItem::add_to_context_menu(ContextMenu& menu) {
  if (item_ == nullptr) return;
  if (offers_ != 0) {
    ContextMenu alignment;
    if (AddMenuToContextMenu(alignment, kAlignmentMenu)) {
      alignment.check(static_cast<uint32_t>(kFirstAlignmentCommand + alignment_));
      menu.append_popup(Msg("CmdAlignment"), std::move(alignment));
    }
  }
  item_->add_menu_entries(menu);
}

ts_pal* CLWEqItem::palette() { return item_ != nullptr && item_->has_client ? item_->palette : nullptr; }

void CLWEqItem::ambient_change() {
  if (item_ != nullptr) item_->OnAmbientPropertyChange(kAmbientBackColor);
}

bool CLWEqItem::message(const ItemMessage& m) {
  if (item_ == nullptr) return false;
  if (sizing_->active() && m.message >= LWM_MOUSEMOVE && m.message <= kItemLastMouseMessage) return sizing_message(m);
  const bool taken = item_->on_message(m);
  // The press the control took holds the mouse until the button is let go.
  if (m.message == LWM_LBUTTONUP) item_->captured = false;
  return taken;
}

int CLWEqItem::pointer_shape(shpPoint p) {
  if (item_ == nullptr || !item_->hosts_control()) return POINTER_NONE;
  if (sizing_->active()) return control_sizing::handle_pointer(sizing_->code());
  if (!windowless_active()) return POINTER_NONE;
  const int code = control_sizing::hit_code(docDisplayableObject::getBox(), p, true);
  if (code == control_sizing::HIT_NOWHERE && !item_->captured) return POINTER_NONE;
  if (control_sizing::is_handle(code) && item_->resizable) return control_sizing::handle_pointer(code);
  if (code == control_sizing::HIT_BODY || item_->captured) {
    if (const int own = item_->pointer_at(p); own != POINTER_NONE) return own;
  }
  return POINTER_ARROW;
}

void CLWEqItem::bring_to_front() {
  if (in_place_active()) item_->window_order = CLWItem::WindowOrder::front;
}

void CLWEqItem::send_to_back() {
  if (in_place_active()) item_->window_order = CLWItem::WindowOrder::back;
}

EqItem* CLWEqItem::clone() const {
  auto copy = std::make_unique<CLWEqItem>(nullptr, nullptr, document_, offers_);
  copy->alignment_ = alignment_;
  copy->docDisplayableObject::setExtent(const_cast<CLWEqItem*>(this)->docDisplayableObject::getExtent());
  if (item_ != nullptr) {
    // The control is copied through its own stream: nothing of the original's state is shared.
    const uint16_t generation = std::end(kWriterGenerations)[-1];
    std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
    try {
      {
        tsArchive out(file.get());
        out.Write_Header(generation);
        out << static_cast<const tsObject*>(item_);
      }
      file->Rewind();
      tsArchive in(file.get());
      if (in.Read_Header()) copy->item_ = static_cast<CLWItem*>(in.ReadObject(&CLWItem::tsclassCLWItem));
    } catch (...) {
      copy->item_ = nullptr;
    }
    if (copy->item_ == nullptr) return nullptr;
    copy->item_->back_link = copy.get();
    copy->docDisplayableObject::setExtent(copy->item_->size());
  }
  return copy.release();
}

void CLWEqItem::node_freed() {
  if (item_ != nullptr && item_->is_open()) item_->close();
  region_ = nullptr;
}

bool CLWEqItem::in_place_active() {
  return item_ != nullptr && item_->has_client && (item_->client_state == 3 || item_->client_state == 4) &&
         !item_->windowless;
}

int CLWEqItem::hit_test(shpPoint p) {
  shpRect r = getBox();
  r.left_dec(1);
  r.top_dec(1);
  r.right_inc(1);
  r.bottom_inc(1);
  if (!inside(r, p)) return 0;
  for (const int32_t handle : kHandleOrder)
    if (inside(r.GetSizeHandle(handle, kActiveFrame), p)) return control_sizing::handle_hit_code(handle);
  shpRect body = r;
  body.left_inc(2);
  body.top_inc(2);
  body.right_dec(2);
  body.bottom_dec(2);
  return inside(body, p) ? control_sizing::HIT_BODY : control_sizing::HIT_BORDER;
}

shpPoint CLWEqItem::getExtent() { return item_ != nullptr ? item_->size() : docDisplayableObject::getExtent(); }

void CLWEqItem::pack(dspIC*) {
  const shpPoint e = getExtent();
  shpBox b(0, 0, e.x, e.y, 0, 0);
  int dy = 0;
  if (alignment_ == ALIGN_CENTRED) dy = -e.y / 2;
  if (alignment_ == ALIGN_STAND || alignment_ == ALIGN_STAND_ABOVE) dy = -e.y;
  b.translate({0, dy});
  b.alignPt(shpPoint(0, 0));
  if (windowless_active()) grow_box(b, kActiveFrame);
  docDisplayableObject::setBox(b);
}

void CLWEqItem::setBox(shpBox b) {
  if (windowless_active()) grow_box(b, -kActiveFrame);
  docDisplayableObject::setBox(b);
  if (item_ != nullptr) item_->move_to(b);
}

void CLWEqItem::on_mouse_down(const shpPoint& point) {
  if (item_ == nullptr) return;
  ++item_->presses;
  if (!item_->hosts_control()) return;
  if (start_sizing(point)) return;
  // What the press and the keys after it change is recorded against the state seen here.
  keep_state(item_->state_bytes());
  if (!item_->control_active()) {
    item_->activate_control();
    invalidate_self(1);
  }
  const bool taken = item_->on_message({LWM_LBUTTONDOWN, 0, message_lparam(point)});
  // The active control has the keyboard; a press it took holds the mouse until the release.
  if (item_->has_client) {
    item_->focused = true;
    item_->captured = taken;
  }
}

bool CLWEqItem::start_sizing(const shpPoint& point) {
  if (!windowless_active() || !item_->resizable) return false;
  const shpRect position = docDisplayableObject::getBox();
  if (!sizing_->start(control_sizing::hit_code(position, point, true), position, point)) return false;
  // The moves and the release of the drag come back to this item.
  item_->captured = true;
  return true;
}

bool CLWEqItem::sizing_message(const ItemMessage& m) {
  const shpPoint p = message_point(m.lparam);
  if (m.message == LWM_MOUSEMOVE) {
    sizing_->move(p);
    invalidate_self(1);
  } else if (m.message == LWM_LBUTTONUP) {
    sizing_->move(p);
    const shpRect r = control_sizing::snapped(*item_, sizing_->code(), sizing_->proposed());
    sizing_->finish();
    item_->captured = false;
    const shpPoint size{r.width(), r.height()};
    if (size != item_->size()) take_size(size);
    invalidate_self(1);
  }
  // Every mouse message belongs to the drag while it lasts.
  return true;
}

void CLWEqItem::take_size(shpPoint size) {
  if (region_ != nullptr) record_control_size(*region_, item_->size());
  control_sizing::resize(*item_, size);
  on_item_changed();
  if (region_ != nullptr) {
    region_->pack_and_invalidate(0);
    if (docDocument* doc = region_->document()) {
      doc->document_changed(1);
      doc->UpdateAllViews(HINT_REDRAW);
    }
  }
}

void CLWEqItem::on_leave() {
  if (item_ == nullptr) return;
  if (sizing_->active()) sizing_->finish();
  item_->focused = item_->captured = false;
  if (!item_->control_active()) return;
  item_->deactivate_control();
  invalidate_self(1);
}

void CLWEqItem::show(dspGraphicsContext* gc) {
  if (item_ == nullptr || gc == nullptr) return;
  const shpRect box = docDisplayableObject::getBox();
  item_->draw(gc, box);
  if (item_->control_active() && !gc->dspIsPrinterOrPreview() && !gc->IsMetafileGC() && !gc->IsMemoryGC())
    gc->dspSizeHandles(shpRect(box.left() - kActiveFrame, box.top() - kActiveFrame, box.right() + kActiveFrame,
                               box.bottom() + kActiveFrame),
                       kAllHandles, kActiveFrame, 1);
  // The outline of the size a sizing drag proposes.
  if (sizing_->active()) {
    const shpRect r = control_sizing::snapped(*item_, sizing_->code(), sizing_->proposed());
    gc->dspBox(r.left(), r.top(), r.right(), r.bottom(), 0);
  }
}

bool CLWEqItem::allows_resizing() const { return item_ != nullptr && item_->resizable; }

void CLWEqItem::resize_by(int dw, int dh) {
  if (item_ == nullptr) return;
  control_sizing::resize(*item_, docDisplayableObject::getExtent() + shpPoint(dw, dh));
  on_item_changed();
}

bool CLWEqItem::has_focus() const { return item_ != nullptr && item_->has_client && item_->focused; }
bool CLWEqItem::has_capture() const { return item_ != nullptr && item_->has_client && item_->captured; }
bool CLWEqItem::integer_property(const char* name, int32_t& value) const {
  std::string text;
  if (item_ == nullptr || !item_->get_property(name, text) || text.empty()) return false;
  char* end = nullptr;
  const long read = std::strtol(text.c_str(), &end, 10);
  if (*end != 0 || read < INT32_MIN || read > INT32_MAX) return false;
  value = static_cast<int32_t>(read);
  return true;
}
void CLWEqItem::set_focus(bool on) {
  if (item_ != nullptr && item_->has_client) item_->focused = on;
}
void CLWEqItem::set_capture(bool on) {
  if (item_ != nullptr && item_->has_client) item_->captured = on;
}

void CLWEqItem::write(tsArchive& ar, uint16_t version) const {
  EqItem::write(ar, version);
  // The region is named only where it is written around this item (a tree written alone names none).
  const tsObject* region = static_cast<const docRegion*>(region_);
  ar << (region != nullptr && ar.IsWritten(region) ? region : nullptr);
  ar << static_cast<const tsObject*>(nullptr);  // the GUI node: written with the tree
  ar << static_cast<const tsObject*>(item_);
  if (version != kOldWriteForm) ar << static_cast<int32_t>(alignment_);
}

void CLWEqItem::read(tsArchive& ar, uint16_t version) {
  EqItem::read(ar, version);
  const uint16_t schema = ar.GetSchema();
  // Only the region being read around the item: a region of its own would belong to nobody.
  tsObject* region = ar.ReadEarlierObject(&docRegion::tsclassdocRegion);
  auto* as_region = dynamic_cast<docRegion*>(region);
  region_ = as_region != nullptr ? as_region->castToEq() : nullptr;
  // The GUI node is written with the tree: a node made here would belong to nobody.
  ar.ReadEarlierObject(&tree::tsclasstree);
  detach_item();
  auto* read_item = static_cast<CLWItem*>(ar.ReadObject(&CLWItem::tsclassCLWItem));
  // A control belongs to one item: a file naming one control twice is damaged.
  if (read_item != nullptr && read_item->back_link != nullptr) throw tsSerialException(tsSerialException::WRONG_REFERENCE);
  item_ = read_item;
  if (item_ != nullptr) {
    item_->back_link = this;
    docDisplayableObject::setExtent(item_->size());
  }
  if (version >= kFirstCurrentReadForm && schema != 0) {
    int32_t alignment = 0;
    ar >> alignment;
    if (alignment < ALIGN_HANG || alignment > ALIGN_STAND_ABOVE) throw tsSerialException(tsSerialException::SHORT_READ);
    alignment_ = alignment;
  }
  if (ar.getDocument() != nullptr) document_ = ar.getDocument()->framework();
}

int hosted_pointer_at(docDocument& doc, shpPoint doc_point) {
  docRegion* current = doc.current_region();
  docRegion* target = current != nullptr && current->has_mouse_capture() ? current : doc.locate(doc_point, 0);
  eqRegion* eq = target != nullptr ? target->castToEq() : nullptr;
  tree* gui = nullptr;
  EqItem* item = eq != nullptr ? eq->windowless_item(gui) : nullptr;
  return item != nullptr ? item->pointer_shape(doc_point - eq->getBox().UL()) : POINTER_NONE;
}

ITsxComponent* CLWEqItem::component_evaluator() { return item_ != nullptr ? item_->evaluator() : nullptr; }

bool CLWEqItem::show_step_message() {
  ITsxComponent* evaluator = item_ != nullptr ? item_->current_evaluator() : nullptr;
  if (evaluator == nullptr) return false;
  ts::ComPtr<ITsxStepMessage> messages;
  std::string text;
  if (FAILED(evaluator->QueryInterface(ITsxStepMessage::iid, reinterpret_cast<void**>(&messages))) || !messages ||
      messages->GetStepMessage(&text) != S_OK)
    return false;
  return on_control_message(text.c_str());
}

namespace {

// The GUI node's item is told how it leaves, then released and the node's link cleared.
void release_item_of(tree* gui, void (EqItem::*leave)()) {
  auto* item = dynamic_cast<EqItem*>(GetEqItem(gui));
  if (item == nullptr) return;
  (item->*leave)();
  SetEqItem(gui, nullptr);
  item->release();
}

}  // namespace

void release_node_item(tree* gui) { release_item_of(gui, &EqItem::close); }

void release_freed_node_item(tree* gui) { release_item_of(gui, &EqItem::node_freed); }

void tsOnRequestPositionChange(tree* node, shpPoint offset, shpPoint size_change, shpPoint point) {
  if (auto* item = dynamic_cast<EqItem*>(GetEqItem(node))) item->position_change_request(offset, size_change, point);
}

void tsSetItemRects(tree* node, shpPoint top_left, shpPoint bottom_right, shpPoint align) {
  if (node != nullptr) node->box = shpBox(top_left, bottom_right, align);
}
