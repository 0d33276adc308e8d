#include "sheetmath/component_item.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

#include "control_site.h"
#include "controlbase/class_generations.h"
#include "controlbase/registration.h"
#include "draw/graphics_context.h"
#include "gc_canvas.h"
#include "named_picture.h"
#include "older_class_state.h"
#include "lwfc/class_upgrade.h"
#include "lwfc/control_interfaces.h"
#include "lwfc/exec_interfaces.h"
#include "lwfc/persist_stream.h"
#include "lwfc/service_table.h"
#include "lwfc/verb_interfaces.h"
#include "platform/class_table.h"
#include "platform/guid.h"
#include "platform/stream.h"
#include "sheetcore/application_host.h"
#include "sheetcore/archive.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/document_view.h"
#include "sheetcore/serial_exception.h"
#include "sheetmath/doc_item.h"
#include "sheetmath/eq_item.h"
#include "component_item_record.h"
#include "values/engine_callback.h"

TS_IMPLEMENT_CATALOGUED_NAMED(CLWItem, "CLWItem", tsObject, 0, true);

tsObject* CLWItem::tsCreateStoredObject() {
  auto* item = new CLWItem;
  item->read_as_block_ = true;
  return item;
}

tsRuntimeClass CLWItem::tsclassCLWComboItem = {"CLWComboItem", "CLWComboItem", static_cast<int32_t>(sizeof(CLWItem)),
                                               0, 0, 0, &CLWItem::tsCreateStoredObject, &CLWItem::tsclassCLWItem,
                                               nullptr, 0, nullptr};
tsRuntimeClass CLWItem::tsclassCLWBuddyItem = {"CLWBuddyItem", "CLWBuddyItem", static_cast<int32_t>(sizeof(CLWItem)),
                                               0, 0, 0, &CLWItem::tsCreateStoredObject, &CLWItem::tsclassCLWItem,
                                               nullptr, 0, nullptr};
static TSX_CLASSINIT ts_classinit_CLWComboItem(&CLWItem::tsclassCLWComboItem);
static TSX_CLASSINIT ts_classinit_CLWBuddyItem(&CLWItem::tsclassCLWBuddyItem);
static TSX_CATALOGUEINIT ts_catalogueinit_CLWComboItem(&CLWItem::tsclassCLWComboItem);
static TSX_CATALOGUEINIT ts_catalogueinit_CLWBuddyItem(&CLWItem::tsclassCLWBuddyItem);

const tsRuntimeClass* CLWItem::tsGetRuntimeClass() const {
  return buddy_class_.empty() ? &tsclassCLWComboItem : &tsclassCLWBuddyItem;
}

namespace {

// Port counts an item keeps; a control larger than the worksheet (kWorksheetExtent) is damaged.
constexpr int32_t kMaxPorts = 1024;
// Marks stored port counts followed by the control's state.
constexpr int32_t kStateFollows = 0x40000000;
// Marks stored output counts followed by the buddy's class and state.
constexpr int32_t kBuddyFollows = 0x40000000;
// The longest buddy file name a control gives, and the largest buddy file read.
constexpr uint32_t kBuddyNameSize = 260;
constexpr uint64_t kMaxBuddyFileBytes = 64u << 20;
constexpr uint32_t kMaxStateBytes = 16u << 20;
// The stored block of an item: its state and its buddy's with their lengths and texts.
constexpr uint32_t kMaxBlockBytes = 2 * kMaxStateBytes + (1u << 20);
constexpr const char* kEvaluatorProgId = "TsxComponent.TsxComponent11";
// The ids under which a control's own context-menu commands are offered.
constexpr uint32_t kFirstControlCommand = 12000;
constexpr uint32_t kLastControlCommand = 12025;
// The control's style bit by which it takes mouse and keys itself instead of its buddy.
constexpr int32_t kControlTakesClicks = 4;
// The icon face of a buddy shown as an icon.
constexpr int32_t kBuddyIconSide = 32;

template <class I>
I* query_control(IUnknown* control) {
  void* found = nullptr;
  if (control == nullptr || FAILED(control->QueryInterface(I::iid, &found))) return nullptr;
  return static_cast<I*>(found);
}

// The bytes of a buddy's file; false when it cannot be read or is too large.
bool read_buddy_file(const char* path, std::vector<uint8_t>& bytes) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxBuddyFileBytes) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.resize(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  return in.gcount() == static_cast<std::streamsize>(size);
}

