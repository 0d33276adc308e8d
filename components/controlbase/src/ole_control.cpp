#include "controlbase/ole_control.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "controlbase/class_generations.h"
#include "platform/access_site.h"

namespace {

// Process-wide: every control of the framework numbers its names from one counter.
std::atomic<int> g_control_name_counter{0};

// Ports the default step test looks at, of each kind.
constexpr int32_t kExaminedPorts = 8;
constexpr size_t kCommandTableSize = 24;
// Menu texts are carried over up to this length.
constexpr size_t kMenuTextLimit = 31;
// Skip bytes beyond this are damage, not data.
constexpr int32_t kMaxSkipBytes = 16 << 20;

// Commands of the first popup, depth first, at most the table's size.
void fill_command_table(const LWMenu& items, std::vector<uint32_t>& table) {
  for (const LWMenuItem& item : items) {
    if (table.size() >= kCommandTableSize) return;
    if (item.kind == LWMenuItem::command) table.push_back(item.id);
    else if (item.kind == LWMenuItem::popup) fill_command_table(item.items, table);
  }
}

const LWMenu* first_popup(const LWMenu& menu) {
  for (const LWMenuItem& item : menu)
    if (item.kind == LWMenuItem::popup) return &item.items;
  return nullptr;
}

// The generation a program of that name writes, by its file name.
uint32_t version_of_program(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (name.size() > 4 && name.ends_with(".exe")) name.resize(name.size() - 4);
  if (name == "tessary") return 30800;
  for (const char* older : {"linkweaver", "weftdesk", "tsryd", "tsry"})
    if (name == older) return 30600;
  return kNewestComponentGeneration;
}

}  // namespace

CLWOleControl::CLWOleControl() = default;

CLWOleControl::~CLWOleControl() {
  DeletePropPages();
  SetExecContainer(nullptr);
}

void CLWOleControl::reset_name_counter() { g_control_name_counter = 0; }

void* CLWOleControl::query_more(REFIID riid) {
  if (riid == ILWObject::iid) return static_cast<ILWObject*>(this);
  if (riid == ILWObject3::iid) return static_cast<ILWObject3*>(this);
  if (riid == ILWContextMenu::iid) return static_cast<ILWContextMenu*>(this);
  if (riid == ILWPropSheet::iid) return static_cast<ILWPropSheet*>(this);
  if (riid == ILWProperties::iid) return static_cast<ILWProperties*>(this);
  if (riid == ILWViewControl::iid) return static_cast<ILWViewControl*>(this);
  return nullptr;
}

ts::access::Gate* CLWOleControl::access_gate() const { return ts::access::gate_of_site(site_.Get()); }

HRESULT CLWOleControl::SetContainerSite(ILWContainer* site) {
  if (site == nullptr) return E_POINTER;
  // The previous site's interfaces go first, then the new site's are asked for.
  if (exec_) SetExecContainer(nullptr);
  exec_.Reset();
  notify_.Reset();
  site_.Reset();
  site_ = ts::ComPtr<ILWContainer>(site);
  void* found = nullptr;
  if (SUCCEEDED(site->QueryInterface(ILWItemContainer::iid, &found)))
    notify_.Attach(static_cast<ILWItemContainer*>(found));
  found = nullptr;
  if (SUCCEEDED(site->QueryInterface(ILWItemContainerExec::iid, &found))) {
    exec_.Attach(static_cast<ILWItemContainerExec*>(found));
    SetExecContainer(exec_.Get());
  }
  return S_OK;
}

HRESULT CLWOleControl::GetContainerSite(ILWContainer** site) {
  if (site == nullptr) return E_INVALIDARG;
  *site = nullptr;
  if (!site_) return E_NOTIMPL;
  *site = site_.Get();
  (*site)->AddRef();
  return S_OK;
}

HRESULT CLWOleControl::GetStyle(int32_t* style) {
  if (style == nullptr) return E_INVALIDARG;
  *style = this->style();
  return S_OK;
}

HRESULT CLWOleControl::GetIcon(uint32_t* icon) {
  if (icon == nullptr) return E_INVALIDARG;
  *icon = icon_;
  return icon_ == 0 ? E_NOTIMPL : S_OK;
}

HRESULT CLWOleControl::GetName(char* buffer, uint32_t size) {
  if (buffer == nullptr) return E_INVALIDARG;
  const int n = ++g_control_name_counter;
  const std::string name = label_ + std::to_string(n);
  if (name.size() + 1 > size) {
    if (size > 0) {
      std::memcpy(buffer, name.data(), size - 1);
      buffer[size - 1] = '\0';
    }
    return E_OUTOFMEMORY;
  }
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  return S_OK;
}

HRESULT CLWOleControl::SetDocumentPath(const char* path) {
  try {
    OnSetDocumentPath(path);
  } catch (...) {
  }
  return S_OK;
}

