#include "matlab_ctrl.h"

#include <new>

#include "lwfc/page_help.h"
#include "lwfc/registry_settings.h"
#include "matlab_link.h"
#include "name_pages.h"
#include "platform/access_gate.h"
#include "platform/error_info.h"
#include "platform/script_editor_service.h"

namespace octavelink {
namespace {

// The control's size once it shows a figure.
constexpr int32_t kFigureWidth = 266;
constexpr int32_t kFigureHeight = 200;

std::string setting(const char* name, const char* fallback) {
  return CRegistry(HKEY_LOCAL_MACHINE, SETTINGS_KEY).GetString(SETTINGS_SECTION, name, fallback);
}

}  // namespace

CMatlabCtrl::CMatlabCtrl() {
  SetNumOutputs(1);
  SetNumInputs(1);
  ResetInputNames();
  ResetOutputNames();
  set_label("Octave Script");
  const LWMenuCommand more[] = {{kMatlabEditScript, "Edit Script..."}};
  LoadContextMenu(port_popup_menu("Octave Script", kMatlabPorts, more));
  // No program starts here: the link connects at the first start of execution.
  link_ = std::make_unique<MatlabLink>(*this);
}

CMatlabCtrl::~CMatlabCtrl() { link_.reset(); }

void* CMatlabCtrl::query_more(REFIID riid) {
  return riid == IMatlab::iid ? static_cast<IMatlab*>(this) : CLWOleControl::query_more(riid);
}

HRESULT CMatlabCtrl::GetClassID(CLSID* clsid) { return answer_class_id(clsid, kMatlabClass.clsid); }

std::string no_consent_text() {
  return std::string("Octave scripts are not run: the setting \"AllowScripts\" under HKEY_LOCAL_MACHINE\\") +
         SETTINGS_KEY + "\\" + SETTINGS_SECTION + " is not \"1\".";
}

bool CMatlabCtrl::scripts_allowed() { return setting("AllowScripts", "0") == "1"; }

std::string CMatlabCtrl::program_path() { return setting("MatlabPath", "octave-cli"); }

void CMatlabCtrl::SetInputs(int32_t count) {
  if (count >= 0 && count <= kMatlabPortLimit) {
    SetNumInputs(count);
    SetLWObjectStyle(count == 0 ? 8 : 0);
  }
  SetModifiedFlag();
}

void CMatlabCtrl::SetOutputs(int32_t count) {
  if (count >= 0 && count <= kMatlabPortLimit) SetNumOutputs(count);
  SetModifiedFlag();
}

void CMatlabCtrl::set_figure(std::vector<uint8_t> png) {
  LWPicture shown = decode_png_picture(png.data(), png.size());
  if (shown.empty()) return;
  figure_ = std::move(png);
  shown_ = std::move(shown);
  extent_ = {kFigureWidth, kFigureHeight};
  NotifyChanged(LWCHANGE_SIZE | LWCHANGE_REDRAW);
}

void CMatlabCtrl::OnDraw(ILWCanvas& canvas, const LWRect& bounds) {
  if (!draw_picture(canvas, bounds, shown_)) CLWOleControl::OnDraw(canvas, bounds);
}

bool CMatlabCtrl::SetScriptText(const std::string& text) {
  script_ = text;
  link_->write_script_file();
  return true;
}

bool CMatlabCtrl::SetInputName(int32_t index, const std::string& name) {
  if (index < 0 || index > 7) return false;
  in_names_[static_cast<size_t>(index)] = name;
  return true;
}

void CMatlabCtrl::ResetInputNames() {
  for (size_t k = 0; k < 8; ++k) in_names_[k] = "in" + std::to_string(k);
}

void CMatlabCtrl::ResetOutputNames() {
  for (size_t k = 0; k < 8; ++k) out_names_[k] = "out" + std::to_string(k);
}

bool CMatlabCtrl::SetOutputName(int32_t index, const std::string& name) {
  if (index < 0 || index > 7) return false;
  out_names_[static_cast<size_t>(index)] = name;
  return true;
}

void CMatlabCtrl::OnUpdateCommand(LWMenuItem& item) {
  const bool running = !IsPaused();
  if (const std::optional<PortChange> change = kMatlabPorts.change_of(item.id))
    item.enabled = running && change->allowed(GetInputs(), GetOutputs(), kMatlabPortLimit);
  else if (item.id == kMatlabEditScript)
    item.enabled = running;
}

void CMatlabCtrl::OnCommand(uint32_t id) {
  // The menu's enabling is checked again: a command may arrive without the menu.
  LWMenuItem item;
  item.id = id;
  OnUpdateCommand(item);
  if (!item.enabled) return;
  if (const std::optional<PortChange> change = kMatlabPorts.change_of(id)) {
    const int32_t count = change->after(GetInputs(), GetOutputs());
    change->input ? SetInputs(count) : SetOutputs(count);
  } else if (id == kMatlabEditScript) {
    EditScript();
  }
}

HRESULT CMatlabCtrl::DoVerb(int32_t verb) {
  if (verb != LWVERB_OPEN) return CLWOleControl::DoVerb(verb);
  if (!IsPaused()) EditScript();
  return S_OK;
}

bool CMatlabCtrl::EditScript() {
  ts::ComPtr<ILWContainer> site;
  ts::ComPtr<IScriptEditorService> editor;
  if (FAILED(GetContainerSite(&site)) || !site ||
      FAILED(site->QueryInterface(IScriptEditorService::iid, reinterpret_cast<void**>(editor.ReleaseAndGetAddressOf()))) ||
      !editor)
    return false;
  ScriptEditRequest request;
  request.title = "Octave Script";
  request.file_filter = "Octave Scripts (*.m);;All Files (*)";
  request.default_suffix = "m";
  request.import_title = "Open Octave Script";
  request.export_title = "Save Octave Script As";
  request.help_context = 3300;
  // An applied script is a change of the worksheet even when the editor is left discarding.
  const ScriptApplyFn apply = [](void* control, const std::string& text) {
    auto* self = static_cast<CMatlabCtrl*>(control);
    self->SetScriptText(text);
    self->SetModifiedFlag();
  };
  std::string text = script_;
  // The control stays alive while its editor is open.
  ts::ComPtr<IUnknown> keep(static_cast<IMatlab*>(this));
  if (editor->EditScript(&request, apply, this, &text) != S_OK) return false;
  SetScriptText(text);
  SetModifiedFlag();
  return true;
}

// The name pages, then the general page, which shows the port counts (the component's menu
// changes them).
std::vector<std::unique_ptr<CLWPropertyPage>> CMatlabCtrl::ConstructPropPages() {
  std::vector<std::unique_ptr<CLWPropertyPage>> pages = make_name_pages();
  pages.push_back(std::make_unique<CLWPropertyPage>(
      LWPageInfo{"General",
                 {{LWPageField::integer, "InputPorts", "Inputs", {}, false},
                  {LWPageField::integer, "OutputPorts", "Outputs", {}, false}}}));
  return pages;
}

namespace {

// The port of "InputName<k>" or "OutputName<k>" (k from 0 to 7) and its side; -1 for others.
int matlab_name_port(const std::string& name, NameSide& side) {
  for (NameSide s : {NameSide::inputs, NameSide::outputs})
    for (int k = 0; k < 8; ++k)
      if (name == name_property(s, k)) {
        side = s;
        return k;
      }
  return -1;
}

}  // namespace

bool CMatlabCtrl::get_property(const std::string& name, std::string& value) {
  // The help of the name pages, asked by the property sheet.
  for (NameSide s : {NameSide::inputs, NameSide::outputs})
    if (name == std::string(kPageHelpProperty) + (s == NameSide::inputs ? "Input Names" : "Output Names")) {
      value = MatlabNamePage::HelpTopic(s, InLinkweaverContainer());
      return true;
    }
  if (name == "InputPorts" || name == "OutputPorts") {
    value = std::to_string(name == "InputPorts" ? GetInputs() : GetOutputs());
    return true;
  }
  NameSide side = NameSide::inputs;
  const int k = matlab_name_port(name, side);
  if (k < 0) return false;
  value = side == NameSide::inputs ? input_name(k) : output_name(k);
  return true;
}

bool CMatlabCtrl::put_property(const std::string& name, const std::string& value, bool& refused) {
  if (name == kDefaultInputNames || name == kDefaultOutputNames) {
    if (name == kDefaultInputNames)
      ResetInputNames();
    else
      ResetOutputNames();
    return true;
  }
  NameSide side = NameSide::inputs;
  const int k = matlab_name_port(name, side);
  if (k < 0) return false;
  const std::string trimmed = trimmed_variable_name(value);
  if (!matlab_name_acceptable(trimmed)) {
    refused = true;
    ts::set_error_info(DISP_E_TYPEMISMATCH, refused_name_message(side, k, trimmed));
    return true;
  }
  if (side == NameSide::inputs)
    SetInputName(k, trimmed);
  else
    SetOutputName(k, trimmed);
  return true;
}

void CMatlabCtrl::DoPropExchange(CPropExchange& px) {
  CLWOleControl::DoPropExchange(px);
  int32_t format = 1;
  px.PX_Long("MatlabFormat", format);
  px.PX_String("MatlabScript", script_);
  for (size_t k = 0; k < 8; ++k) {
    px.PX_String(("MatlabInput" + std::to_string(k)).c_str(), in_names_[k]);
    px.PX_String(("MatlabOutput" + std::to_string(k)).c_str(), out_names_[k]);
  }
  if (px.IsLoading()) link_->write_script_file();
}

void CMatlabCtrl::ReportError(const std::string& text) {
  const std::string message = std::string(TEXT_ERROR) + "\n" + text;
  if (executing_)
    FatalErrorMsg(message);
  else
    ShowMessage(message);
}

void CMatlabCtrl::OnExecStart() {
  error_ = false;
  // Why the script does not run goes to the calculation that started it, which shows it at the
  // component instead of its missing answer.
  const auto refuse = [this](const std::string& why) {
    error_ = true;
    FatalErrorMsg(std::string(TEXT_ERROR) + "\n" + why);
  };
  if (!scripts_allowed()) return refuse(no_consent_text());
  // Nor without the consent of the worksheet being calculated.
  if (const auto verdict = ts::access::check_program("run the script of an Octave component"); !verdict.allowed)
    return refuse(verdict.message);
  if (!link_->connected()) {
    std::string why;
    if (!link_->connect(why)) return refuse(std::string(TEXT_NO_PROGRAM) + (why.empty() ? "" : "\n" + why));
  }
  executing_ = true;
}

void CMatlabCtrl::OnExecStop() {
  executing_ = false;
  link_->stop();
}

bool CMatlabCtrl::OnExecStepEnabled() {
  if (error_) return false;
  bool any_input = false, any_output = false;
  if (!in_ports_.ConnectedReady(any_input) || !out_ports_.ConnectedReady(any_output)) return false;
  return any_input || any_output;
}

bool CMatlabCtrl::OnExecStep() {
  if (error_) return false;
  if (!link_->connected()) {
    ReportError(TEXT_NOT_CONNECTED);
    return true;
  }
  link_->request_step();
  return true;
}

HRESULT create_matlab_ctrl(IUnknown* outer, REFIID riid, void** object) {
  return ts::create_instance<CMatlabCtrl>(outer, riid, object);
}

}  // namespace octavelink