// The generation a control of that class learns it is read or written in.
uint16_t object_version_of(const std::string& class_text, uint16_t version) {
  const std::optional<CLSID> clsid = component_class_of(class_text);
  return clsid ? component_object_version(*clsid, version) : component_object_version(class_text, version);
}

// Calls `use` with the control's interface I when it has one.
template <class I, class Use>
bool with_control(IUnknown* control, Use&& use) {
  I* face = query_control<I>(control);
  if (face == nullptr) return false;
  use(face);
  face->Release();
  return true;
}

// The flags a buddy control gives for its buddy; 0 when it gives none.
uint32_t buddy_flags_of(IUnknown* control) {
  CLSID buddy_class{};
  char name[kBuddyNameSize] = {};
  uint32_t flags = 0;
  HRESULT hr = E_NOINTERFACE;
  with_control<ILWBuddyObject>(control, [&](ILWBuddyObject* face) { hr = face->GetBuddyInfo(&buddy_class, name, sizeof name, &flags); });
  return SUCCEEDED(hr) ? flags : 0;
}

}  // namespace

CLWItem::~CLWItem() { release_control(); }

CLWItem* CLWItem::host_control(const char* class_name) {
  if (class_name == nullptr || *class_name == '\0') return nullptr;
  void* made = nullptr;
  if (FAILED(ts::create_object(class_name, ILWObject::iid, &made)) || made == nullptr) return nullptr;
  auto* object = static_cast<ILWObject*>(made);
  auto* item = new CLWItem(class_name, {64, 48}, 0, 0);
  item->adopt_control(object);
  object->Release();
  return item;
}

CLWItem* CLWItem::host_wizard_choice(const char* wizard_class, shpPoint at) {
  if (wizard_class == nullptr || *wizard_class == '\0') return nullptr;
  void* made = nullptr;
  if (FAILED(ts::create_object(wizard_class, ILWWizard::iid, &made)) || made == nullptr) return nullptr;
  ts::ComPtr<ILWWizard> wizard;
  wizard.Attach(static_cast<ILWWizard*>(made));
  // No window handle is passed: wizards show their pages through the window services lent here.
  ts::ComPtr<ILWWizardServices> lend;
  if (SUCCEEDED(wizard.QueryInterface(lend)) && lend)
    lend->SetWizardServices(ts::make_com<WizardServiceSource>().Get());
  CLSID chosen{};
  if (wizard->InvokeWizard(0, &chosen) != S_OK) return nullptr;
  std::string chosen_class = TsxProgIdOfClass(chosen);
  if (chosen_class.empty()) chosen_class = ts::format_guid(chosen);
  std::unique_ptr<CLWItem> item(host_control(chosen_class.c_str()));
  if (item == nullptr) return nullptr;
  ILWObject* object = query_control<ILWObject>(item->control_);
  if (object == nullptr) return nullptr;
  const bool prepared = wizard->PreInitObject(object) == S_OK;
  if (prepared) {
    item->refresh_from_control();
    item->move_to(shpRect(at.x, at.y, at.x + item->size_.x, at.y + item->size_.y));
    item->place_buddy();
    wizard->PostInitObject(object);
    item->refresh_from_control();
  }
  object->Release();
  return prepared ? item.release() : nullptr;
}

CLWItem* CLWItem::host_made_control(IUnknown* control, const char* class_name) {
  if (class_name == nullptr || *class_name == '\0') return nullptr;
  ILWObject* object = query_control<ILWObject>(control);
  if (object == nullptr) return nullptr;
  auto* item = new CLWItem(class_name, {64, 48}, 0, 0);
  item->adopt_control(object);
  object->Release();
  return item;
}

void CLWItem::adopt_control(IUnknown* control) {
  release_control();
  control_ = control;
  control_->AddRef();
  site_ = ts::make_com<ControlSite>(this).Detach();
  with_control<ILWObject>(control_, [&](ILWObject* object) { object->SetContainerSite(site_); });
  refresh_from_control();
}

void CLWItem::release_buddy() {
  if (buddy_ != nullptr) {
    buddy_->Release();
    buddy_ = nullptr;
  }
  buddy_iconic_ = false;
  buddy_class_.clear();
  stored_buddy_.clear();
}

