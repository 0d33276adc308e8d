#include "script_ctrl.h"

#include <QJSEngine>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>

#include "buddy_notification_sink.h"
#include "data_views.h"
#include "lwfc/hex_text.h"
#include "lwfc/persist_stream.h"
#include "lwfc/service_table.h"
#include "platform/class_table.h"
#include "platform/stream.h"
#include "ts_data_value.h"
#include "tsmfile/registration.h"
#include "tsscript/script_ids.h"
#include "tsscript/script_dialogs.h"
#include "tsscript/script_record.h"
#include "tsscript/script_wizard_model.h"
#include "tsscript/script_worksheet.h"
#include "values/embedded.h"
#include "values/views.h"

namespace tsscript {
namespace {

constexpr const char* kScriptStateProperty = "TSScript_State";
constexpr const char* kComponentClassProperty = "TSUserComp_Class";
constexpr const char* kWorksheetItemName = "Worksheet";
// Largest user-component file read.
constexpr std::streamoff kMaxUserComponentFile = 64 << 20;

bool engine_value_is(const sAnyval* v, BaseType kind) {
  return v != nullptr && !is_pseudo_pointer(v) && v->type == kind;
}

// An n x 1 matrix of the outputs' values: numbers in the planes, anything else embedded.
sAnyval* outputs_matrix(ItsAllocator* gc, CDataArray& outs) {
  const int n = outs.Count();
  aMatrix* m = aMatrix::mk(gc, n, 1, nullptr, nullptr);
  if (m == nullptr) return nullptr;
  for (int j = 0; j < n; ++j) m->data.rvp[j] = 0.0;
  for (int j = 0; j < n; ++j) {
    auto* out = qobject_cast<CtsDataValue*>(outs.at(static_cast<size_t>(j)));
    sAnyval* v = out != nullptr ? out->value() : nullptr;
    if (v == nullptr) continue;
    if (engine_value_is(v, Num)) {
      const auto* c = reinterpret_cast<const sComplex*>(v);
      m->data.rvp[j] = c->data.rp;
      if (c->data.ip != 0.0) {
        if (m->data.ivp == nullptr) {
          m->data.ivp = aMatrix::mkDbl(gc, static_cast<int>(m->data.allocSize / sizeof(double)));
          if (m->data.ivp == nullptr) continue;
          for (int k = 0; k < n; ++k) m->data.ivp[k] = 0.0;
        }
        m->data.ivp[j] = c->data.ip;
      }
      continue;
    }
    if (engine_value_is(v, Mat)) {
      auto* inner = reinterpret_cast<sMatrix*>(v);
      ++inner->_copy_on_write_info;
      inner->_flags |= MATRIX_SHARED;
    }
    m->_flags |= MATRIX_HAS_EMBEDDED;
    m->data.rvp[j] = make_embedded(v);
  }
  return reinterpret_cast<sAnyval*>(m);
}

// The buddy's class, extent and stored image, recorded in a user-component file.
void record_buddy_image(IUnknown* buddy, UserComponentFile& file) {
  ts::ComPtr<IPersistStream> persist;
  CLSID clsid{};
  if (FAILED(buddy->QueryInterface(IPersistStream::iid, reinterpret_cast<void**>(&persist))) || !persist ||
      FAILED(persist->GetClassID(&clsid)))
    return;
  file.head.second = clsid;
  ts::ComPtr<ILWViewControl> view;
  LWSize extent;
  if (SUCCEEDED(buddy->QueryInterface(ILWViewControl::iid, reinterpret_cast<void**>(&view))) && view &&
      SUCCEEDED(view->GetExtent(&extent)))
    file.head.set_extent(extent.cx, extent.cy);
  ts::ComPtr<IStream> stream;
  if (SUCCEEDED(ts::create_memory_stream(&stream)) && SUCCEEDED(persist->Save(stream.Get(), 0)))
    file.image = ts::stream_bytes(stream.Get());
}

}  // namespace

CTSScriptCtrl::CTSScriptCtrl()
    : object_item_(std::make_unique<CScriptItem>(this)),
      worksheet_item_(std::make_unique<CScriptItem>(nullptr)),
      instance_(std::make_unique<CScriptInstance>([this](const std::string& t) { report(t); })) {
  instance_->gate = [this] { return access_gate(); };
  set_label("Scripted Object");
  // JavaScript is the one engine offered, so a control inserted without the wizard runs too.
  instance_->engine_class = CLSID_JScript;
  SetBuddyInfo(CLSID{}, "", 8);
  SetNumInputs(0);
  SetNumOutputs(0);
  SetLWObjectStyle(8);
  // The commands sit in the menu's first popup, which the container merges.
  const LWMenuCommand items[] = {
      {CMD_EDIT_SCRIPT, "Edit Script..."},
      {kScriptPorts.add_input, "Add &Input"},
      {kScriptPorts.add_output, "Add Output"},
      {kScriptPorts.remove_input, "Remove Input"},
      {kScriptPorts.remove_output, "Remove Output"},
      {CMD_EXPORT, "Export As Component..."},
  };
  LoadContextMenu(popup_menu("Script", items));
}

CTSScriptCtrl::~CTSScriptCtrl() {
  unadvise_buddy();
  instance_->Close();
  instance_->RemoveAllItems();
}

void* CTSScriptCtrl::query_more(REFIID riid) {
  if (riid == ITsxComponent2::iid || riid == ITsxComponent::iid) return static_cast<ITsxComponent2*>(this);
  return CLWBuddyControl::query_more(riid);
}

CLSID CTSScriptCtrl::control_class() const { return kTSScriptClass.clsid; }

HRESULT CTSScriptCtrl::GetClassID(CLSID* clsid) { return answer_class_id(clsid, control_class()); }

void CTSScriptCtrl::report(const std::string& text) {
  last_report_ = text;
  ShowMessage(text);
}

ScriptDialogs script_dialogs(IUnknown* source) {
  const auto offered = lwfc::find_service_table<ScriptDialogs>(source);
  return offered ? offered->table() : ScriptDialogs{};
}

void CTSScriptCtrl::SetPorts(int32_t inputs, int32_t outputs) {
  if (inputs >= 0 && inputs <= kMaxScriptPorts) {
    SetNumInputs(inputs);
    SetLWObjectStyle(inputs == 0 ? 8 : 0);
  }
  if (outputs >= 0 && outputs <= kMaxScriptPorts) SetNumOutputs(outputs);
  SetModifiedFlag();
}

void CTSScriptCtrl::ConnectScript() {
  // Without a buddy the object item still carries the script; the engine starts with it.
  object_item_->SetObject(buddy());
  instance_->AddItem(object_item_.get());
  // In a worksheet the script sees the worksheet's automation object as "Worksheet".
  ts::ComPtr<IUnknown> self;
  if (InTsryContainer() && SUCCEEDED(QueryInterface(IUnknown::iid, reinterpret_cast<void**>(&self)))) {
    if (ts::ComPtr<IDispatch> sheet = worksheet_object_for(lwfc::container_site_of(*this).Get(), self.Get())) {
      worksheet_item_->set_name(kWorksheetItemName);
      worksheet_item_->SetObject(sheet.Get());
      instance_->AddItem(worksheet_item_.get());
    }
  }
  instance_->Start();
}

void CTSScriptCtrl::unadvise_buddy() {
  if (buddy_sink_) buddy_sink_->detach();
  if (buddy_point_ && buddy_cookie_ != 0) buddy_point_->Unadvise(buddy_cookie_);
  buddy_point_ = nullptr;
  buddy_sink_ = nullptr;
  buddy_cookie_ = 0;
}

void CTSScriptCtrl::OnSetBuddyObject() {
  unadvise_buddy();
  ts::ComPtr<IConnectionPointContainer> container;
  ts::ComPtr<IConnectionPoint> point;
  IUnknown* object = buddy();
  if (object == nullptr ||
      FAILED(object->QueryInterface(IConnectionPointContainer::iid, reinterpret_cast<void**>(&container))) ||
      !container || FAILED(container->FindConnectionPoint(DIID_BuddyNotifications, &point)) || !point)
    return;
  // The sink holds no reference to the control: the buddy the control holds keeps the sink.
  ts::ComPtr<BuddyNotificationSink> sink = ts::make_com<BuddyNotificationSink>([this] { FireClick(); });
  uint32_t cookie = 0;
  if (FAILED(point->Advise(static_cast<IDispatch*>(sink.Get()), &cookie))) return;
  buddy_sink_ = sink;
  buddy_point_ = point;
  buddy_cookie_ = cookie;
}

void CTSScriptCtrl::FireClick() {
  if (click_armed_) instance_->Fire(*object_item_, "Click", {});
  click_armed_ = true;
}

void CTSScriptCtrl::OnActiveChange(bool active) {
  if (active) ConnectScript();
  else DisconnectScript();
}

HRESULT CTSScriptCtrl::OnWindowMessage(uint32_t message, uintptr_t wparam, int32_t x, int32_t y) {
  if (object_item_->WindowEvents()) {
    // The point as a window message carries it: x in the low 16 bits, y in the high.
    const auto lparam = static_cast<int32_t>((static_cast<uint32_t>(y) << 16) | (static_cast<uint32_t>(x) & 0xFFFFu));
    const auto fired = instance_->Fire(*object_item_, "WindowMessage",
                                       {QJSValue(static_cast<int>(message)), QJSValue(static_cast<int>(wparam)),
                                        QJSValue(lparam), QJSValue(0)});
    // JavaScript has no arguments by reference: the handler answers the result.
    if (fired.handled && !fired.failed && fired.value.isNumber() && fired.value.toInt() != 0) return S_OK;
  }
  return CLWBuddyControl::OnWindowMessage(message, wparam, x, y);
}

HRESULT CTSScriptCtrl::QueryContextMenu(LWMenu* menu, uint32_t index, uint32_t first, uint32_t last, uint32_t flags) {
  const HRESULT hr = CLWBuddyControl::QueryContextMenu(menu, index, first, last, flags);
  if (SUCCEEDED(hr)) click_armed_ = false;
  return hr;
}

void CTSScriptCtrl::DisconnectScript() {
  if (instance_->GetState() != 2) return;
  instance_->Close();
  instance_->RemoveAllItems();
  worksheet_item_->Clear();
}

void CTSScriptCtrl::OnExecStart() {
  stopped_ = false;
  ConnectScript();
  if (instance_->GetState() == 2) {
    stopped_ = true;
    return;
  }
  const auto fired = instance_->Fire(*object_item_, "Start", {});
  if (fired.handled && instance_->GetState() == 2) stopped_ = true;
}

void CTSScriptCtrl::OnExecStop() {
  if (!stopped_) instance_->Fire(*object_item_, "Stop", {});
  DisconnectScript();
}

bool CTSScriptCtrl::OnExecStepEnabled() {
  for (int32_t i = 0; i < in_ports_.GetSize(); ++i)
    if (!in_ports_.IsConnected(i) || !in_ports_.IsReady(i)) return false;
  for (int32_t i = 0; i < out_ports_.GetSize(); ++i)
    if (!out_ports_.IsConnected(i) || !out_ports_.IsReady(i)) return false;
  return true;
}

bool CTSScriptCtrl::FireExec(CDataArray& ins, CDataArray& outs) {
  QJSEngine* engine = instance_->engine();
  if (engine == nullptr) return instance_->GetState() != 2;
  QJSEngine::setObjectOwnership(&ins, QJSEngine::CppOwnership);
  QJSEngine::setObjectOwnership(&outs, QJSEngine::CppOwnership);
  const QJSValue in_value = engine->newQObject(&ins);
  const QJSValue out_value = engine->newQObject(&outs);
  const auto ex = instance_->Fire(*object_item_, "ExecEx", {in_value, out_value, QJSValue(kScriptEnvironment)});
  if (ex.handled && !ex.failed) return instance_->GetState() != 2;
  const auto plain = instance_->Fire(*object_item_, "Exec", {in_value, out_value});
  if (plain.handled && plain.failed) return false;
  return true;
}

bool CTSScriptCtrl::OnExecStep() {
  if (stopped_) {
    RequestStop();
    return false;
  }
  if (!factory_ready_) factory_ready_ = factory_.Init();
  CDataArray ins, outs;
  for (int32_t i = 0; i < in_ports_.GetSize(); ++i) {
    CLWDataValue v;
    in_ports_.Recv(i, v);
    ins.AddValue(&factory_, v);
  }
  outs.AddEmpty(&factory_, out_ports_.GetSize());
  if (!FireExec(ins, outs)) {
    RequestStop();
    stopped_ = true;
    return false;
  }
  for (int32_t i = 0; i < out_ports_.GetSize(); ++i) {
    if (!out_ports_.IsConnected(i)) continue;
    CLWDataValue copy;
    if (outs.CloneData(i, copy)) out_ports_.Send(i, copy);
  }
  NotifyChanged(LWCHANGE_REDRAW);
  StepComplete();
  return true;
}

HRESULT CTSScriptCtrl::EvalScript(XfnCallContext* ctx, int32_t n, sAnyval** inputs, sAnyval** result) {
  if (ctx == nullptr || result == nullptr || (n > 0 && inputs == nullptr)) return E_POINTER;
  last_report_.clear();
  auto fail = [&] {
    // A script that did not run is an error at the component, never a silent 0.
    const std::string text = last_report_.empty() ? std::string("The script failed") : last_report_;
    *result = reinterpret_cast<sAnyval*>(aError::mk(ctx->gc, text.c_str(), 0, 0, nullptr, nullptr));
  };
  OnExecStart();
  if (stopped_) {
    RequestStop();
    OnExecStop();
    fail();
    return S_OK;
  }
  int32_t system = 0;
  if (ctx->callback != nullptr) ctx->callback->GetUnitSystem(&system);
  CDataArray ins, outs;
  for (int32_t i = 0; i < n; ++i) ins.Add(std::make_unique<CtsDataValue>(ctx->gc, inputs[i], system));
  for (int32_t i = 0; i < out_ports_.GetSize(); ++i)
    outs.Add(std::make_unique<CtsDataValue>(ctx->gc, nullptr, system));
  if (!FireExec(ins, outs)) {
    RequestStop();
    stopped_ = true;
    OnExecStop();
    fail();
    return S_OK;
  }
  if (outs.Count() == 1) {
    auto* out = qobject_cast<CtsDataValue*>(outs.at(0));
    if (out != nullptr && out->value() != nullptr) *result = out->value();
  } else if (outs.Count() > 1) {
    if (sAnyval* m = outputs_matrix(ctx->gc, outs)) *result = m;
  }
  NotifyChanged(LWCHANGE_REDRAW);
  OnExecStop();
  return S_OK;
}

void CTSScriptCtrl::DoPropExchange(CPropExchange& px) {
  CLWOleControl::DoPropExchange(px);
  ScriptControlState state;
  state.engine = instance_->engine_class;
  if (px.IsLoading()) {
    loaded_version_ = px.GetVersion();
    std::string hex;
    std::vector<uint8_t> bytes;
    if (px.PX_String(kScriptStateProperty, hex) && bytes_of_hex_text(hex, bytes) && state.load(bytes)) {
      instance_->Close();
      instance_->RemoveAllItems();
      instance_->engine_class = state.engine;
      object_item_->Load(state.item);
    }
    if (loaded_version_ == 0x10000) SetLWObjectStyle(in_ports_.GetSize() == 0 ? 8 : 0);
    return;
  }
  state.item = object_item_->record();
  std::string hex = hex_text(state.save(), HexDigits::lower);
  px.PX_String(kScriptStateProperty, hex);
}

void CTSScriptCtrl::ApplyScript(const std::string& text) {
  object_item_->set_script(text);
  SetModifiedFlag();
  instance_->CheckScript(text);
}

bool CTSScriptCtrl::CommandEnabled(uint32_t id) {
  if (const std::optional<PortChange> change = kScriptPorts.change_of(id))
    return change->allowed(in_ports_.GetSize(), out_ports_.GetSize(), kMaxScriptPorts);
  switch (id) {
    case CMD_EDIT_SCRIPT:
    case CMD_EXPORT: return true;
    default: return false;
  }
}

void CTSScriptCtrl::OnUpdateCommand(LWMenuItem& item) { item.enabled = IsPaused() && CommandEnabled(item.id); }

void CTSScriptCtrl::OnCommand(uint32_t id) {
  if (!CommandEnabled(id)) return;
  if (const std::optional<PortChange> change = kScriptPorts.change_of(id)) {
    const int32_t count = change->after(in_ports_.GetSize(), out_ports_.GetSize());
    change->input ? SetPorts(count, -1) : SetPorts(-1, count);
    return;
  }
  switch (id) {
    case CMD_EDIT_SCRIPT: {
      std::string text = object_item_->script();
      click_armed_ = false;
      const auto edit = script_dialogs(lwfc::container_site_of(*this).Get()).edit_script;
      if (edit && edit(text, [this](const std::string& t) { ApplyScript(t); })) ApplyScript(text);
      click_armed_ = true;
      break;
    }
    case CMD_EXPORT: {
      ExportWizardModel choice;
      std::string why;
      const auto wizard = script_dialogs(lwfc::container_site_of(*this).Get()).export_component;
      if (wizard && wizard(choice) && !ExportComponent(choice.name, choice.path, choice.password, why))
        ShowMessage(why);
      break;
    }
    default: break;
  }
  PortsChanged();
}

bool CTSScriptCtrl::ExportComponent(const std::string& name, const std::string& path,
                                    const std::string& password, std::string& why) {
  UserComponentFile file;
  file.head.name = name;
  file.head.clsid = tsmfile::make_component_class_id(name);
  file.head.third = instance_->engine_class;
  file.head.first_integer = in_ports_.GetSize();
  file.head.second_integer = out_ports_.GetSize();
  if (IUnknown* b = buddy()) record_buddy_image(b, file);
  object_item_->set_password(password);
  const bool scramble = !object_item_->scrambled() && !password.empty();
  if (scramble) object_item_->Encipher();
  file.item = object_item_->record();
  if (scramble) object_item_->Decipher();
  CPropExchange px(false, exchange_version());
  CLWOleControl::DoPropExchange(px);
  file.state = px.Save();
  const std::vector<uint8_t> bytes = file.save();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out.is_open() || !out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
      why = "The component file cannot be written: " + path;
      return false;
    }
  }
  return tsmfile::register_file(path, why);
}