void CLWOleControl::SetNumInputs(int32_t count) {
  CLWComponentBase::SetNumInputs(count);
  if (site_) PortsChanged();
}

void CLWOleControl::SetNumOutputs(int32_t count) {
  CLWComponentBase::SetNumOutputs(count);
  if (site_) PortsChanged();
}

void CLWOleControl::SetLWObjectStyle(int32_t style) {
  CLWComponentBase::SetLWObjectStyle(style);
  if (site_) NotifyChanged(LWCHANGE_STYLE);
}

void CLWOleControl::NotifyChanged(uint32_t change) {
  if (notify_) notify_->NotifyChanged(object_unknown(), change);
}

void CLWOleControl::request_state(int32_t state) {
  if (exec_) exec_->RequestExecState(object_unknown(), state);
}

std::string CLWOleControl::GetAppRegistryKey(LWRegistryRoot root) const {
  if (!site_ || root == LWRegistryRoot::classes_root) return {};
  ILWApp* app = nullptr;
  if (FAILED(site_->GetApp(&app)) || app == nullptr) return {};
  char key[255] = {};
  const HRESULT hr = app->GetRegistryKey(key, sizeof key);
  app->Release();
  if (FAILED(hr)) return {};
  key[sizeof key - 1] = '\0';
  return (root == LWRegistryRoot::local_machine ? "SOFTWARE\\" : "Software\\") + std::string(key);
}

bool CLWOleControl::GetComponentLabel(std::string& label) const {
  if (!notify_) return false;
  LWItemInfo info;
  if (FAILED(notify_->GetItemInfo(const_cast<CLWOleControl*>(this)->object_unknown(), &info))) return false;
  info.label[sizeof info.label - 1] = '\0';
  label = info.label;
  return true;
}

bool CLWOleControl::container_is(REFCLSID clsid) const {
  CLSID id{};
  return site_ && SUCCEEDED(site_->GetClassID(&id)) && id == clsid;
}

bool CLWOleControl::QueryVersion(uint32_t& version) const {
  if (site_) {
    void* found = nullptr;
    if (SUCCEEDED(site_->QueryInterface(ILWContainer2::iid, &found)) && found != nullptr) {
      auto* files = static_cast<ILWContainer2*>(found);
      uint32_t v = 0;
      version = SUCCEEDED(files->GetFileVersion(&v)) ? v : kNewestComponentGeneration;
      files->Release();
      return true;
    }
  }
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || !program.has_filename()) {
    version = kNewestComponentGeneration;
    return false;
  }
  version = version_of_program(program.filename().string());
  return true;
}

bool CLWOleControl::OnExecStepEnabled() {
  bool any_input = false, any_output = false;
  return in_ports_.ConnectedReady(any_input, kExaminedPorts) && out_ports_.ConnectedReady(any_output, kExaminedPorts) &&
         any_input;
}

void CLWOleControl::DoPropExchange(CPropExchange& px) {
  const uint32_t major = px.GetVersion() >> 16;
  ExchangeBaseProperties(px, major < 9 ? 1 : 10, major >= 9 || px.IsLoading() ? &skip_bytes_ : nullptr);
  if (px.IsLoading() && (skip_bytes_ < 0 || skip_bytes_ > kMaxSkipBytes)) skip_bytes_ = 0;
}

HRESULT CLWOleControl::Load(IStream* stream) {
  skip_bytes_ = 0;
  if (HRESULT hr = CLWComponentBase::Load(stream); FAILED(hr)) return hr;
  uint32_t version = 0;
  QueryVersion(version);
  if (version >= 30900 && skip_bytes_ > 0) {
    std::vector<uint8_t> skipped(static_cast<size_t>(skip_bytes_));
    uint32_t got = 0;
    if (FAILED(stream->Read(skipped.data(), static_cast<uint32_t>(skipped.size()), &got)) || got != skipped.size())
      return E_FAIL;
  }
  return S_OK;
}

// Context menu.

void CLWOleControl::LoadContextMenu(LWMenu menu) {
  menu_ = std::move(menu);
  commands_.clear();
  if (const LWMenu* popup = first_popup(menu_)) fill_command_table(*popup, commands_);
}

void CLWOleControl::merge_menu(const LWMenu& source, LWMenu& target, uint32_t index, uint32_t& next_id) {
  for (size_t i = 0; i < source.size(); ++i) {
    const LWMenuItem& from = source[i];
    LWMenuItem to;
    to.kind = from.kind;
    to.text = from.text.substr(0, kMenuTextLimit);
    if (from.kind == LWMenuItem::popup) {
      merge_menu(from.items, to.items, 0, next_id);
    } else if (from.kind == LWMenuItem::command) {
      LWMenuItem current = from;
      OnUpdateCommand(current);
      to.enabled = current.enabled;
      to.checked = current.checked;
      to.id = next_id++;
    }
    const size_t at = std::min(static_cast<size_t>(index) + i, target.size());
    target.insert(target.begin() + static_cast<ptrdiff_t>(at), std::move(to));
  }
}