bool CLWItem::make_buddy(const std::string& buddy_class, const std::vector<uint8_t>* state) {
  void* made = nullptr;
  if (FAILED(ts::create_object(buddy_class, IUnknown::iid, &made)) || made == nullptr) return false;
  auto* object = static_cast<IUnknown*>(made);
  bool loaded = state == nullptr;
  if (state != nullptr)
    with_control<IPersistStream>(object, [&](IPersistStream* persist) {
      IStream* stream = nullptr;
      if (FAILED(ts::create_memory_stream(*state, &stream))) return;
      loaded = SUCCEEDED(persist->Load(stream));
      stream->Release();
    });
  if (!loaded) {
    object->Release();
    return false;
  }
  buddy_ = object;
  buddy_class_ = buddy_class;
  with_control<ILWBuddyObject>(control_, [&](ILWBuddyObject* face) { face->SetBuddyObject(buddy_); });
  return true;
}

void CLWItem::place_buddy() {
  if (control_ == nullptr || buddy_ != nullptr) return;
  CLSID buddy_class{};
  char name[kBuddyNameSize] = {};
  uint32_t flags = 0;
  HRESULT hr = E_NOINTERFACE;
  with_control<ILWBuddyObject>(control_, [&](ILWBuddyObject* face) { hr = face->GetBuddyInfo(&buddy_class, name, sizeof name, &flags); });
  if (FAILED(hr) || buddy_class == CLSID_NULL) return;
  name[kBuddyNameSize - 1] = '\0';
  // A new document, or one made from the named file (a link is kept as a copy).
  if ((flags & LWBUDDY_NEW) != 0 || name[0] == '\0') {
    make_buddy(ts::format_guid(buddy_class), nullptr);
  } else {
    std::vector<uint8_t> bytes;
    if (!read_buddy_file(name, bytes)) return;
    make_buddy(ts::format_guid(buddy_class), &bytes);
  }
  buddy_iconic_ = (flags & LWBUDDY_ICON) != 0;
}

bool CLWItem::is_buddy_control() const {
  return with_control<ILWBuddyObject>(control_, [](ILWBuddyObject*) {});
}

bool CLWItem::clicks_reach_buddy() const {
  if (buddy_ == nullptr) return false;
  int32_t style = 0;
  with_control<ILWObject>(control_, [&](ILWObject* object) {
    if (FAILED(object->GetStyle(&style))) style = 0;
  });
  return (style & kControlTakesClicks) == 0;
}

IUnknown* CLWItem::click_object() const { return clicks_reach_buddy() ? buddy_ : control_; }

void CLWItem::open_clicked() {
  open_ = true;
  // A control without a buddy takes the verb itself (the file components choose their file).
  IUnknown* object = buddy_ == nullptr ? control_ : clicks_reach_buddy() ? buddy_ : nullptr;
  if (object != nullptr) with_control<ILWViewControl>(object, [](ILWViewControl* view) { view->DoVerb(LWVERB_OPEN); });
}

bool CLWItem::run_verb_command(uint32_t id) {
  const int32_t verb = object_verb_of(id & 0xFFFF);
  if (verb < 0 || !is_buddy_control()) return false;
  run_object_verb(verb);
  commands.push_back(id);
  return true;
}

bool CLWItem::run_object_verb(int32_t verb) {
  IUnknown* object = buddy_ != nullptr ? buddy_ : control_;
  if (object == nullptr) return false;
  with_control<ILWViewControl>(object, [&](ILWViewControl* view) { view->DoVerb(verb); });
  return true;
}

bool CLWItem::object_verbs(ObjectVerbs& out) const {
  IUnknown* object = buddy_ != nullptr ? buddy_ : control_;
  if (object == nullptr) return false;
  out = {};
  with_control<ILWVerbs>(object, [&](ILWVerbs* verbs) {
    std::vector<LWVerbInfo> listed;
    if (SUCCEEDED(verbs->EnumVerbs(&listed)))
      for (LWVerbInfo& verb : listed)
        out.verbs.push_back({verb.verb, std::move(verb.name), verb.greyed, verb.on_container_menu});
    if (FAILED(verbs->GetUserType(&out.type))) out.type.clear();
  });
  return true;
}

void CLWItem::release_control() {
  release_buddy();
  if (evaluator_ != nullptr) {
    evaluator_->Initialize(nullptr);
    evaluator_->Release();
    evaluator_ = nullptr;
  }
  if (site_ != nullptr) {
    site_->forget_item();
    site_->Release();
    site_ = nullptr;
  }
  if (control_ != nullptr) {
    control_->Release();
    control_ = nullptr;
  }
}