std::vector<std::unique_ptr<CLWPropertyPage>> CTSScriptCtrl::ConstructPropPages() {
  class ScriptPage final : public CLWPropertyPage {
   public:
    ScriptPage()
        : CLWPropertyPage({"Script",
                           {{LWPageField::integer, "Inputs", "Number of inputs", {}},
                            {LWPageField::integer, "Outputs", "Number of outputs", {}},
                            {LWPageField::text, "ObjectName", "Object name", {}},
                            {LWPageField::text, "Script", "Script", {}}}}) {}
    void OnPropApply(CLWOleControl* control) override {
      if (auto* c = dynamic_cast<CTSScriptCtrl*>(control)) c->ApplyPage();
    }
  };
  std::vector<std::unique_ptr<CLWPropertyPage>> pages;
  pages.push_back(std::make_unique<ScriptPage>());
  return pages;
}

bool CTSScriptCtrl::get_property(const std::string& name, std::string& value) {
  if (name == "Inputs") value = std::to_string(in_ports_.GetSize());
  else if (name == "Outputs") value = std::to_string(out_ports_.GetSize());
  else if (name == "ObjectName") value = object_item_->name();
  else if (name == "Script") value = object_item_->script();
  else return false;
  return true;
}

bool CTSScriptCtrl::put_property(const std::string& name, const std::string& value, bool& refused) {
  if (name == "Inputs" || name == "Outputs") {
    char* end = nullptr;
    const long n = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || n < 0 || n > kMaxScriptPorts) {
      refused = true;
      return true;
    }
    if (name == "Inputs") SetPorts(static_cast<int32_t>(n), -1);
    else SetPorts(-1, static_cast<int32_t>(n));
    PortsChanged();
    return true;
  }
  if (name == "ObjectName") {
    object_item_->set_name(value);
  } else if (name == "Script") {
    script_edited_ = value != object_item_->script();
    object_item_->set_script(value);
  } else {
    return false;
  }
  SetModifiedFlag();
  return true;
}