HRESULT CLWOleControl::QueryContextMenu(LWMenu* menu, uint32_t index, uint32_t first, uint32_t, uint32_t) {
  if (menu == nullptr) return E_INVALIDARG;
  const LWMenu* popup = first_popup(menu_);
  if (popup == nullptr) return E_FAIL;
  uint32_t next = first;
  merge_menu(*popup, *menu, index, next);
  return S_OK;
}

HRESULT CLWOleControl::InvokeCommand(const LWCommandInfo* info) {
  if (info == nullptr) return E_INVALIDARG;
  if (info->command < commands_.size()) OnCommand(commands_[info->command]);
  return S_OK;
}

// Property pages.

HRESULT CLWOleControl::AddPages(LWAddPageFn add, void* data) {
  if (add == nullptr) return E_INVALIDARG;
  if (pages_.empty()) pages_ = ConstructPropPages();
  for (auto& page : pages_) {
    page->Added(false);
    if (!page->OnPropInit(this)) continue;
    page->Added(true);
    if (!add(page->info(), data)) page->Added(false);
  }
  return S_OK;
}

HRESULT CLWOleControl::ApplyPages() {
  for (auto& page : pages_)
    if (page->WasAdded()) page->OnPropApply(this);
  NotifyChanged(LWCHANGE_REDRAW);
  return S_OK;
}

HRESULT CLWOleControl::ReleasePages() {
  DeletePropPages();
  return S_OK;
}

void CLWOleControl::DeletePropPages() { pages_.clear(); }

// Properties.

HRESULT CLWOleControl::GetProperty(const char* name, std::string* value) {
  if (name == nullptr || value == nullptr) return E_POINTER;
  return get_property(name, *value) ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT CLWOleControl::SetProperty(const char* name, const char* value) {
  if (name == nullptr || value == nullptr) return E_POINTER;
  bool refused = false;
  if (!put_property(name, value, refused)) return DISP_E_UNKNOWNNAME;
  if (refused) return DISP_E_TYPEMISMATCH;
  SetModifiedFlag();
  NotifyChanged(LWCHANGE_REDRAW);
  return S_OK;
}

// Face.

void CLWOleControl::OnDraw(ILWCanvas& canvas, const LWRect& bounds) {
  canvas.FillRect(bounds, lw_rgb(255, 255, 255));
  canvas.FrameRect(bounds, lw_rgb(0, 0, 0));
  canvas.Text(bounds.left + 4, bounds.top + 4, label_.c_str(), lw_rgb(0, 0, 0));
}

HRESULT CLWOleControl::Draw(ILWCanvas* canvas, const LWRect* bounds) {
  if (canvas == nullptr || bounds == nullptr) return E_POINTER;
  OnDraw(*canvas, *bounds);
  return S_OK;
}

HRESULT CLWOleControl::GetExtent(LWSize* size) {
  if (size == nullptr) return E_POINTER;
  *size = extent_;
  return S_OK;
}

HRESULT CLWOleControl::SetExtent(const LWSize* size) {
  if (size == nullptr) return E_POINTER;
  if (size->cx < 0 || size->cy < 0) return E_INVALIDARG;
  extent_ = *size;
  return S_OK;
}

HRESULT CLWOleControl::OnWindowMessage(uint32_t message, uintptr_t wparam, int32_t x, int32_t y) {
  if (!active_) return S_FALSE;
  const bool key = message >= LWM_KEYDOWN && message <= LWM_CHAR;
  bool handled = false;
  if (message == LWM_CONTEXTMENU)
    handled = OnContextMenu(x, y);
  else
    handled = key ? OnKey(message, wparam) : OnMouse(message, x, y);
  return handled ? S_OK : S_FALSE;
}

HRESULT CLWOleControl::GetCursor(int32_t x, int32_t y, int32_t* cursor) {
  if (cursor == nullptr) return E_POINTER;
  *cursor = OnSetCursor(x, y);
  return *cursor == LWCURSOR_NONE ? S_FALSE : S_OK;
}

HRESULT CLWOleControl::DoVerb(int32_t verb) {
  switch (verb) {
    case LWVERB_PRIMARY:
    case LWVERB_SHOW:
    case LWVERB_UIACTIVATE:
    case LWVERB_INPLACEACTIVATE:
      if (!active_) {
        active_ = true;
        OnActiveChange(true);
      }
      return S_OK;
    case LWVERB_HIDE:
      if (active_) {
        active_ = false;
        OnActiveChange(false);
      }
      return S_OK;
    default: return E_NOTIMPL;
  }
}