void CLWItem::refresh_from_control() {
  with_control<ILWViewControl>(control_, [&](ILWViewControl* view) {
    LWSize extent;
    if (SUCCEEDED(view->GetExtent(&extent))) {
      size_ = {std::clamp(extent.cx, 0, kWorksheetExtent), std::clamp(extent.cy, 0, kWorksheetExtent)};
      placed_.setExtent(size_);
    }
  });
  with_control<ILWObjectExec>(control_, [&](ILWObjectExec* exec) {
    int32_t in = 0, out = 0;
    if (SUCCEEDED(exec->GetPortCounts(&in, &out))) {
      inputs_ = std::clamp(in, 0, kMaxPorts);
      outputs_ = std::clamp(out, 0, kMaxPorts);
    }
  });
}

void CLWItem::control_changed(uint32_t change) {
  if ((change & (LWCHANGE_SIZE | LWCHANGE_PORTS)) != 0) refresh_from_control();
  if (back_link != nullptr) back_link->on_item_changed();
  if ((change & LWCHANGE_RECALCULATE) != 0 && back_link != nullptr) back_link->on_recalculate_request();
}

bool CLWItem::control_message(const char* text) { return back_link != nullptr && back_link->on_control_message(text); }

void CLWItem::OnAmbientPropertyChange(int32_t dispid) {
  ambient_changes.push_back(dispid);
  if (control_ == nullptr) return;
  ts::ComPtr<plot3d::IAmbientChange> follower;
  control_->QueryInterface(plot3d::IAmbientChange::iid, reinterpret_cast<void**>(follower.ReleaseAndGetAddressOf()));
  if (follower) follower->OnAmbientPropertyChange(dispid);
}

void CLWItem::activate_control() {
  if (control_ == nullptr) return;
  // An icon is not activated in place.
  if (buddy_iconic() && clicks_reach_buddy()) return;
  with_control<ILWViewControl>(click_object(), [](ILWViewControl* view) { view->DoVerb(LWVERB_UIACTIVATE); });
  client_state = 4;
  windowless = true;
}

void CLWItem::deactivate_control() {
  if (control_ == nullptr) return;
  with_control<ILWViewControl>(control_, [](ILWViewControl* view) { view->DoVerb(LWVERB_HIDE); });
  with_control<ILWViewControl>(buddy_, [](ILWViewControl* view) {
    if (view->IsActive() == S_OK) view->DoVerb(LWVERB_HIDE);
  });
  client_state = 0;
}

bool CLWItem::control_active() const {
  bool active = false;
  for (IUnknown* object : {control_, buddy_})
    with_control<ILWViewControl>(object, [&](ILWViewControl* view) { active = active || view->IsActive() == S_OK; });
  return active;
}

void CLWItem::draw(dspGraphicsContext* gc, const shpRect& r) {
  if (gc == nullptr) return;
  GcCanvas canvas(*gc);
  const LWRect bounds{r.left(), r.top(), r.right(), r.bottom()};
  // A buddy shows in the control's place, as an icon when its control asked for one.
  if (buddy_iconic()) {
    draw_buddy_icon(canvas, bounds);
    return;
  }
  const bool drawn =
      with_control<ILWViewControl>(buddy_, [&](ILWViewControl* view) { view->Draw(&canvas, &bounds); }) ||
      draw_named_picture(*gc, r) ||
      with_control<ILWViewControl>(control_, [&](ILWViewControl* view) { view->Draw(&canvas, &bounds); });
  if (drawn) return;
  canvas.FillRect(bounds, lw_rgb(255, 255, 255));
  canvas.FrameRect(bounds, lw_rgb(128, 128, 128));
  canvas.Text(bounds.left + 2, bounds.top + 2, class_name_.c_str(), lw_rgb(128, 128, 128));
}

bool CLWItem::draw_named_picture(dspGraphicsContext& gc, const shpRect& r) {
  if (buddy_ != nullptr) return false;
  CLSID buddy_class{};
  char name[kBuddyNameSize] = {};
  HRESULT hr = E_NOINTERFACE;
  with_control<ILWBuddyObject>(control_, [&](ILWBuddyObject* face) { hr = face->GetBuddyInfo(&buddy_class, name, sizeof name, nullptr); });
  if (FAILED(hr) || buddy_class != CLSID_NULL) return false;
  name[kBuddyNameSize - 1] = '\0';
  if (name[0] == '\0') return false;
  if (named_picture_ == nullptr) named_picture_ = std::make_unique<NamedPicture>();
  return named_picture_->draw(gc, r, name);
}