void CTSScriptCtrl::ApplyPage() {
  // The engine knows items by name: a renamed item or a new script starts it afresh.
  instance_->Close();
  instance_->RemoveAllItems();
  if (script_edited_) {
    instance_->AddItem(object_item_.get());
    instance_->CheckScript(object_item_->script());
  }
  script_edited_ = false;
}

void CTSScriptCtrl::ApplyWizard(const ScriptWizardResult& r) {
  SetPorts(r.inputs, r.outputs);
  SetBuddyInfo(r.buddy_class, r.buddy_name, r.buddy_flags);
  instance_->Close();
  instance_->RemoveAllItems();
  instance_->engine_class = r.engine;
  object_item_->set_script(r.script);
  object_item_->set_name(r.object_name);
}

// ---- the wizard ----------------------------------------------------------------------------


CTSScriptWizard::~CTSScriptWizard() = default;

const ScriptWizardResult& CTSScriptWizard::result() const {
  static const ScriptWizardResult none;
  return result_ ? *result_ : none;
}

unsigned CTSScriptWizard::OnInvokeWizard(uintptr_t, CLSID* clsid) {
  ScriptWizardModel model;
  const auto sheet = script_dialogs(wizard_services()).wizard;
  if (!sheet || !sheet(model)) return 2;
  auto r = std::make_unique<ScriptWizardResult>();
  std::string why;
  if (!model.finish(*r, why)) return 2;
  result_ = std::move(r);
  *clsid = kTSScriptClass.clsid;
  return 1;
}