void CLWItem::draw_buddy_icon(ILWCanvas& canvas, const LWRect& bounds) const {
  canvas.FillRect(bounds, lw_rgb(255, 255, 255));
  const int32_t left = bounds.left + std::max((bounds.width() - kBuddyIconSide) / 2, 0);
  const LWRect icon{left, bounds.top + 2, left + kBuddyIconSide, bounds.top + 2 + kBuddyIconSide};
  canvas.FillRect(icon, lw_rgb(192, 192, 192));
  canvas.FrameRect(icon, lw_rgb(0, 0, 128));
  std::string label;
  if (std::optional<GUID> id = ts::parse_guid(buddy_class_)) label = TsxProgIdOfClass(*id);
  if (label.empty()) label = buddy_class_;
  canvas.Text(bounds.left + 2, icon.bottom + 2, label.c_str(), lw_rgb(0, 0, 0));
}

ITsxComponent* CLWItem::evaluator() {
  if (evaluator_ != nullptr || control_ == nullptr) return evaluator_;
  void* made = nullptr;
  // A control that evaluates itself (with its inputs' units) needs no adapter.
  if (SUCCEEDED(control_->QueryInterface(ITsxComponent::iid, &made)) && made != nullptr) {
    evaluator_ = static_cast<ITsxComponent*>(made);
    return evaluator_;
  }
  made = nullptr;
  if (FAILED(ts::create_object(kEvaluatorProgId, ITsxComponent::iid, &made)) || made == nullptr) return nullptr;
  evaluator_ = static_cast<ITsxComponent*>(made);
  if (FAILED(evaluator_->Initialize(control_))) {
    evaluator_->Release();
    evaluator_ = nullptr;
  }
  return evaluator_;
}

std::vector<uint8_t> CLWItem::state_bytes() const {
  if (control_ == nullptr) return stored_state_;
  std::vector<uint8_t> bytes;
  with_control<IPersistStream>(control_, [&](IPersistStream* persist) {
    IStream* stream = nullptr;
    if (FAILED(ts::create_memory_stream(&stream))) return;
    if (SUCCEEDED(persist->Save(stream, 0))) bytes = ts::stream_bytes(stream);
    stream->Release();
  });
  return bytes;
}

bool CLWItem::restore_state(const std::vector<uint8_t>& state) {
  if (control_ == nullptr) return false;
  bool loaded = false;
  with_control<IPersistStream>(control_, [&](IPersistStream* persist) {
    IStream* stream = nullptr;
    if (FAILED(ts::create_memory_stream(state, &stream))) return;
    loaded = SUCCEEDED(persist->Load(stream));
    stream->Release();
  });
  if (loaded) refresh_from_control();
  return loaded;
}

CLWItem::CLWItem(const char* class_name, shpPoint size, int inputs, int outputs)
    : class_name_(class_name != nullptr ? class_name : ""), inputs_(inputs), outputs_(outputs) {
  set_size(size);
}

void CLWItem::set_size(shpPoint size) {
  size_ = {std::max(size.x, 0), std::max(size.y, 0)};
  placed_.setExtent(size_);
  const LWSize extent{size_.x, size_.y};
  with_control<ILWViewControl>(control_, [&](ILWViewControl* view) { view->SetExtent(&extent); });
}

void CLWItem::move_to(const shpRect& r) {
  placed_ = r;
  size_ = {std::max(r.width(), 0), std::max(r.height(), 0)};
  const LWSize extent{size_.x, size_.y};
  with_control<ILWViewControl>(control_, [&](ILWViewControl* view) { view->SetExtent(&extent); });
}

bool CLWItem::set_property(const char* name, const std::string& value) {
  if (refuses_properties || name == nullptr) return false;
  if (control_ != nullptr) {
    HRESULT hr = E_NOINTERFACE;
    with_control<ILWProperties>(control_, [&](ILWProperties* props) { hr = props->SetProperty(name, value.c_str()); });
    if (FAILED(hr)) return false;
  }
  properties_[name] = value;
  return true;
}

bool CLWItem::get_property(const char* name, std::string& value) const {
  if (control_ == nullptr || name == nullptr) return false;
  HRESULT hr = E_NOINTERFACE;
  with_control<ILWProperties>(control_, [&](ILWProperties* props) { hr = props->GetProperty(name, &value); });
  return SUCCEEDED(hr);
}

bool CLWItem::set_property_id(int32_t dispid, int32_t value) {
  if (refuses_properties) return false;
  properties_by_id_[dispid] = value;
  return true;
}

namespace {

// A control's merged menu as context-menu entries; commands it disables are left out.
void append_control_entries(const LWMenu& from, ContextMenu& to) {
  for (const LWMenuItem& item : from) {
    if (item.kind == LWMenuItem::separator) {
      to.append_separator();
    } else if (item.kind == LWMenuItem::popup) {
      ContextMenu sub;
      append_control_entries(item.items, sub);
      if (!sub.items.empty()) to.append_popup(item.text, std::move(sub));
    } else if (item.enabled) {
      to.append(item.id, item.text);
      if (item.checked) to.check(item.id);
    }
  }
}

// Whether a control's menu lists object verbs itself.
bool lists_verb_commands(const LWMenu& menu) {
  return std::any_of(menu.begin(), menu.end(), [](const LWMenuItem& item) {
    return item.kind == LWMenuItem::popup ? lists_verb_commands(item.items)
                                          : item.kind == LWMenuItem::command && object_verb_of(item.id) >= 0;
  });
}

}  // namespace

void CLWItem::add_menu_entries(ContextMenu& menu) const {
  for (const auto& [command, text] : menu_entries) menu.append(command, text);
  bool lists_verbs = false;
  with_control<ILWContextMenu>(control_, [&](ILWContextMenu* commands) {
    LWMenu merged;
    if (SUCCEEDED(commands->QueryContextMenu(&merged, 0, kFirstControlCommand, kLastControlCommand, 0))) {
      lists_verbs = lists_verb_commands(merged);
      append_control_entries(merged, menu);
    }
  });
  if (lists_verbs || !is_buddy_control()) return;
  ObjectVerbs verbs;
  const bool has_object = object_verbs(verbs);
  if (!menu.items.empty()) menu.append_separator();
  menu.items.push_back(object_verb_entry(has_object ? &verbs : nullptr));
}

bool CLWItem::handle_command(uint32_t id) {
  if (run_verb_command(id)) return true;
  const uint32_t low = id & 0xFFFF;
  if (control_ != nullptr && low >= kFirstControlCommand && low <= kLastControlCommand) {
    bool done = false;
    with_control<ILWContextMenu>(control_, [&](ILWContextMenu* commands) {
      LWCommandInfo info;
      info.command = low - kFirstControlCommand;
      done = SUCCEEDED(commands->InvokeCommand(&info));
    });
    if (done) commands.push_back(id);
    return done;
  }
  for (const auto& entry : menu_entries)
    if (entry.first == id) {
      commands.push_back(id);
      return true;
    }
  return false;
}

bool CLWItem::on_message(const ItemMessage& m) {
  messages.push_back(m);
  if (control_ == nullptr) return handles_messages;
  if (buddy_iconic() && clicks_reach_buddy()) return false;
  // Points arrive packed as in window messages, in the item's coordinates.
  const shpPoint p = message_point(m.lparam);
  bool handled = false;
  with_control<ILWViewControl>(click_object(), [&](ILWViewControl* view) {
    handled = view->OnWindowMessage(m.message, m.wparam, p.x - placed_.left(), p.y - placed_.top()) == S_OK;
  });
  return handled;
}

namespace {

struct ControlPointerRow {
  int32_t control;
  int item;
};
constexpr ControlPointerRow kControlPointers[] = {
    {LWCURSOR_ARROW, POINTER_ARROW},         {LWCURSOR_IBEAM, POINTER_IBEAM},
    {LWCURSOR_CROSS, POINTER_CROSS},         {LWCURSOR_HAND, POINTER_HAND},
    {LWCURSOR_SIZEWE, POINTER_SIZE_WE},      {LWCURSOR_SIZENS, POINTER_SIZE_NS},
    {LWCURSOR_SIZENWSE, POINTER_SIZE_NWSE},  {LWCURSOR_SIZENESW, POINTER_SIZE_NESW},
    {LWCURSOR_SIZEALL, POINTER_SIZE_ALL},
};

}  // namespace