bool CTSScriptWizard::OnPreInitObject(ILWObject* object) {
  if (!result_) return false;
  ts::ComPtr<ITsxComponent2> c;
  if (FAILED(object->QueryInterface(ITsxComponent2::iid, reinterpret_cast<void**>(&c))) || !c) return false;
  static_cast<CTSScriptCtrl*>(c.Get())->ApplyWizard(*result_);
  return true;
}

HRESULT create_script_wizard(IUnknown* outer, REFIID riid, void** object) {
  return ts::create_instance<CTSScriptWizard>(outer, riid, object);
}

// ---- the user component --------------------------------------------------------------------

CLSID CTSUserComp::control_class() const { return kTSUserCompClass.clsid; }


void CTSUserComp::OnCommand(uint32_t id) {
  if ((id == CMD_EDIT_SCRIPT || id == CMD_EXPORT) && !object_item_->password().empty()) {
    const auto check_password = script_dialogs(lwfc::container_site_of(*this).Get()).check_password;
    if (!check_password || !check_password(object_item_->password())) return;
  }
  CTSScriptCtrl::OnCommand(id);
}

void CTSUserComp::DoPropExchange(CPropExchange& px) {
  std::string clsid = ts::format_guid(component_class);
  if (!px.IsLoading()) {
    // Protected scripts are stored scrambled and stay plain in memory.
    const bool scramble = !object_item_->password().empty() && !object_item_->scrambled();
    if (scramble) object_item_->Encipher();
    CTSScriptCtrl::DoPropExchange(px);
    if (scramble) object_item_->Decipher();
    px.PX_String(kComponentClassProperty, clsid);
    return;
  }
  CTSScriptCtrl::DoPropExchange(px);
  if (object_item_->scrambled()) object_item_->Decipher();
  if (px.PX_String(kComponentClassProperty, clsid))
    if (auto g = ts::parse_guid(clsid)) component_class = *g;
}