int CLWItem::pointer_at(shpPoint p) const {
  int32_t shape = LWCURSOR_NONE;
  with_control<ILWViewControl>(click_object(), [&](ILWViewControl* view) {
    if (view->GetCursor(p.x - placed_.left(), p.y - placed_.top(), &shape) != S_OK) shape = LWCURSOR_NONE;
  });
  for (const ControlPointerRow& row : kControlPointers)
    if (row.control == shape) return row.item;
  return POINTER_NONE;
}

void CLWItem::write(tsArchive& ar, uint16_t version) const {
  auto* self = const_cast<CLWItem*>(this);
  StoredComponentItem stored;
  stored.class_name = class_name_;
  // A generation older than the control's class gets the class of its time, with the state
  // that class holds; a class that cannot take the control over is written as it is.
  const std::optional<CLSID> current = control_ != nullptr ? component_class_of(class_name_) : std::nullopt;
  const CLSID then = current ? component_class_in_generation(version, *current) : CLSID{};
  std::optional<std::vector<uint8_t>> older;
  if (then != CLSID_NULL && then != *current) older = state_as_older_class(control_, then, version);
  if (older) {
    stored.class_name = ts::format_guid(then);
    stored.state = std::move(*older);
  } else {
    self->file_version_ = object_version_of(class_name_, version);
    stored.state = state_bytes();
    self->file_version_ = 0;
  }
  stored.buddy_state = stored_buddy_;
  if (buddy_ != nullptr)
    with_control<IPersistStream>(buddy_, [&](IPersistStream* persist) {
      IStream* stream = nullptr;
      if (FAILED(ts::create_memory_stream(&stream))) return;
      if (SUCCEEDED(persist->Save(stream, 0))) stored.buddy_state = ts::stream_bytes(stream);
      stream->Release();
    });
  stored.x = placed_.left();
  stored.y = placed_.top();
  stored.width = size_.x;
  stored.height = size_.y;
  stored.inputs = inputs_;
  stored.outputs = outputs_;
  stored.buddy_class = buddy_class_;
  // The base record's part is empty; the body is one stored block.
  const std::vector<uint8_t> block = encode_item_block(stored);
  if (block.size() > kMaxBlockBytes) throw tsSerialException(tsSerialException::WRONG_REFERENCE);
  ar << static_cast<uint32_t>(block.size());
  ar.Write(block.data(), static_cast<uint32_t>(block.size()), kDocItemBlock);
}

namespace {

// The body of a "CLWItem" record as this program wrote it before the block form.
StoredComponentItem read_own_form(tsArchive& ar) {
  StoredComponentItem stored;
  stored.class_name = ar.Read_String();
  ar >> stored.width >> stored.height >> stored.inputs >> stored.outputs;
  const bool has_state = (stored.inputs & kStateFollows) != 0;
  stored.inputs &= ~kStateFollows;
  const bool has_buddy = (stored.outputs & kBuddyFollows) != 0;
  stored.outputs &= ~kBuddyFollows;
  if (has_state) {
    uint32_t length = 0;
    ar >> length;
    if (length == 0 || length > kMaxStateBytes) throw tsSerialException(tsSerialException::SHORT_READ);
    stored.state.resize(length);
    ar.ReadFull(stored.state.data(), length, "control state");
  }
  if (has_buddy) {
    stored.buddy_class = ar.Read_String();
    uint32_t length = 0;
    ar >> length;
    if (stored.buddy_class.empty() || length > kMaxStateBytes) throw tsSerialException(tsSerialException::SHORT_READ);
    stored.buddy_state.resize(length);
    if (length != 0) ar.ReadFull(stored.buddy_state.data(), length, "buddy state");
  }
  return stored;
}

StoredComponentItem read_block_form(tsArchive& ar) {
  uint32_t length = 0;
  ar >> length;
  if (length > kMaxBlockBytes) throw tsSerialException(tsSerialException::SHORT_READ);
  std::vector<uint8_t> block(length);
  if (length != 0) ar.ReadFull(block.data(), length, kDocItemBlock);
  StoredComponentItem stored;
  if (!decode_item_block(block, stored)) throw tsSerialException(tsSerialException::SHORT_READ);
  return stored;
}

}  // namespace

void CLWItem::read(tsArchive& ar, uint16_t version) {
  StoredComponentItem stored = read_as_block_ ? read_block_form(ar) : read_own_form(ar);
  const int32_t w = stored.width, h = stored.height, in = stored.inputs, out = stored.outputs;
  if (w < 0 || h < 0 || w > kWorksheetExtent || h > kWorksheetExtent || in < 0 || out < 0 || in > kMaxPorts ||
      out > kMaxPorts || stored.state.size() > kMaxStateBytes || stored.buddy_state.size() > kMaxStateBytes ||
      (stored.buddy_class.empty() && !stored.buddy_state.empty()))
    throw tsSerialException(tsSerialException::SHORT_READ);
  class_name_ = std::move(stored.class_name);
  std::vector<uint8_t> state = std::move(stored.state);
  const bool has_buddy = !stored.buddy_class.empty();
  std::string buddy_class = std::move(stored.buddy_class);
  std::vector<uint8_t> buddy_state = std::move(stored.buddy_state);
  release_control();
  stored_state_.clear();
  size_ = {w, h};
  placed_.setExtent(size_);
  inputs_ = in;
  outputs_ = out;
  // A registered class gets its control back with its state; any other keeps the state as read.
  void* made = nullptr;
  if (SUCCEEDED(ts::create_object(class_name_, ILWObject::iid, &made)) && made != nullptr) {
    auto* object = static_cast<ILWObject*>(made);
    adopt_control(object);
    object->Release();
    file_version_ = object_version_of(class_name_, version);
    bool loaded = state.empty();
    if (!state.empty())
      with_control<IPersistStream>(control_, [&](IPersistStream* persist) {
        IStream* stream = nullptr;
        if (FAILED(ts::create_memory_stream(state, &stream))) return;
        loaded = SUCCEEDED(persist->Load(stream));
        stream->Release();
      });
    file_version_ = 0;
    if (!loaded) {
      // A state the control refuses is kept as read, with the stand-in's face.
      release_control();
      stored_state_ = std::move(state);
      if (has_buddy) {
        buddy_class_ = std::move(buddy_class);
        stored_buddy_ = std::move(buddy_state);
      }
      return;
    }
    upgrade_control_class();
    refresh_from_control();
    set_size({w, h});
    // A buddy that cannot be made here is kept as read.
    if (has_buddy && !make_buddy(buddy_class, buddy_state.empty() ? nullptr : &buddy_state)) {
      buddy_class_ = std::move(buddy_class);
      stored_buddy_ = std::move(buddy_state);
    }
    // The control, read back, tells again how its buddy shows.
    if (buddy_ != nullptr) buddy_iconic_ = (buddy_flags_of(control_) & LWBUDDY_ICON) != 0;
    return;
  }
  stored_state_ = std::move(state);
  if (has_buddy) {
    buddy_class_ = std::move(buddy_class);
    stored_buddy_ = std::move(buddy_state);
  }
}

void CLWItem::upgrade_control_class() {
  const std::optional<CLSID> stored = component_class_of(class_name_);
  if (!stored) return;
  const CLSID current = component_class_in_generation(kNewestComponentGeneration, *stored);
  if (current == CLSID_NULL || current == *stored) return;
  IUnknown* made = nullptr;
  with_control<ILWClassUpgrade>(control_, [&](ILWClassUpgrade* old) {
    if (FAILED(old->UpgradeTo(current, &made))) made = nullptr;
  });
  if (made == nullptr) return;
  adopt_control(made);
  made->Release();
  class_name_ = ts::format_guid(current);
}

CLWItem* make_component_item(FrameworkDocument* document, const char* class_name, shpPoint at) {
  if (ComponentItemMaker* maker = application_host().component_items(); maker != nullptr)
    return maker->make(document, class_name, at);
  if (class_name == nullptr || *class_name == '\0') return nullptr;
  if (TsxHasWizardKey(class_name)) return CLWItem::host_wizard_choice(class_name, at);
  if (CLWItem::is_user_component(class_name)) return CLWItem::host_user_component(class_name, at);
  if (CLWItem* hosted = CLWItem::host_control(class_name)) {
    hosted->place_buddy();
    const shpPoint size = hosted->size();
    hosted->move_to(shpRect(at.x, at.y, at.x + size.x, at.y + size.y));
    return hosted;
  }
  auto* item = new CLWItem(class_name, {64, 48}, 1, 1);
  item->move_to(shpRect(at.x, at.y, at.x + 64, at.y + 48));
  return item;
}