bool CTSUserComp::ApplyHead(const CTSMFile& head, bool keep_style) {
  const auto in_range = [](int32_t n) { return n >= 0 && n <= kMaxScriptPorts; };
  if (!in_range(head.first_integer) || !in_range(head.second_integer)) return false;
  component_class = head.clsid;
  SetNumInputs(head.first_integer);
  if (!keep_style) SetLWObjectStyle(head.first_integer == 0 ? 8 : 0);
  SetNumOutputs(head.second_integer);
  SetBuddyInfo(head.second, "", 8);
  instance_->Close();
  instance_->RemoveAllItems();
  instance_->engine_class = head.third;
  return true;
}

bool CTSUserComp::LoadFromClass(const GUID& clsid, std::string& why, UserComponentFile* loaded) {
  std::string path;
  if (!tsmfile::find_component_file(clsid, path)) {
    why = "The component's file is not registered";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    why = "The component's file cannot be opened: " + path;
    return false;
  }
  std::vector<uint8_t> bytes;
  char buf[65536];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    bytes.insert(bytes.end(), buf, buf + in.gcount());
    if (static_cast<std::streamoff>(bytes.size()) > kMaxUserComponentFile) {
      why = "The component's file is too large";
      return false;
    }
  }
  UserComponentFile file;
  if (!file.load(bytes, why)) return false;
  CPropExchange px(true);
  if (!CPropExchange::Load(file.state, px)) {
    why = "the component's state is damaged";
    return false;
  }
  CTSMFile head = file.head;
  const int32_t inputs = head.first_integer, outputs = head.second_integer;
  if (inputs < 0 || inputs > kMaxScriptPorts || outputs < 0 || outputs > kMaxScriptPorts) {
    why = "the component's port counts are damaged";
    return false;
  }
  CLWOleControl::DoPropExchange(px);
  object_item_->Load(file.item);
  if (object_item_->scrambled()) object_item_->Decipher();
  ApplyHead(head, false);
  if (loaded != nullptr) *loaded = std::move(file);
  return true;
}

template <class T>
HRESULT create_script_object(IUnknown* outer, REFIID riid, void** object) {
  return ts::create_instance<T>(outer, riid, object);
}

HRESULT create_script_ctrl(IUnknown* outer, REFIID riid, void** object) {
  return create_script_object<CTSScriptCtrl>(outer, riid, object);
}

HRESULT create_user_comp(IUnknown* outer, REFIID riid, void** object) {
  return create_script_object<CTSUserComp>(outer, riid, object);
}

}  // namespace tsscript
